/*
 * Tests hold the settings file format to what QSettings IniFormat writes, check which writes
 * SettingsStore refuses, and check what RemindOfUpdate does with whatever occupies the settings
 * path at start. Each test points SettingsStore::setConfigFolder, which is shared static state, at
 * a temporary folder before building a store, and resets it to empty at the end. Each
 * parameterized Case first makes one kind of object at the store's path and records its lstat and,
 * for small regular files, its bytes. It then runs RemindOfUpdate with FakeEffects. Finally it
 * checks either that only the stored date's bytes changed, or that the path is untouched and the
 * store refuses both reads and writes.
 */
#include "support/fakeeffects.h"
#include "system/settingscodec.h"
#include "system/settingsfile.h"
#include "system/settingsstore.h"
#include "system/updatereminder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cctype>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace tintwise {
namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one read
// alike.
QByteArray readAll(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    // True only when the open succeeds and every byte was written.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// What the platform's own settings format writes for one text value; the files of earlier versions.
QByteArray platformWritten(const QString &folder, const QString &key, const QString &value)
{
    const QString path = folder + QStringLiteral("/platform.conf");
    // Removed first, so the QSettings output holds this one key and nothing left from an earlier
    // value.
    QFile::remove(path);
    {
        // The inner scope ends the QSettings object, whose destructor writes the file before it is
        // read back.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Settings/") + key, value);
    }
    return readAll(path);
}

// The stored key is the encoded form of its name, as the store keeps every key.
const QString kKey = EncodeSettingText(QStringLiteral("Duration"));

TEST(SettingsFile, WritesEachTextAsEarlierVersionsDidAndReadsItBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsStore::setConfigFolder(dir.path());
    SettingsStore store(QStringLiteral("Codec"));

    // Dates, an empty value, edge spaces, a leading '@', quotes, backslashes, control characters,
    // non-ASCII text and a byte order mark each exercise a different branch of how the format
    // quotes or escapes a value.
    QStringList values = {
        EncodeSettingText(QStringLiteral("2026-12-08")), // quoted: '8' becomes '='
        EncodeSettingText(QStringLiteral("2025-01-01")), // bare
        QString(),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("@at the start"),
        QStringLiteral("a\"quote\\and\tcontrols\r\n\x01"
                       "1\x1f"
                       "F"),
        QStringLiteral("Grüße, 日本語; =x"),
        QStringLiteral("\uFEFFstarts with a byte order mark"),
    };
    QString everyCode; // each followed by a hex digit, which an escape before it must not swallow
    // Codes 1 to 255, each followed by "a0": if an escape for a code were written without its end
    // being marked, a reader would take those hex digits into it.
    for (int code = 1; code < 256; ++code)
        everyCode += QString(QChar(code)) + QStringLiteral("a0");
    values << everyCode;
    for (const QString &value : std::as_const(values)) {
        // The reference bytes come from the platform writer for this one value.
        const QByteArray expected = platformWritten(dir.path(), kKey, value);
        const std::string what = expected.toStdString();
        // The pure formatter must match the platform byte for byte; the store must then write the
        // same bytes and read back the same text.
        EXPECT_EQ(settingsFileContent(kKey, value), expected) << what;
        ASSERT_TRUE(store.write(kKey, value)) << what;
        EXPECT_EQ(readAll(store.filePath()), expected) << what;
        EXPECT_EQ(store.read(kKey), value) << what;
    }
    SettingsStore::setConfigFolder({});
}

TEST(SettingsFile, RefusesWritesThatWouldDropOrCorruptTheStoredValue)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SettingsStore::setConfigFolder(dir.path());
    SettingsStore store(QStringLiteral("Codec"));
    const QString stored = EncodeSettingText(QStringLiteral("2026-12-08"));
    // A stored date is in place before each refusal is tried, so every refusal can be seen to keep
    // it.
    ASSERT_TRUE(store.write(kKey, stored));
    // Another key is absent; writing it would drop the one there.
    EXPECT_EQ(store.read(QStringLiteral("Other")), QString());
    EXPECT_FALSE(store.write(QStringLiteral("Other"), QStringLiteral("x")));
    // A key holding '/' is refused.
    EXPECT_FALSE(store.write(QStringLiteral("Bad/Key"), QStringLiteral("x")));
    // A value with an embedded NUL is refused.
    EXPECT_FALSE(store.write(kKey, QString::fromUtf8("nul\0inside", 10)));
    // A file past the size the reader takes would lock the store out of its own file.
    EXPECT_FALSE(store.write(kKey, QString(int(SettingsStore::kMaxFileSize), QLatin1Char('a'))));
    // After every refusal the stored value is still the first one written.
    EXPECT_EQ(store.read(kKey), stored);
    // The section alone holds no key: read as empty, and left as it is.
    ASSERT_TRUE(writeAll(store.filePath(), "[Settings]\n"));
    EXPECT_EQ(store.read(kKey), QString());
    // A file holding only the section header is refused for writing and left byte for byte as it
    // was.
    EXPECT_FALSE(store.write(kKey, stored));
    EXPECT_EQ(readAll(store.filePath()), "[Settings]\n");
    SettingsStore::setConfigFolder({});
}

// What a start finds in place of the settings file, and what it must make of it.
struct Case
{
    const char *name;
    std::function<bool(const QString &path, const QString &scratch)> make; // false: cannot be made here
    bool ours; // read, and today's date put in place of the old one; otherwise left exactly as it was, nothing asked
    bool question; // the stored date is 15 days old
};

// Named for reading in the case table; it writes the bytes as given.
bool fileWith(const QString &path, const QByteArray &bytes)
{
    return writeAll(path, bytes);
}

QByteArray ourFile(QDate date)
{
    // The whole file the program itself writes for a given date, in encoded form.
    return settingsFileContent(kKey, EncodeSettingText(settingDateText(date)));
}

// 50 000 levels of lists in lists, as the platform's settings format stores a typed value.
QByteArray nestedValue(int levels)
{
    // Each level appends the same escaped sequence inside "@Variant(". The file is refused both at
    // 50000 levels and at 200, the count kept within the size limit.
    QByteArray value = "[Settings]\n" + kKey.toLatin1() + "=@Variant(";
    for (int i = 0; i < levels; ++i)
        value += "\\0\\0\\0\\t\\0\\0\\0\\0\\x1";
    return value + ")\n";
}

// Every case marked ours with a stored date holds one fifteen days before FakeEffects' today, so
// exactly one question is expected. Every case not marked ours must be left exactly as found.
const Case kCases[] = {
    {"absent", [](const QString &, const QString &) { return true; }, true, false},
    {"empty", [](const QString &p, const QString &) { return fileWith(p, {}); }, true, false},
    {"ours, 15 days old",
     [](const QString &p, const QString &) {
         return fileWith(p, ourFile({2026, 11, 23}));
     },
     true, true},
    {"link to ours",
     [](const QString &p, const QString &s) {
         // The real file lives in the scratch folder and the settings path is a symbolic link to
         // it, so the link's own folder holds only the link.
         return fileWith(s + "/real.conf", ourFile({2026, 11, 23})) && QFile::link(s + "/real.conf", p);
     },
     true, true},
    {"garbage",
     [](const QString &p, const QString &) {
         return fileWith(p, "\x7f"
                            "ELF\x02\x01\x01\0\0\xff\xfe");
     },
     false, false},
    {"comments and bytes that are not UTF-8",
     [](const QString &p, const QString &) {
         // A comment line and bytes that are not valid UTF-8, in both a key and a value, make the
         // file one the reader refuses.
         return fileWith(p, "; note: Gr\xf6\xdf"
                            "e\nk\xff=v\xfe\n");
     },
     false, false},
    {"another section before ours",
     [](const QString &p, const QString &) {
         return fileWith(p, "[General]\nx=1\n\n" + ourFile({2026, 11, 23}));
     },
     true, true},
    {"a comment after ours",
     [](const QString &p, const QString &) {
         return fileWith(p, ourFile({2026, 11, 23}) + "; mine\n");
     },
     true, true},
    {"CR LF line ends",
     [](const QString &p, const QString &) {
         return fileWith(p, ourFile({2026, 11, 23}).replace("\n", "\r\n"));
     },
     true, true},
    {"a second key in our section",
     [](const QString &p, const QString &) {
         return fileWith(p, ourFile({2026, 11, 23}) + "Other = kept as it is\n");
     },
     true, true},
    {"no final newline",
     [](const QString &p, const QString &) {
         return fileWith(p, ourFile({2026, 11, 23}).chopped(1));
     },
     true, true},
    {"our key twice",
     [](const QString &p, const QString &) {
         // The same key twice makes the value ambiguous, so the file is not taken as ours.
         return fileWith(p, ourFile({2026, 11, 23}).repeated(2));
     },
     false, false},
    {"a line that is no setting",
     [](const QString &p, const QString &) {
         return fileWith(p, ourFile({2026, 11, 23}) + "no equals sign\n");
     },
     false, false},
    {"typed value nested 50 000 deep",
     [](const QString &p, const QString &) { return fileWith(p, nestedValue(50000)); }, false, false},
    {"typed value nested within the size limit",
     [](const QString &p, const QString &) { return fileWith(p, nestedValue(200)); }, false, false},
    {"huge sparse file",
     [](const QString &p, const QString &) { return fileWith(p, {}) && truncate(QFile::encodeName(p), 1 << 30) == 0; },
     false, false},
    {"FIFO", [](const QString &p, const QString &) { return mkfifo(QFile::encodeName(p), 0600) == 0; }, false, false},
    {"socket",
     [](const QString &p, const QString &) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const QByteArray name = QFile::encodeName(p);
         // The path must fit sun_path with room for the terminating NUL that the zeroed struct
         // supplies; otherwise the case is skipped.
         if (size_t(name.size()) >= sizeof address.sun_path)
             return false;
         std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         const bool bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
         ::close(fd); // the socket file stays
         return bound;
     },
     false, false},
    {"link to /dev/null", [](const QString &p, const QString &) { return QFile::link("/dev/null", p); }, false, false},
    {"link to a device node of its own",
     [](const QString &p, const QString &s) {
         // Creating a device node needs root, so other users skip the case.
         return geteuid() == 0 && mknod(QFile::encodeName(s + "/null"), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                QFile::link(s + "/null", p);
     },
     false, false},
    {"file of another user",
     [](const QString &p, const QString &) {
         // Giving the file to another owner needs root; the bytes themselves would pass as ours.
         return geteuid() == 0 && fileWith(p, ourFile({2026, 11, 23})) &&
                chown(QFile::encodeName(p), 65534, 65534) == 0;
     },
     false, false},
    {"dangling link", [](const QString &p, const QString &s) { return QFile::link(s + "/nowhere", p); }, false, false},
    {"folder", [](const QString &p, const QString &) { return QDir().mkdir(p); }, false, false},
};

// Test names show the case, not its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class SettingsFileCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(SettingsFileCases, NothingHurtsTheStartAndOnlyOurFileIsEverWritten)
{
    const Case &c = GetParam();
    QTemporaryDir config, scratch;
    ASSERT_TRUE(config.isValid() && scratch.isValid());
    SettingsStore::setConfigFolder(config.path());
    SettingsStore store(QStringLiteral("Tintwise"));
    const QString path = store.filePath();
    // The parent folder must exist before a case can put its object at the path.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    if (!c.make(path, scratch.path()))
        GTEST_SKIP() << c.name << " cannot be made here (needs root)";

    struct stat before;
    // lstat describes a link itself rather than its target, so a replaced link shows up as a
    // changed inode or mode.
    const bool existed = lstat(QFile::encodeName(path), &before) == 0;
    // Only regular files under 1 MiB are read beforehand, so the 1 GiB sparse file, the FIFO and
    // the devices are never opened here.
    const bool regularBefore = existed && S_ISREG(before.st_mode) && before.st_size < (1 << 20);
    const QByteArray bytesBefore = regularBefore ? readAll(path) : QByteArray();

    // A FIFO opened for reading would wait for a writer for ever: end the test rather than hang.
    alarm(60);
    test::FakeEffects effects;
    RemindOfUpdate(effects, store);
    // Cancels the alarm once RemindOfUpdate has returned.
    alarm(0);

    // The single message, when present, is the question about the fifteen-day-old date.
    EXPECT_EQ(effects.messages.size(), c.question ? 1 : 0);
    const QFileInfo file(path);
    if (c.ours) {
        // Only the date changes; every other byte stays.
        const auto dateBytes = [](QDate date) {
            // sizeof "[Settings]\n" counts its NUL, 11 + 1, so with the key's length it skips the
            // header, the key and the '='; chopped(1) drops the final newline, leaving the value
            // bytes.
            return ourFile(date).sliced(sizeof "[Settings]\n" + kKey.size()).chopped(1);
        };
        // An absent or empty file becomes a fresh file dated today. Otherwise the old date's bytes
        // are swapped for today's, and comments, other sections, CR LF line ends and a missing
        // final newline all stay as they were.
        const QByteArray expected =
            bytesBefore.isEmpty()
                ? ourFile(effects.todayValue)
                : QByteArray(bytesBefore).replace(dateBytes({2026, 11, 23}), dateBytes(effects.todayValue));
        EXPECT_EQ(readAll(path), expected);
        EXPECT_EQ(file.isSymLink(), QByteArray(c.name).startsWith("link")) << "a link stays a link";
        // Hidden files are listed too, so a temporary file left beside the settings file would
        // fail the count.
        EXPECT_EQ(QDir(file.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    } else {
        struct stat after;
        ASSERT_EQ(lstat(QFile::encodeName(path), &after), 0);
        // The inode, mode, size and modification second must all be unchanged: the path was
        // neither replaced nor written.
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        if (regularBefore) {
            EXPECT_EQ(readAll(path), bytesBefore);
        }
        // nullopt marks a file the store will not use, unlike the empty string given for a usable
        // file without the key.
        EXPECT_EQ(store.read(kKey), std::nullopt);
        EXPECT_FALSE(store.write(kKey, QStringLiteral("x")));
    }
    SettingsStore::setConfigFolder({});
}

INSTANTIATE_TEST_SUITE_P(Start,
                         SettingsFileCases,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             // Test names may hold only letters, digits and '_', so "ours, 15 days
                             // old" becomes "ours__15_days_old".
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(uchar(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
} // namespace tintwise
