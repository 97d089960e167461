#include "platform/qt/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace selvane::platform;
using namespace std::chrono_literals;
using Outcome = InstanceClaim::Outcome;

namespace {

constexpr char kKey[] = "x11-:42";

class SingleInstanceTest : public ::testing::Test {
protected:
    QByteArray Runtime() const { return QFile::encodeName(runtime.path()); }
    QByteArray LockPath() const { return Runtime() + "/selvane-x11-%3A42.lock"; }
    QByteArray SocketPath() const { return Runtime() + "/selvane-x11-%3A42.socket"; }

    InstanceClaim Claim(const QByteArray& directory, std::chrono::milliseconds budget = 1000ms)
    {
        return ClaimInstance(directory, kKey, budget, [this] { ++raised; });
    }

    // A later start, on a thread of its own, while this one's event loop answers it.
    InstanceClaim ClaimMeanwhile(std::chrono::milliseconds budget = 1000ms)
    {
        auto later = std::async(
            std::launch::async, [this, budget] { return ClaimInstance(Runtime(), kKey, budget, [] {}); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return later.wait_for(0s) == std::future_status::ready; }, 10'000));
        return later.get();
    }

    // A client that connects and says nothing; -1 when it cannot connect.
    int Connect() const
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, SocketPath().constData(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // Whether the other end has closed the connection.
    static bool Closed(int fd)
    {
        pollfd readable{fd, POLLIN, 0};
        char byte = 0;
        return ::poll(&readable, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
    }

    QTemporaryDir runtime;
    int raised = 0;
};

TEST_F(SingleInstanceTest, TheFirstCopyRaisesItsWindowForALaterOne)
{
    InstanceClaim first = Claim(Runtime());
    ASSERT_EQ(first.outcome, Outcome::First);
    EXPECT_TRUE(first.problem.isEmpty());

    const InstanceClaim later = ClaimMeanwhile();
    EXPECT_EQ(later.outcome, Outcome::Raised);
    EXPECT_EQ(raised, 1);

    // Once the first copy ends, the next start is the first again.
    first.listener.reset();
    EXPECT_FALSE(QFile::exists(QFile::decodeName(SocketPath())));
    InstanceClaim again = Claim(Runtime());
    EXPECT_EQ(again.outcome, Outcome::First);
}

// Clients that connect and say nothing neither hold up the running copy nor stop it
// answering another; each is let go after a second, and only a few may wait at once.
TEST_F(SingleInstanceTest, SilentClientsAreAnsweredWithoutWaitingOnThem)
{
    InstanceClaim first = Claim(Runtime());
    ASSERT_EQ(first.outcome, Outcome::First);
    const std::vector<int> silent = {Connect(), Connect(), Connect()};
    QTest::qWait(50);
    ASSERT_EQ(first.listener->Waiting(), 3);

    EXPECT_EQ(ClaimMeanwhile().outcome, Outcome::Raised);
    EXPECT_EQ(raised, 1);
    // The silent ones are still waiting: none was read with a wait on the window's thread.
    for (const int fd : silent)
        EXPECT_FALSE(Closed(fd));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.listener->Waiting() == 0; }, 5000));
    for (const int fd : silent) {
        EXPECT_TRUE(Closed(fd));
        ::close(fd);
    }

    // A crowd: the first few wait, the rest are let go at once.
    std::vector<int> crowd;
    crowd.reserve(40);
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(Connect());
        if (i % 4 == 3)
            QCoreApplication::processEvents();
    }
    QTest::qWait(50);
    EXPECT_LE(first.listener->Waiting(), 16);
    int letGo = 0;
    for (const int fd : crowd) {
        letGo += fd >= 0 && Closed(fd);
        ::close(fd);
    }
    EXPECT_GE(letGo, 24);
    QTest::qWait(20);
}

struct UnansweredRow {
    const char* name;
    bool listening;  // a socket is there
    bool queueFull;  // and its queue of connections is full
};

// A copy that holds the lock but is stopped (kill -STOP) or hung: the later start gives
// up after its budget, says so, and runs on its own.
TEST_F(SingleInstanceTest, ACopyThatDoesNotAnswerIsGivenUpOnInTime)
{
    const UnansweredRow rows[] = {
        {"listening, its queue full", true, true},
        {"listening, its queue with room", true, false},
        {"locked, no socket", false, false},
    };
    for (const UnansweredRow& row : rows) {
        SCOPED_TRACE(row.name);
        const int lock = ::open(LockPath().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        int listening = -1;
        std::vector<int> queued;
        if (row.listening) {
            listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, SocketPath().constData(), sizeof address.sun_path - 1);
            ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ASSERT_EQ(::listen(listening, 0), 0);
            for (int fd; row.queueFull && queued.size() < 64 && (fd = Connect()) >= 0;)
                queued.push_back(fd);
        }

        const auto started = std::chrono::steady_clock::now();
        const InstanceClaim claim = Claim(Runtime(), 1000ms);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(claim.outcome, Outcome::Alone);
        EXPECT_EQ(claim.problem, "the Selvane running on this display does not answer");
        EXPECT_LT(took, 5s);

        for (const int fd : queued)
            ::close(fd);
        if (listening >= 0)
            ::close(listening);
        ::unlink(SocketPath().constData());
        ::close(lock);
        ::unlink(LockPath().constData());
    }
}

struct UnfitRow {
    const char* name;
    std::function<QByteArray(const QByteArray& runtime)> directory;  // made from the test's runtime folder
    QByteArray problem;                                              // where %1 is the folder, quoted
};

// Where the lock cannot be had, the start says why at once and runs on its own; it
// waits for nothing that cannot succeed.
TEST_F(SingleInstanceTest, AnUnfitRuntimeFolderIsSaidAtOnce)
{
    const UnfitRow rows[] = {
        {"unset", [](const QByteArray&) { return QByteArray(); }, "XDG_RUNTIME_DIR is not set"},
        {"relative", [](const QByteArray&) { return QByteArray("run/user/1000"); },
            "XDG_RUNTIME_DIR 'run/user/1000' is not an absolute path"},
        {"missing", [](const QByteArray& r) { return r + "/gone"; },
            "XDG_RUNTIME_DIR %1: No such file or directory"},
        {"a file",
            [](const QByteArray& r) {
                QFile file(QFile::decodeName(r + "/file"));
                file.open(QIODevice::WriteOnly);
                return r + "/file";
            },
            "XDG_RUNTIME_DIR %1 is not a folder"},
        {"open to others",
            [](const QByteArray& r) {
                QDir().mkpath(QFile::decodeName(r + "/open"));
                ::chmod((r + "/open").constData(), 0755);
                return r + "/open";
            },
            "XDG_RUNTIME_DIR %1 may be entered by other users (mode 0755)"},
        {"the lock's name taken by a folder",
            [](const QByteArray& r) {
                QDir().mkpath(QFile::decodeName(r + "/taken/selvane-x11-%3A42.lock"));
                ::chmod((r + "/taken").constData(), 0700);
                return r + "/taken";
            },
            "cannot make '%1/selvane-x11-%3A42.lock': Is a directory"},
    };
    for (const UnfitRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray directory = row.directory(Runtime());
        const auto started = std::chrono::steady_clock::now();
        const InstanceClaim claim = Claim(directory, 30s);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        EXPECT_EQ(claim.outcome, Outcome::Alone);
        QByteArray expected = row.problem;
        expected.replace("'%1", "'" + directory);
        expected.replace("%1", "'" + directory + "'");
        EXPECT_EQ(claim.problem, expected);
    }
}

// A runtime folder whose path leaves no room for the socket's name is refused whole: no
// socket is made under a cut name, nor beside the folder. A display name too long for a
// file name goes by its hash, which fits a shorter folder only.
TEST_F(SingleInstanceTest, ASocketPathThatDoesNotFitIsRefused)
{
    const QByteArray longKey = "wayland-" + QByteArray(60, 'w');
    struct Row {
        QByteArray key;
        qsizetype length;  // of the runtime folder's path
        bool fits;
    };
    const Row rows[] = {
        {kKey, 82, true},  // a socket path of 107 bytes, the most there is room for
        {kKey, 83, false},
        {kKey, 107, false},
        {kKey, 120, false},
        {longKey, 59, true},
        {longKey, 60, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key.size());
        SCOPED_TRACE(row.length);
        QByteArray directory = Runtime() + "/";
        ASSERT_LT(directory.size(), row.length);
        directory += QByteArray(row.length - directory.size(), 'd');
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(directory)));
        ::chmod(directory.constData(), 0700);
        const QStringList before = QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        InstanceClaim claim = ClaimInstance(directory, row.key, 1000ms, [] {});
        const QStringList made = QDir(QFile::decodeName(directory)).entryList(QDir::System | QDir::Files);
        if (row.fits) {
            EXPECT_EQ(claim.outcome, Outcome::First);
            EXPECT_EQ(made.size(), 2) << made.join(' ').toStdString();
        } else {
            EXPECT_EQ(claim.outcome, Outcome::Alone);
            EXPECT_TRUE(claim.problem.startsWith("the socket's path '")) << claim.problem.constData();
            EXPECT_TRUE(claim.problem.endsWith("' is longer than the 107 bytes a socket's path may have"))
                << claim.problem.constData();
            EXPECT_TRUE(made.isEmpty()) << made.join(' ').toStdString();
        }
        EXPECT_EQ(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        claim.listener.reset();
        QDir(QFile::decodeName(directory)).removeRecursively();
    }
}

}  // namespace

// A display's screens share one X server, and so one copy of the program.
TEST(X11Server, TheScreenNumberIsDroppedAndNothingElse)
{
    const struct {
        const char* display;
        const char* server;
    } rows[] = {
        {":0", ":0"},
        {":0.1", ":0"},
        {"host:10.2", "host:10"},
        {"[::1]:0.0", "[::1]:0"},
        {"a.example:1", "a.example:1"},
        {":0.", ":0."},
        {":.1", ":.1"},
        {":0.1.2", ":0.1.2"},
        {":0.x", ":0.x"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(X11ServerOf(QString::fromLatin1(row.display)).toStdString(), row.server) << row.display;
}
