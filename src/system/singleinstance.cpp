#include "system/singleinstance.h"

#include "system/settingsstore.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace tintwise {

static QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

SingleInstance::~SingleInstance()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SingleInstance::lockName(const QString &display)
{
    QString where = display;
    const qsizetype colon = where.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0 && !where.contains(QLatin1Char('/'))) {
        const QString host = where.left(colon);
        const QString number = where.mid(colon + 1).section(QLatin1Char('.'), 0, 0);
        const bool local = host.isEmpty() || host == QLatin1String("localhost") || host == QLatin1String("unix");
        where = (local ? QString() : host) + QLatin1Char(':') + number;
    }
    return QStringLiteral("%1-%2-%3").arg(SettingsStore::executableBaseName()).arg(geteuid()).arg(where);
}

bool SingleInstance::otherInstanceRunning()
{
    if (m_fd >= 0)
        return false;
    const auto fail = [this](const QString &problem) {
        m_problem = problem;
        if (!std::exchange(m_warned, true))
            std::fprintf(stderr, "%s: starting without the single-instance lock (%s)\n",
                         qPrintable(SettingsStore::executableBaseName()), qPrintable(m_problem));
        return false;
    };
    const auto closeAndFail = [&](int fd, const QString &problem) {
        ::close(fd);
        return fail(problem);
    };
    // The address of an abstract name: a NUL, then the name, its length counted exactly (no trailing NULs).
    const QByteArray name = m_name.toUtf8();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return fail(QStringLiteral("the name %1 is too long for a socket").arg(m_name));
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    const auto *at = reinterpret_cast<const sockaddr *>(&address);

    // A copy that is ending frees the name between our bind and our connect: then the bind is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Close-on-exec: a browser started from here must not inherit the lock and keep it.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return fail(QStringLiteral("no socket: %1").arg(errorText(errno)));
        if (bind(fd, at, length) == 0) {
            if (listen(fd, SOMAXCONN) != 0)
                return closeAndFail(fd, QStringLiteral("cannot listen: %1").arg(errorText(errno)));
            m_fd = fd;
            m_problem.clear();
            if (QCoreApplication::instance()) {
                // Each later copy knocks once; letting them in and out keeps the queue from filling.
                m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
                QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [fd] {
                    int knock;
                    while ((knock = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
                        ::close(knock);
                });
            }
            return false;
        }
        if (errno != EADDRINUSE)
            return closeAndFail(fd, QStringLiteral("cannot bind: %1").arg(errorText(errno)));
        // Held: by whom? The holder's credentials come with the connection, accepted or not.
        const bool connected = ::connect(fd, at, length) == 0;
        const int connectError = errno;
        ucred peer{};
        socklen_t peerLength = sizeof peer;
        const bool known = connected && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0;
        ::close(fd);
        if (known && peer.uid == geteuid()) {
            m_problem.clear();
            return true;
        }
        if (known)
            return fail(QStringLiteral("the lock's name is held by user %1").arg(peer.uid));
        if (connected || connectError != ECONNREFUSED)
            return fail(QStringLiteral("cannot reach the lock's holder: %1")
                            .arg(errorText(connected ? ENOTCONN : connectError)));
        m_problem = QStringLiteral("the lock's name is held by a socket that does not listen");
    }
    return fail(m_problem);
}

} // namespace tintwise
