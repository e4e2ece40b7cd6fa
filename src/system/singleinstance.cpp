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
namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The address of an abstract name: a NUL, then the name, its length counted exactly (no trailing NULs).
bool abstractAddress(const QByteArray &name, sockaddr_un &address, socklen_t &length)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &name)
    : m_name(name.isEmpty() ? lockName(QString()) : name)
{
}

SingleInstance::~SingleInstance()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

QString SingleInstance::lockName(const QString &display)
{
    // An X display is host:number.screen; every screen of it and the host's own names are one display.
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

SingleInstance::Outcome SingleInstance::tryLock()
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!abstractAddress(m_name.toUtf8(), address, length)) {
        m_problem = QStringLiteral("the name %1 is too long for a socket").arg(m_name);
        return Outcome::Failed;
    }
    // A copy that is ending frees the name between our bind and our connect: then the bind is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Close-on-exec: a browser started from here must not inherit the lock and keep it.
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            m_problem = QStringLiteral("no socket: %1").arg(errorText(errno));
            return Outcome::Failed;
        }
        if (bind(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0) {
            if (listen(fd, SOMAXCONN) != 0) {
                m_problem = QStringLiteral("cannot listen: %1").arg(errorText(errno));
                ::close(fd);
                return Outcome::Failed;
            }
            m_fd = fd;
            m_heldName = m_name;
            return Outcome::Held;
        }
        const int bindError = errno;
        if (bindError != EADDRINUSE) {
            m_problem = QStringLiteral("cannot bind: %1").arg(errorText(bindError));
            ::close(fd);
            return Outcome::Failed;
        }
        // Held: by whom? The holder's credentials come with the connection, accepted or not.
        const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
        const int connectError = errno;
        ucred peer{};
        socklen_t peerLength = sizeof peer;
        const bool known = connected && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0;
        ::close(fd);
        if (known) {
            if (peer.uid == geteuid())
                return Outcome::HeldByOther;
            m_problem = QStringLiteral("the lock's name is held by user %1").arg(peer.uid);
            return Outcome::Failed;
        }
        if (connected || connectError != ECONNREFUSED) {
            m_problem = QStringLiteral("cannot reach the lock's holder: %1")
                            .arg(errorText(connected ? ENOTCONN : connectError));
            return Outcome::Failed;
        }
        m_problem = QStringLiteral("the lock's name is held by a socket that does not listen");
    }
    return Outcome::Failed;
}

bool SingleInstance::otherInstanceRunning()
{
    if (m_fd >= 0)
        return false;
    m_problem.clear();
    const Outcome outcome = tryLock();
    if (outcome == Outcome::Held && QCoreApplication::instance()) {
        // Each later copy knocks once; letting them in and out keeps the queue from filling.
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [fd = m_fd] {
            int knock;
            while ((knock = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
                ::close(knock);
        });
    }
    if (outcome != Outcome::Failed) {
        m_problem.clear();
        return outcome == Outcome::HeldByOther;
    }
    if (!std::exchange(m_warned, true))
        std::fprintf(stderr, "%s: starting without the single-instance lock (%s)\n",
                     qPrintable(SettingsStore::executableBaseName()), qPrintable(m_problem));
    return false;
}

} // namespace tintwise
