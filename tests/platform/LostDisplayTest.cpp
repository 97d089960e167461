// The one line for a display server that went away, from a child process each time,
// since it ends the process.
#include "platform/qt/LostDisplay.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <latch>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kLine[] = "selvane: lost the connection to the Wayland display 'selvane-e2e'\n";

// Qt's event thread and main thread find the broken connection at the same moment.
[[noreturn]] void ReportFromThreads(const char* message, int threads)
{
    selvane::platform::InstallLostDisplayLine(kLine);
    std::latch start(threads);
    std::vector<std::thread> reporters;
    reporters.reserve(static_cast<std::size_t>(threads));
    for (int n = 0; n < threads; ++n) {
        reporters.emplace_back([&] {
            start.arrive_and_wait();
            qWarning("%s", message);
        });
    }
    for (std::thread& reporter : reporters)
        reporter.join();
    _exit(3);  // not reached: the line ends the process
}

// Each child starts afresh, without the threads of this process.
class LostDisplayDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(LostDisplayDeathTest, TheLineIsWrittenOnceHoweverManyThreadsReportIt)
{
    const char* const messages[] = {
        "The Wayland connection broke. Did the Wayland compositor die?",
        "The Wayland connection experienced a fatal error: Broken pipe",
        "The X11 connection broke (error 1). Did the X11 server die?",
    };
    for (const char* message : messages) {
        for (const int threads : {1, 8}) {
            // A few times over: without the guard, eight reporters wrote the line twice
            // or more in three runs of four.
            for (int run = 0; run < 3; ++run) {
                EXPECT_EXIT(ReportFromThreads(message, threads), ::testing::ExitedWithCode(1),
                    ::testing::StrEq(kLine))
                    << message << ", " << threads << " threads";
            }
        }
    }
}

TEST_F(LostDisplayDeathTest, OtherMessagesGoOnToTheHandlerBefore)
{
    EXPECT_EXIT(
        {
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
                fprintf(stderr, "before: %s\n", qPrintable(message));
            });
            selvane::platform::InstallLostDisplayLine(kLine);
            qWarning("QXcbConnection: XCB error: 3 (BadWindow)");
            _exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::StrEq("before: QXcbConnection: XCB error: 3 (BadWindow)\n"));
}

// The display server goes away while the window is writing a request to it: the write
// fails, and Qt's report of the broken connection gives the line, instead of SIGPIPE
// ending the program without a word.
TEST_F(LostDisplayDeathTest, AWriteToAServerThatHasGoneIsNoSignal)
{
    EXPECT_EXIT(
        {
            selvane::platform::InstallLostDisplayLine(kLine);
            int ends[2];
            if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
                _exit(4);
            close(ends[1]);
            if (write(ends[0], "x", 1) != -1)
                _exit(5);
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            _exit(3);
        },
        ::testing::ExitedWithCode(1), ::testing::StrEq(kLine));
}

}  // namespace
