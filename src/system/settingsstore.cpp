#include "system/settingsstore.h"

#include "system/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintwise {
namespace {

// The store's path needs an organisation level; the maker's program family groups its programs' files.
const QString kOrganization = QStringLiteral("Arcanel");

QString configFolderOverride; // empty: the platform's own

// The file's bytes (none for an absent file), or no value when it is not ours. Checked before opening, so a FIFO
// or a device is never opened, and again on the open file, in case it was swapped in between.
std::optional<QByteArray> inspect(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (lstat(name.constData(), &st) != 0)
        return errno == ENOENT ? std::optional(QByteArray()) : std::nullopt;
    // stat follows a link: a link to a file of ours is fine, a dangling one is not ours to replace.
    if (stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        st.st_size > SettingsStore::kMaxFileSize)
        return std::nullopt;
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    struct stat opened;
    QFile file;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == st.st_dev &&
        opened.st_ino == st.st_ino && file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        // One byte more than allowed tells a file that grew past the limit since the stat.
        const QByteArray bytes = file.read(SettingsStore::kMaxFileSize + 1);
        if (file.error() == QFileDevice::NoError && bytes.size() <= SettingsStore::kMaxFileSize)
            result = bytes;
    }
    ::close(fd);
    return result;
}

} // namespace

QString SettingsStore::executableBaseName()
{
    // The kernel's link names the real file, whatever link or argv[0] started it.
    QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // A program replaced on disk while it runs still has its name.
    const QLatin1String deleted(" (deleted)");
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    if (path.isEmpty() && QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(path).completeBaseName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

void SettingsStore::setConfigFolder(const QString &folder)
{
    configFolderOverride = folder;
}

QString SettingsStore::filePath() const
{
    QString folder = configFolderOverride;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder + QLatin1Char('/') + kOrganization + QLatin1Char('/') + m_applicationName + QStringLiteral(".conf");
}

std::optional<QString> SettingsStore::read(const QString &key) const
{
    if (!isValidSettingsKey(key))
        return std::nullopt;
    const std::optional<QByteArray> bytes = inspect(filePath());
    const auto entry = bytes ? findSettingsEntry(*bytes, key) : std::nullopt;
    if (!entry)
        return std::nullopt;
    return *entry ? (*entry)->value : QString();
}

bool SettingsStore::write(const QString &key, const QString &value)
{
    const QString path = filePath();
    const std::optional<QByteArray> file = inspect(path);
    if (!file)
        return false;
    // The rest of the file is kept; a file the reader would refuse, at once or after this write, is not made.
    const QByteArray bytes = settingsFileWithValue(*file, key, value);
    if (bytes.isEmpty() || bytes.size() > kMaxFileSize || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Written beside the old file and renamed over it: a crash or a full disk never leaves half a file.
    // A link is followed, so the file it names is replaced and the link stays.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace tintwise
