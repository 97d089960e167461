/*
 * Runs the built command-line program as a child process and checks its output, error text and
 * exit status from outside. The helper class forks and execs it with both streams on pipes, reads
 * them through poll under one deadline, and reaps the child. A test starts a run, may read some
 * lines, signal the child or close the output, then calls Finish and compares what was collected.
 */
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono;
using std::chrono::steady_clock;

// How long any one run may take before the test kills it and fails.
constexpr milliseconds kWatchdog{3000};

// The command running with its output and error streams on pipes.
class Command {
public:
    // Returns early when a pipe cannot be made, leaving m_pid at -1 so that Started is false. The
    // close-on-exec flag keeps the original pipe ends out of the new program; the copies made by
    // dup2 do not carry it. The parent then closes its write ends, since otherwise end of file
    // would never arrive.
    explicit Command(std::vector<std::string> arguments)
    {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            // The program path goes in before any pointer is taken, because inserting may move the
            // strings. A failed exec ends the child with 127, a status no test here expects.
            std::vector<char*> argv;
            arguments.insert(arguments.begin(), SELVANE_DATE_EXECUTABLE);
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        m_out = out[0];
        m_err = err[0];
        m_deadline = steady_clock::now() + kWatchdog;
    }

    ~Command()
    {
        // A child not yet reaped is killed and collected, so a failed test leaves no process
        // behind. Once reaped, its number may belong to another process and must not be signalled.
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        CloseOutput();
        if (m_err >= 0)
            ::close(m_err);
    }

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Reads the output until it holds `lines` lines; false at the watchdog or end of file.
    bool ReadLines(int lines)
    {
        // The count covers everything read since the start, so ReadLines(2) after ReadLines(1)
        // waits for one more line. A chunk may bring more lines than asked for.
        while (Count(m_stdout, '\n') < lines) {
            if (!ReadSome(m_out, m_stdout))
                return false;
        }
        return true;
    }

    // The reader goes away, as `head` does.
    void CloseOutput()
    {
        if (m_out >= 0)
            ::close(m_out);
        // With -1 a second call does nothing, and Finish skips this stream.
        m_out = -1;
    }

    // Collects both streams to their end and the exit status; -1 when the watchdog fired.
    int Finish()
    {
        while (m_out >= 0 || m_err >= 0) {
            if (m_out >= 0 && !ReadSome(m_out, m_stdout)) {
                // ReadSome gives false both at end of file and at the deadline; only the deadline
                // ends the run early.
                if (Expired())
                    return -1;
                CloseOutput();
            }
            if (m_err >= 0 && !ReadSome(m_err, m_stderr)) {
                if (Expired())
                    return -1;
                ::close(m_err);
                m_err = -1;
            }
        }
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_reaped = true;
                // A signal death maps to 128 plus its number, as in shells: SIGTERM, 15, gives
                // 143, so it cannot pass for status 0 or 2.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Expired())
                return -1;
            ::usleep(5000);
        }
    }

    const std::string& Out() const { return m_stdout; }
    const std::string& Err() const { return m_stderr; }

private:
    static int Count(const std::string& text, char c)
    {
        return static_cast<int>(std::count(text.begin(), text.end(), c));
    }

    bool Expired() const { return steady_clock::now() >= m_deadline; }

    // False at end of file or when the watchdog fires.
    bool ReadSome(int fd, std::string& into)
    {
        for (;;) {
            // Worked out again on each turn, so interrupted calls do not stretch the deadline.
            const auto left = duration_cast<milliseconds>(m_deadline - steady_clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p = {fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            into.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
    }

    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_out = -1;
    int m_err = -1;
    // Set once at the start and shared by ReadLines and Finish, so the limit covers the whole run.
    steady_clock::time_point m_deadline;
    std::string m_stdout;
    std::string m_stderr;
};

TEST(SelvaneDateProcess, BadArgumentsGiveOneLineOnStderrAndStatus2)
{
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Row rows[] = {
        {"unknown option", {"--bogus"}},
        {"malformed time", {"--at", "yesterday"}},
        {"time without a zone", {"--at", "1998-05-31T15:01:37"}},
        {"mode out of range", {"--mode", "7"}},
        {"missing value", {"--ticks"}},
        {"negative ticks", {"--ticks", "-3"}},
        {"positional argument", {"now"}},
        {"watch with ticks", {"--watch", "--ticks", "2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Command command(row.arguments);
        ASSERT_TRUE(command.Started());
        EXPECT_EQ(command.Finish(), 2);
        EXPECT_EQ(command.Out(), "");
        EXPECT_TRUE(command.Err().starts_with("selvane-date: ")) << command.Err();
        // One newline in total, and at the very end, means exactly one complete line.
        EXPECT_EQ(std::count(command.Err().begin(), command.Err().end(), '\n'), 1) << command.Err();
        EXPECT_TRUE(command.Err().ends_with("\n")) << command.Err();
    }
}

TEST(SelvaneDateProcess, Version)
{
    Command command({"--version"});
    EXPECT_EQ(command.Finish(), 0);
    EXPECT_EQ(command.Out(), "selvane-date 0.9.1.0\n");
    EXPECT_EQ(command.Err(), "");
}

TEST(SelvaneDateProcess, WorkedExample)
{
    Command command({"--at", "1998-05-31T15:01:37Z"});
    EXPECT_EQ(command.Finish(), 0);
    EXPECT_EQ(command.Out(), "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52\n");
    EXPECT_EQ(command.Err(), "");
}

TEST(SelvaneDateProcess, WatchEndsWhenTheReaderGoesAway)
{
    Command command({"--watch", "--at", "896626897"});
    ASSERT_TRUE(command.ReadLines(2));
    EXPECT_EQ(command.Out(),
        "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52\n"
        "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:53\n");
    const auto closed = steady_clock::now();
    command.CloseOutput();
    // Death by SIGPIPE would give 141 here, so 0 shows an ordinary exit.
    EXPECT_EQ(command.Finish(), 0);
    // A closed pipe is noticed while waiting, not only at the next tick's write.
    EXPECT_LT(steady_clock::now() - closed, milliseconds(900));
    EXPECT_EQ(command.Err(), "");
}

TEST(SelvaneDateProcess, WatchEndsCleanlyOnSignals)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        Command command({"--watch", "--mode", "slow-second"});
        // Waiting for a line makes sure the program is up and printing before the signal arrives.
        ASSERT_TRUE(command.ReadLines(1));
        ::kill(command.Pid(), signal);
        // Left to their default action, SIGINT would give 130 and SIGTERM 143.
        EXPECT_EQ(command.Finish(), 0);
        EXPECT_EQ(std::count(command.Out().begin(), command.Out().end(), '\n'), 1) << command.Out();
        EXPECT_EQ(command.Err(), "");
    }
}

}  // namespace
