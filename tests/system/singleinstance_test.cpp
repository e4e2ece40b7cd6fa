#include "system/settingsstore.h"
#include "system/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tintwise {
namespace {

// Each test has a display of its own, so tests running side by side keep apart.
QString testLockName()
{
    return SingleInstance::lockName(qEnvironmentVariable("TINTWISE_LOCK_DISPLAY"));
}

// A copy of this test program started with TINTWISE_LOCK_CHILD set asks for the lock as the program does at
// start-up, says on its first line what it got, then: "hold" keeps it until killed; "exit" ends at once, as the
// quit routine does; "spawn" starts a long-lived program first, as opening a browser does, says its pid, and ends.
[[maybe_unused]] const bool kRanAsLockHolder = [] {
    const QByteArray mode = qgetenv("TINTWISE_LOCK_CHILD");
    if (mode.isEmpty())
        return false;
    SingleInstance instance(testLockName());
    const bool other = instance.otherInstanceRunning();
    std::printf("%s", other ? "other" : instance.heldName().isEmpty() ? "none" : "held");
    if (mode == "spawn") {
        // The pipe closes when the new program is in place, and not before.
        int started[2];
        if (pipe2(started, O_CLOEXEC) != 0)
            std::_Exit(1);
        const pid_t browser = fork();
        if (browser == 0) {
            execlp("sleep", "sleep", "60", static_cast<char *>(nullptr));
            _exit(127);
        }
        ::close(started[1]);
        char c;
        while (::read(started[0], &c, 1) > 0) {
        }
        std::printf(" %d", int(browser));
    }
    std::printf("\n");
    std::fflush(stdout);
    if (mode == "hold")
        for (;;)
            pause();
    std::_Exit(0);
}();

QString executable()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

struct Child
{
    pid_t pid = -1;
    QByteArray line; // its first line of output
};

// Starts this test program as `program` (a link to it under another name) in the given mode.
Child startChild(const QString &program, const char *mode)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        setenv("TINTWISE_LOCK_CHILD", mode, 1);
        const QByteArray path = QFile::encodeName(program);
        execl(path.constData(), path.constData(), static_cast<char *>(nullptr));
        _exit(127);
    }
    ::close(out[1]);
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        child.line += c;
    ::close(out[0]);
    return child;
}

// Scratch runtime and temporary folders, set in the environment the way a session sets them.
class LockFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_savedTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkdir(m_runtime) && QDir().mkdir(m_temp));
        chmod(QFile::encodeName(m_runtime), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
        qputenv("TMPDIR", QFile::encodeName(m_temp));
        qputenv("TINTWISE_LOCK_DISPLAY", QFile::encodeName(m_root.path()));
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        qputenv("TMPDIR", m_savedTemp);
        chmod(QFile::encodeName(m_runtime), 0700);
    }

    QTemporaryDir m_root;
    QString m_runtime = m_root.filePath(QStringLiteral("runtime"));
    QString m_temp = m_root.filePath(QStringLiteral("tmp"));
    QByteArray m_savedRuntime;
    QByteArray m_savedTemp;
};

struct LockCase
{
    const char *name;
    // Changes the environment or the folders once the first copy runs; false when the case cannot be made here.
    std::function<bool(const QString &runtime, const QString &temp)> make;
    bool held; // the first copy holds the lock and the second sees it; otherwise both start, with a warning
};

bool fileWith(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// A process of another user that holds our lock's name before we start; killed by the fixture.
pid_t squatter = -1;

bool squat()
{
    if (geteuid() != 0)
        return false;
    const QByteArray name = testLockName().toUtf8();
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    squatter = fork();
    if (squatter == 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = setgid(65534) == 0 && setuid(65534) == 0 &&
                           bind(fd, reinterpret_cast<sockaddr *>(&address),
                                socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()))) == 0 &&
                           listen(fd, 8) == 0;
        (void)!write(ready[1], bound ? "y" : "n", 1);
        for (;;)
            pause();
    }
    ::close(ready[1]);
    char answer = 'n';
    (void)!::read(ready[0], &answer, 1);
    ::close(ready[0]);
    return answer == 'y';
}

const LockCase kLockCases[] = {
    {"nothing changed", [](auto, auto) { return true; }, true},
    {"runtime folder removed", [](const QString &runtime, auto) { return QDir(runtime).removeRecursively(); }, true},
    {"runtime folder removed and made again",
     [](const QString &runtime, auto) { return QDir(runtime).removeRecursively() && QDir().mkdir(runtime); }, true},
    {"FIFO where a lock file used to be",
     [](const QString &runtime, auto) {
         return mkfifo(QFile::encodeName(runtime + QStringLiteral("/ZorvelFreeTintwise.lock")), 0600) == 0;
     },
     true},
    {"runtime folder open to others",
     [](const QString &runtime, auto) { return chmod(QFile::encodeName(runtime), 0755) == 0; }, true},
    {"runtime folder unset", [](auto, auto) { return qunsetenv("XDG_RUNTIME_DIR"); }, true},
    {"runtime folder empty", [](auto, auto) { return qputenv("XDG_RUNTIME_DIR", ""); }, true},
    {"another temporary folder",
     [](auto, const QString &temp) {
         return QDir().mkdir(temp + "2") && qputenv("TMPDIR", QFile::encodeName(temp + "2"));
     },
     true},
    {"no folder at all",
     [](const QString &runtime, const QString &temp) {
         // Files where the folders should be.
         return QDir(runtime).removeRecursively() && fileWith(runtime, "x") && QDir(temp).removeRecursively() &&
                fileWith(temp, "x");
     },
     true},
};

// Test names show the case, not its bytes.
void PrintTo(const LockCase &c, std::ostream *out)
{
    *out << c.name;
}

class LockCases : public LockFolders, public ::testing::WithParamInterface<LockCase>
{
};

TEST_P(LockCases, NoChangeOfFoldersOrVariablesLetsASecondCopyStart)
{
    const LockCase &c = GetParam();
    SingleInstance first(testLockName());
    EXPECT_FALSE(first.otherInstanceRunning());
    EXPECT_FALSE(first.otherInstanceRunning()) << "asking again keeps our own lock";
    EXPECT_FALSE(first.heldName().isEmpty());
    EXPECT_TRUE(first.problem().isEmpty()) << first.problem().toStdString();
    if (!c.make(m_runtime, m_temp))
        GTEST_SKIP() << c.name << " cannot be made here";
    EXPECT_TRUE(SingleInstance(testLockName()).otherInstanceRunning());
    EXPECT_EQ(startChild(executable(), "exit").line, "other");
}

INSTANTIATE_TEST_SUITE_P(Start,
                         LockCases,
                         ::testing::ValuesIn(kLockCases),
                         [](const ::testing::TestParamInfo<LockCase> &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(LockFolders, AnotherUserHoldingTheNameLocksNobodyOut)
{
    if (!squat())
        GTEST_SKIP() << "needs root to act as another user";
    SingleInstance first(testLockName());
    EXPECT_FALSE(first.otherInstanceRunning());
    EXPECT_TRUE(first.heldName().isEmpty());
    EXPECT_FALSE(first.problem().isEmpty());
    EXPECT_FALSE(SingleInstance(testLockName()).otherInstanceRunning()) << "no lock at all: every copy starts";
    kill(squatter, SIGKILL);
    waitpid(squatter, nullptr, 0);
    EXPECT_FALSE(first.otherInstanceRunning());
    EXPECT_FALSE(first.heldName().isEmpty()) << "the name free again, the lock is had";
}

TEST_F(LockFolders, OtherProcessesFindTheLockByTheExecutableNotByHowTheyWereStarted)
{
    const QString link = m_root.filePath(QStringLiteral("another-name"));
    ASSERT_TRUE(QFile::link(executable(), link));

    // Running under another name: both see each other; killed with SIGKILL, it leaves no lock behind.
    Child holder = startChild(link, "hold");
    ASSERT_GT(holder.pid, 0);
    EXPECT_EQ(holder.line, "held");
    EXPECT_TRUE(SingleInstance(testLockName()).otherInstanceRunning());
    Child second = startChild(executable(), "exit");
    EXPECT_EQ(second.line, "other");
    waitpid(second.pid, nullptr, 0);
    kill(holder.pid, SIGKILL);
    waitpid(holder.pid, nullptr, 0);
    EXPECT_FALSE(SingleInstance(testLockName()).otherInstanceRunning());

    // The quit routine's immediate end: nothing to clean up, so nothing is left.
    Child quitting = startChild(link, "exit");
    EXPECT_EQ(quitting.line, "held");
    waitpid(quitting.pid, nullptr, 0);
    EXPECT_FALSE(SingleInstance(testLockName()).otherInstanceRunning());

    // A program it started (the browser) lives on after it: the lock does not pass to it.
    Child opener = startChild(link, "spawn");
    const QList<QByteArray> words = opener.line.split(' ');
    ASSERT_EQ(words.size(), 2) << opener.line.toStdString();
    EXPECT_EQ(words.at(0), "held");
    waitpid(opener.pid, nullptr, 0);
    EXPECT_FALSE(SingleInstance(testLockName()).otherInstanceRunning());
    kill(pid_t(words.at(1).toInt()), SIGKILL);
}

TEST(SingleInstance, OneLockPerNameAndDisplay)
{
    SingleInstance first(QStringLiteral("tintwise-test-app"));
    EXPECT_FALSE(first.otherInstanceRunning());
    EXPECT_TRUE(SingleInstance(QStringLiteral("tintwise-test-app")).otherInstanceRunning());
    // A name the kernel cannot take is not mistaken for another instance.
    EXPECT_FALSE(SingleInstance(QString(200, QLatin1Char('x'))).otherInstanceRunning());

    // Each X display has its own copy; its screens and the local host's names are one display.
    const QString one = SingleInstance::lockName(QStringLiteral(":1"));
    for (const char *same : {":1.0", "localhost:1", "unix:1.2"})
        EXPECT_EQ(SingleInstance::lockName(QLatin1String(same)), one) << same;
    for (const char *other : {":2", ":10", "otherhost:1", "wayland/wayland-0"})
        EXPECT_NE(SingleInstance::lockName(QLatin1String(other)), one) << other;
    EXPECT_TRUE(one.startsWith(SettingsStore::executableBaseName()));
    EXPECT_TRUE(one.contains(QString::number(geteuid())));
}

} // namespace
} // namespace tintwise
