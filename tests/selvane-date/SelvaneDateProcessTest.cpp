#include "Screen.h"
#include "selvane-date/Text.h"
#include "tests/support/CommaLocale.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using selvane::test_terminal::Screen;

using namespace std::chrono;
using std::chrono::steady_clock;

// How long any one run may take before the test kills it and fails.
constexpr milliseconds kWatchdog{4000};

constexpr const char* kWorkedLine = "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52";

struct Start {
    std::vector<std::string> environment = {};  // NAME=value added to the test's own
    bool closeStdin = false;
    bool closeStdout = false;
    bool closeStderr = false;
    bool fullOutput = false;  // the output pipe is full before the command writes
    bool inputPipe = false;   // standard input is a pipe that the test writes (Write, CloseInput)
};

int Count(const std::string& text, char c)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

// The command running with its output and error streams on pipes.
class Command {
public:
    explicit Command(std::vector<std::string> arguments, const Start& start = {})
    {
        int out[2];
        int err[2];
        int in[2] = {-1, -1};
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0
            || (start.inputPipe && ::pipe2(in, O_CLOEXEC) != 0))
            return;
        if (start.fullOutput)
            Fill(out[1]);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            if (start.inputPipe)
                ::dup2(in[0], STDIN_FILENO);
            if (start.closeStdin)
                ::close(STDIN_FILENO);
            if (start.closeStdout)
                ::close(STDOUT_FILENO);
            if (start.closeStderr)
                ::close(STDERR_FILENO);
            for (const std::string& variable : start.environment)
                ::putenv(const_cast<char*>(variable.c_str()));
            Exec(std::move(arguments));
        }
        ::close(out[1]);
        ::close(err[1]);
        if (start.inputPipe) {
            ::close(in[0]);
            m_in = in[1];
        }
        m_out = out[0];
        m_err = err[0];
        m_deadline = steady_clock::now() + kWatchdog;
    }

    ~Command()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        CloseInput();
        CloseOutput();
        if (m_err >= 0)
            ::close(m_err);
    }

    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    [[noreturn]] static void Exec(std::vector<std::string> arguments)
    {
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 2);
        arguments.insert(arguments.begin(), SELVANE_DATE_EXECUTABLE);
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Reads the output until it holds `lines` lines; false at the watchdog or end of file.
    bool ReadLines(int lines)
    {
        while (Count(m_stdout, '\n') < lines) {
            if (!ReadSome(m_out, m_stdout))
                return false;
        }
        return true;
    }

    // Writes to the command's standard input, with Start::inputPipe.
    bool Write(std::string_view text) const
    {
        return m_in >= 0 && ::write(m_in, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    void CloseInput()
    {
        if (m_in >= 0)
            ::close(m_in);
        m_in = -1;
    }

    // The reader goes away, as `head` does.
    void CloseOutput()
    {
        if (m_out >= 0)
            ::close(m_out);
        m_out = -1;
    }

    // True once the command sits in a write(2) that does not return.
    bool WaitUntilBlockedInWrite() const
    {
        const std::string path = "/proc/" + std::to_string(m_pid) + "/syscall";
        while (!Expired()) {
            std::ifstream file(path);
            long call = -1;
            if (file >> call && call == SYS_write)
                return true;
            ::usleep(10'000);
        }
        return false;
    }

    // Collects both streams to their end and the exit status; -1 when the watchdog fired.
    int Finish()
    {
        CloseInput();
        while (m_out >= 0 || m_err >= 0) {
            if (m_out >= 0 && !ReadSome(m_out, m_stdout)) {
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
        return Wait();
    }

    // The exit status, without reading the streams; -1 when the watchdog fired.
    int Wait()
    {
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            if (Expired())
                return -1;
            ::usleep(2000);
        }
    }

    const std::string& Out() const { return m_stdout; }
    const std::string& Err() const { return m_stderr; }

private:
    static void Fill(int fd)
    {
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) { }
        while (::write(fd, block.data(), 1) > 0) { }
        ::fcntl(fd, F_SETFL, flags);
    }

    bool Expired() const { return steady_clock::now() >= m_deadline; }

    // False at end of file or when the watchdog fires.
    bool ReadSome(int fd, std::string& into)
    {
        for (;;) {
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
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    steady_clock::time_point m_deadline;
    std::string m_stdout;
    std::string m_stderr;
};

void ExpectOneErrorLine(const std::string& err, const std::string& named)
{
    EXPECT_TRUE(err.starts_with("selvane-date: ")) << err;
    EXPECT_NE(err.find(named), std::string::npos) << err;
    EXPECT_EQ(Count(err, '\n'), 1) << err;
    EXPECT_TRUE(err.ends_with("\n")) << err;
}

// A usage error: the error on one line, then the one that says where to read more.
void ExpectUsageError(const std::string& err, const std::string& named)
{
    constexpr std::string_view kTry = "Try 'selvane-date --help' for more information.\n";
    ASSERT_TRUE(err.ends_with(kTry)) << err;
    ExpectOneErrorLine(err.substr(0, err.size() - kTry.size()), named);
}

TEST(SelvaneDateProcess, BadArgumentsGiveTheErrorTheTryLineAndStatus2)
{
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        const char* named;
    };
    const Row rows[] = {
        {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
        {"the toolkit's platform option", {"-platform", "offscreen"}, "unknown option '-platform'"},
        {"the toolkit's debugger option", {"-qmljsdebugger=port:1234"}, "unknown option '-qmljsdebugger"},
        {"the toolkit's help", {"--help-all"}, "unknown option '--help-all'"},
        {"malformed time", {"--at", "yesterday"}, "'yesterday' is neither"},
        {"bad offset", {"-d", "1998-05-31T15:01:37+2:00"}, "the offset +2:00 needs two hour digits"},
        {"mode out of range", {"--mode", "7"}, "--mode: '7' is not a clock mode"},
        {"missing value", {"--ticks"}, "missing value after '--ticks'"},
        {"negative ticks", {"--ticks", "-3"}, "is negative"},
        {"positional argument", {"now"}, "unexpected argument 'now'"},
        {"watch with ticks", {"--watch", "--ticks", "2"}, "--watch and --ticks"},
        {"ticks past the last sol number", {"--at", "190640355179197", "--ticks", "2"},
            "tick 2 would carry the sol number past 2147483647"},
        {"unknown site", {"--site", "curiousity"},
            "--site: no site 'curiousity'; the closest is 'Curiosity'"},
        {"longitude beyond a turn", {"--longitude", "361E"}, "--longitude: '361E' is beyond 360 degrees"},
        {"latitude beyond a pole", {"--longitude", "10", "--latitude", "-91"},
            "--latitude: '-91' is beyond 90 degrees"},
        {"standard time beyond its era", {"--at", "2200-01-01T00:00:00Z", "--standard"},
            "--standard: 7258118400 is outside 1800 to 2199"},
        {"an ambiguous abbreviation", {"--l", "5"},
            "ambiguous option '--l'; it could be '--longitude', '--latitude'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Command command(row.arguments);
        ASSERT_TRUE(command.Started());
        EXPECT_EQ(command.Finish(), 2);
        EXPECT_EQ(command.Out(), "");
        ExpectUsageError(command.Err(), row.named);
    }
}

// A refused place names the user's text escaped, whichever option brought it: the raw
// bytes would move the cursor, reorder the line or break its encoding.
TEST(SelvaneDateProcess, RefusedPlacesShowTheTextEscaped)
{
    struct Text {
        const char* name;
        std::string raw;
        std::string shown;
    };
    const Text texts[] = {
        {"escape sequence", "ab\x1b[2Jcd", "'ab\\x1b[2Jcd'"},
        {"right-to-left override",
            "ab\xE2\x80\xAE"
            "cd",
            "'ab\\u202ecd'"},
        {"a byte that is not UTF-8",
            "ab\xFF"
            "cd",
            "'ab\\xffcd'"},
    };
    for (const char* option : {"--site", "--longitude", "--latitude"}) {
        for (const Text& text : texts) {
            SCOPED_TRACE(std::string(option) + ", " + text.name);
            Command command({option, text.raw});
            ASSERT_TRUE(command.Started());
            EXPECT_EQ(command.Finish(), 2);
            const std::string err = command.Err();
            ExpectUsageError(err, std::string("selvane-date: ") + option + ": ");
            EXPECT_NE(err.find(text.shown), std::string::npos) << err;
            for (const char* raw : {"\x1b", "\xE2\x80\xAE", "\xFF"})
                EXPECT_EQ(err.find(raw), std::string::npos) << err;
        }
    }
}

TEST(SelvaneDateProcess, VersionAndHelp)
{
    for (const char* option : {"--version", "-V", "-v"}) {
        Command command({option});
        EXPECT_EQ(command.Finish(), 0);
        EXPECT_EQ(command.Out(), "selvane-date 0.9.1.0\n");
        EXPECT_EQ(command.Err(), "");
    }
    // Started by its full path, the program still calls itself by its name.
    Command help({"--help"});
    EXPECT_EQ(help.Finish(), 0);
    EXPECT_TRUE(help.Out().starts_with("Usage: selvane-date [OPTION]...\n")) << help.Out();
    EXPECT_EQ(help.Err(), "");
}

TEST(SelvaneDateProcess, WorkedExampleShowsTheSecondsUsed)
{
    Command command({"--at", "1998-05-31T15:01:37Z"});
    EXPECT_EQ(command.Finish(), 0);
    EXPECT_EQ(command.Out(), std::string(kWorkedLine) + " (@896626897)\n");
    EXPECT_EQ(command.Err(), "");
}

TEST(SelvaneDateProcess, StandardTimeForASite)
{
    Command command({"--at", "1998-05-31T15:01:37Z", "--site", "Pathfinder"}, {.environment = {"LC_ALL=C"}});
    EXPECT_EQ(command.Finish(), 0);
    EXPECT_EQ(command.Out(),
        std::string(kWorkedLine) + " (@896626897)\n"
            + "MTC 06:16:08, MSD 44227.26121, Mars Year 23, Ls 337.1 deg (northern winter)\n"
              "Earth 2.509 AU (375.4 million km), light time 20 min 52 s, elongation 4.7 deg, Mars 1.501 AU "
              "from "
              "the Sun, next conjunction 2000-07-01, next opposition 1999-04-24\n"
              "Pathfinder (326.78E 19.13N): LMST 04:03:15, Sol 323 03:12:52 (approximate, ended 1997-09-27), "
              "LTST 03:12:52, "
              "Sun "
              "42.5 deg below the horizon, azimuth 85.5 deg, sunrise 1998-05-31T18:07:08Z (LTST 06:13:26), "
              "sunset 1998-06-01T05:59:25Z (LTST 17:46:42)\n");
    EXPECT_EQ(command.Err(), "");

    Command json({"--at", "896626897", "--json", "--longitude", "-33.22", "--latitude", "19.13N"});
    EXPECT_EQ(json.Finish(), 0);
    QJsonParseError error;
    const QJsonObject object
        = QJsonDocument::fromJson(QByteArray::fromStdString(json.Out()), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.Out();
    EXPECT_EQ(object["sol"].toInt(), 44);
    EXPECT_EQ(object["standard"].toObject()["mtc"].toString(), "06:16:08");
    EXPECT_TRUE(object["site"].toObject()["name"].isNull());
    EXPECT_NEAR(object["site"].toObject()["longitude"].toDouble(), 326.78, 1e-9);
    EXPECT_EQ(object["site"].toObject()["lmst"].toString(), "04:03:15");

    Command list({"--site", "list"});
    EXPECT_EQ(list.Finish(), 0);
    EXPECT_NE(list.Out().find("Perseverance    77.4509E 18.4446N  Jezero crater\n"), std::string::npos)
        << list.Out();
    EXPECT_EQ(list.Err(), "");
}

// Before the first sol the standard time is a whole answer (status 0), and the
// shortest summer time still gives the earlier of a twice-shown local time.
TEST(SelvaneDateProcess, StandardTimeBeforeTheCalendarAndAnHourOfSummer)
{
    Command before({"--at", "1850-06-01T00:00Z", "--standard"}, {.environment = {"LC_ALL=C"}});
    EXPECT_EQ(before.Finish(), 0);
    EXPECT_EQ(before.Out(),
        "Selvane's calendar begins later (1873-12-30 12:59:23 UTC) (@-3773779200)\n"
        "MTC 22:20:19, MSD -8382.06922, Mars Year -55, Ls 77.7 deg (northern spring)\n"
        "Earth 1.935 AU (289.5 million km), light time 16 min 06 s, elongation 59.3 deg, Mars 1.664 AU from "
        "the "
        "Sun, next conjunction 1850-11-29, next opposition 1852-01-24\n");
    EXPECT_EQ(before.Err(), "");

    Command twice({"--json", "--at", "2023-04-10T02:30"}, {.environment = {"TZ=AAA0BBB-1,J100/1,J100/3"}});
    EXPECT_EQ(twice.Finish(), 0) << twice.Err();
    EXPECT_TRUE(twice.Out().starts_with("{\"clock\":1681090200,")) << twice.Out();
}

TEST(SelvaneDateProcess, ZonelessTimesFollowTz)
{
    struct Row {
        const char* zone;
        std::vector<std::string> arguments;
        const char* seconds;
    };
    const Row rows[] = {
        {"TZ=CET-1CEST,M3.5.0,M10.5.0/3", {"--at", "1998-05-31T17:01:37"}, "(@896626897)"},
        {"TZ=CET-1CEST,M3.5.0,M10.5.0/3", {"--at", "1998-05-31"}, "(@896565600)"},
        {"TZ=CET-1CEST,M3.5.0,M10.5.0/3", {"-u", "--at", "1998-05-31"}, "(@896572800)"},
        {"TZ=UTC0", {"--date=1998-05-31 15:01:37"}, "(@896626897)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        Command command(row.arguments, {.environment = {row.zone}});
        EXPECT_EQ(command.Finish(), 0) << command.Err();
        EXPECT_TRUE(command.Out().ends_with(std::string(row.seconds) + "\n")) << command.Out();
    }
}

// --file: one report per line in order, every option applying to each; a refused line
// named by its number on stderr (its output left out, or an "error" object with
// --json), the others still shown, and status 1.
TEST(SelvaneDateProcess, FileShowsEachLineAndNamesTheRefusedOnes)
{
    const std::string worked = std::string(kWorkedLine) + " (@896626897)\n";
    const std::string tooLong(5000, '7');
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
        std::vector<std::string> errors;  // one line each, in order
        int status;
    };
    const Row rows[] = {
        {"one moment a line", {}, "1998-05-31T15:01:37Z\n896626897\n@896626897\n", worked + worked + worked,
            {}, 0},
        {"the last line without its end", {}, "896626897\n1998-05-31T17:01:37+02:00", worked + worked, {}, 0},
        {"no lines", {}, "", "", {}, 0},
        {"refused lines are named and the rest shown", {}, "bogus\n896626897\n1998-13-01\n\n", worked,
            {"selvane-date: line 1: 'bogus' is neither Unix seconds nor an ISO 8601 date-time",
                "selvane-date: line 3: '1998-13-01': month 13 is out of range",
                "selvane-date: line 4: '' is neither Unix seconds nor an ISO 8601 date-time"},
            1},
        {"a line longer than any WHEN", {}, tooLong + "\n896626897\n", worked,
            {"selvane-date: line 1: '" + std::string(40, '7')
                + "...' is longer than 4096 bytes, which no WHEN is"},
            1},
        {"options apply to each line", {"-u", "--mode", "twenty-hours"}, "1998-05-31T15:01:37\n",
            "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 04:73:52 (@896626897)\n", {}, 0},
        {"JSON: an object with the error in the refused line's place", {"--json"}, "896626897\n1998-02-30\n",
            "", {"selvane-date: line 2: '1998-02-30': day 30 is out of range: 1998-02 has 28 days"}, 1},
        {"the standard time's reach, line by line", {"--standard", "--json"},
            "1850-06-01T00:00Z\n2200-01-01T00:00Z\n", "",
            {"selvane-date: line 2: --standard: 7258118400 is outside 1800 to 2199 (Unix seconds -5364662400 "
             "to "
             "7258118399), the years the standard Mars time's equations are fitted to"},
            1},
        {"ticks from each moment", {"--ticks", "66584"}, "896626897\n190640355179197\n",
            "Deimosol 45 Secundus 67, Mars Sol Date: 44228, 00:00:00 (@896626897 + 66584 ticks)\n",
            {"selvane-date: line 2: --ticks: tick 2 would carry the sol number past 2147483647; from that "
             "moment "
             "the clock can run at most 1 tick"},
            1},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath("moments.txt").toStdString();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::ofstream(path, std::ios::binary) << row.input;
        // The same from the file and from standard input.
        for (const bool standardInput : {false, true}) {
            std::vector<std::string> arguments = row.arguments;
            arguments.insert(arguments.end(), {"-f", standardInput ? "-" : path});
            Command command(arguments, {.environment = {"LC_ALL=C.UTF-8"}, .inputPipe = standardInput});
            ASSERT_TRUE(command.Started());
            if (standardInput) {
                ASSERT_TRUE(command.Write(row.input));
            }
            EXPECT_EQ(command.Finish(), row.status);
            std::string errors;
            for (const std::string& error : row.errors)
                errors += error + "\n";
            EXPECT_EQ(command.Err(), errors);
            const bool json
                = std::find(row.arguments.begin(), row.arguments.end(), "--json") != row.arguments.end();
            if (!json) {
                EXPECT_EQ(command.Out(), row.out);
                continue;
            }
            // Every line is a JSON object, the refused ones in their places.
            std::istringstream lines(command.Out());
            std::vector<std::string> objects;
            for (std::string line; std::getline(lines, line);)
                objects.push_back(line);
            ASSERT_EQ(objects.size(), 2u) << command.Out();
            const QJsonObject first = QJsonDocument::fromJson(QByteArray::fromStdString(objects[0])).object();
            const QJsonObject second
                = QJsonDocument::fromJson(QByteArray::fromStdString(objects[1])).object();
            EXPECT_TRUE(first.contains("clock")) << objects[0];
            EXPECT_EQ(second["line"].toInt(), 2) << objects[1];
            EXPECT_EQ(
                "selvane-date: line 2: " + second["error"].toString().toStdString(), row.errors.front());
        }
    }
}

TEST(SelvaneDateProcess, FileErrorsOfItsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string error;
    };
    const Row rows[] = {
        {"no such file", {"-f", folder.filePath("missing").toStdString()}, 1,
            "selvane-date: --file: cannot open '" + folder.filePath("missing").toStdString()
                + "': No such file or directory\n"},
        {"a folder", {"--file", folder.path().toStdString()}, 1,
            "selvane-date: --file: cannot read '" + folder.path().toStdString() + "': Is a directory\n"},
        {"with --at", {"--file=-", "--at", "now"}, 2,
            "selvane-date: --at and --file cannot be used together\n"
            "Try 'selvane-date --help' for more information.\n"},
        {"with --watch", {"-f", "-", "--watch"}, 2,
            "selvane-date: --watch and --file cannot be used together\n"
            "Try 'selvane-date --help' for more information.\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Command command(row.arguments, {.environment = {"LC_ALL=C"}});
        EXPECT_EQ(command.Finish(), row.status);
        EXPECT_EQ(command.Out(), "");
        EXPECT_EQ(command.Err(), row.error);
    }
}

// A line that comes in while more are still to come is answered at once, as a reader
// at the other end of a pipe from a log (tail -f) expects.
TEST(SelvaneDateProcess, FileAnswersEachLineBeforeTheNextComes)
{
    Command command({"--json", "-f", "-"}, {.inputPipe = true});
    ASSERT_TRUE(command.Started());
    ASSERT_TRUE(command.Write("896626897\n"));
    ASSERT_TRUE(command.ReadLines(1)) << command.Out();
    EXPECT_TRUE(command.Out().starts_with("{\"clock\":896626897,")) << command.Out();
    ASSERT_TRUE(command.Write("bogus\n"));
    ASSERT_TRUE(command.ReadLines(2)) << command.Out();
    EXPECT_EQ(command.Finish(), 1);
    EXPECT_EQ(Count(command.Out(), '\n'), 2);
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
    EXPECT_EQ(command.Finish(), 0);
    // A closed pipe is noticed while waiting, not only at the next tick's write.
    EXPECT_LT(steady_clock::now() - closed, milliseconds(900));
    EXPECT_EQ(command.Err(), "");
}

// A shell reads 128 + the signal's number as "ended by that signal".
TEST(SelvaneDateProcess, WatchEndsOnSignalsWithTheShellsStatus)
{
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(strsignal(signal));
        Command command({"--watch", "--mode", "slow-second"});
        ASSERT_TRUE(command.ReadLines(1));
        ::kill(command.Pid(), signal);
        EXPECT_EQ(command.Finish(), status);
        EXPECT_EQ(Count(command.Out(), '\n'), 1) << command.Out();
        EXPECT_EQ(command.Err(), "");
    }
}

// A reader that stops reading leaves the command in a write that does not return; a
// signal must still end it, at once.
TEST(SelvaneDateProcess, WatchAnswersSignalsWhileItsOutputIsBlocked)
{
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(strsignal(signal));
        Command command({"--watch"}, {.fullOutput = true});
        ASSERT_TRUE(command.WaitUntilBlockedInWrite());
        const auto sent = steady_clock::now();
        ::kill(command.Pid(), signal);
        EXPECT_EQ(command.Wait(), status);
        EXPECT_LT(steady_clock::now() - sent, seconds(1));
    }
}

TEST(SelvaneDateProcess, WatchWithJsonGivesJsonLines)
{
    Command command({"--watch", "--json", "--at", "896626897"});
    ASSERT_TRUE(command.ReadLines(2));
    command.CloseOutput();
    EXPECT_EQ(command.Finish(), 0);
    const std::string& out = command.Out();
    const std::size_t first = out.find('\n');
    for (const auto& [line, ticks, seconds] : {std::tuple{out.substr(0, first), 0, 52},
             std::tuple{out.substr(first + 1, out.find('\n', first + 1) - first - 1), 1, 53}}) {
        SCOPED_TRACE(line);
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(object["clock"].toInteger(), 896626897);
        EXPECT_EQ(object["ticks"].toInt(), ticks);
        EXPECT_EQ(object["seconds"].toInt(), seconds);
        EXPECT_EQ(object["period_ms"].toInt(), 1000);
    }
}

// Through a pipe, every tick prints Selvane's line, the standard time and a line for
// each lander; with --json each object carries the landers' array.
TEST(SelvaneDateProcess, WatchKeepsTheMissionLinesRunning)
{
    Command command({"--watch", "--missions", "--at", "2026-12-22T00:00:00Z"}, {.environment = {"LC_ALL=C"}});
    ASSERT_TRUE(command.ReadLines(26)) << command.Out();
    command.CloseOutput();
    EXPECT_EQ(command.Finish(), 0);
    std::vector<std::string> lines;
    std::istringstream out(command.Out());
    for (std::string line; std::getline(out, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 26u);
    for (const std::size_t first : {0u, 13u}) {
        EXPECT_TRUE(lines[first].starts_with("Earthsol 1 Quintus 82, ")) << lines[first];
        EXPECT_TRUE(lines[first + 1].starts_with("MTC 12:52:2")) << lines[first + 1];
        EXPECT_TRUE(lines[first + 2].starts_with("Earth 0.996 AU (149.0 million km), light time 8 min 17 s"))
            << lines[first + 2];
        EXPECT_TRUE(lines[first + 3].starts_with("Viking 1      Sol 17924  10:15:5")) << lines[first + 3];
        EXPECT_TRUE(lines[first + 9].starts_with("Curiosity     Sol 5110   22:02:0")) << lines[first + 9];
        EXPECT_TRUE(lines[first + 12].starts_with("Zhurong       Sol ")) << lines[first + 12];
    }

    Command json({"--watch", "--json", "--missions", "--site", "zhurong", "--at", "2026-12-22T00:00:00Z"});
    ASSERT_TRUE(json.ReadLines(2));
    json.CloseOutput();
    EXPECT_EQ(json.Finish(), 0);
    const std::string first = json.Out().substr(0, json.Out().find('\n'));
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(first), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << first;
    EXPECT_EQ(object["missions"].toArray().size(), 10);
    EXPECT_EQ(object["missions"].toArray()[9].toObject()["clock"].toString(), "approximate");
    EXPECT_EQ(object["site"].toObject()["mission"].toObject()["name"].toString(), "Zhurong");
    EXPECT_EQ(object["site"].toObject()["daylight"].toString(), "day and night");
}

TEST(SelvaneDateProcess, WatchStopsAtTheLastSolNumber)
{
    Command command({"--watch", "--at", "190640355179197"});
    EXPECT_EQ(command.Finish(), 1);
    ExpectOneErrorLine(command.Err(), "the clock has reached the end of the last 32-bit sol number");
    EXPECT_EQ(Count(command.Out(), '\n'), 2) << command.Out();
}

// A stream closed when the command starts stays closed to the output, instead of
// becoming whatever file is opened next.
TEST(SelvaneDateProcess, ClosedStandardStreams)
{
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        Start start;
        int status;
        const char* err;
    };
    const Row rows[] = {
        {"closed output", {"--at", "0"}, {.closeStdout = true}, 1,
            "selvane-date: cannot write the output: Bad file descriptor\n"},
        {"closed output, now", {}, {.closeStdout = true}, 1,
            "selvane-date: cannot write the output: Bad file descriptor\n"},
        {"closed output, version", {"--version"}, {.closeStdout = true}, 1,
            "selvane-date: cannot write the output: Bad file descriptor\n"},
        {"closed output, watch", {"--watch"}, {.closeStdout = true}, 1,
            "selvane-date: cannot write the output: Bad file descriptor\n"},
        {"closed output and input", {"--json"}, {.closeStdin = true, .closeStdout = true}, 1,
            "selvane-date: cannot write the output: Bad file descriptor\n"},
        {"closed input", {"--at", "896626897"}, {.closeStdin = true}, 0, ""},
        {"closed error stream, bad arguments", {"--bogus"}, {.closeStderr = true}, 2, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Command command(row.arguments, row.start);
        EXPECT_EQ(command.Finish(), row.status);
        EXPECT_EQ(command.Err(), row.err);
        if (row.status == 0) {
            EXPECT_EQ(command.Out(), std::string(kWorkedLine) + " (@896626897)\n");
        } else {
            EXPECT_EQ(command.Out(), "");
        }
    }
}

TEST(SelvaneDateProcess, NumbersDoNotFollowTheLocale)
{
    if (const std::string missing = selvane::comma_locale::Prepare(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string locpath
        = std::string("LOCPATH=") + (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "");
    const std::string name = selvane::comma_locale::kName;
    for (const std::string& variable : {"LANG=" + name, "LC_ALL=" + name, "LC_NUMERIC=" + name}) {
        SCOPED_TRACE(variable);
        const Start start{.environment = {locpath, variable}};
        Command json({"--at", "896626897", "--json", "--ticks", "1"}, start);
        EXPECT_EQ(json.Finish(), 0) << json.Err();
        QJsonParseError error;
        const QJsonObject object
            = QJsonDocument::fromJson(QByteArray::fromStdString(json.Out()), &error).object();
        EXPECT_EQ(error.error, QJsonParseError::NoError) << json.Out();
        EXPECT_NEAR(object["mars_sol_date"].toDouble(), 44227.25000201, 1e-8) << json.Out();

        Command line({"--at", "1998-05-31T15:01:37,5Z"}, start);
        EXPECT_EQ(line.Finish(), 0) << line.Err();
        EXPECT_EQ(line.Out(), std::string(kWorkedLine) + " (@896626897)\n");

        Command help({"--help"}, start);
        EXPECT_EQ(help.Finish(), 0);
        EXPECT_NE(help.Out().find("190640355179197"), std::string::npos);
    }
}

// The messages and the help follow the language as the window chooses it: LANGUAGE
// first, then LC_ALL, LC_MESSAGES and LANG, whether or not the system has that locale,
// and English where the locale is C by request. The output itself is the same in every
// language.
TEST(SelvaneDateProcess, MessagesFollowTheLanguage)
{
    if (const std::string missing = selvane::comma_locale::Prepare(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string locpath
        = std::string("LOCPATH=") + (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "");
    const std::string german = std::string("LANG=") + selvane::comma_locale::kName;
    // The error and the line after it, both in the language.
    const char* kGerman
        = "selvane-date: unbekannte Option '--bogus'\nWeitere Informationen mit 'selvane-date --help'.\n";
    const char* kFrench
        = "selvane-date: option inconnue '--bogus'\nSaisissez 'selvane-date --help' pour plus "
          "d'informations.\n";
    const char* kSpanish
        = "selvane-date: opción desconocida '--bogus'\nPruebe 'selvane-date --help' para más "
          "información.\n";
    const char* kEnglish
        = "selvane-date: unknown option '--bogus'\nTry 'selvane-date --help' for more information.\n";
    const struct {
        std::vector<std::string> environment;
        const char* err;
    } rows[] = {
        {{german}, kGerman},
        {{german, "LANGUAGE=fr"}, kFrench},
        {{"LANG=C.UTF-8", "LANGUAGE=es:de"}, kSpanish},
        {{german, "LC_MESSAGES=C"}, kEnglish},
        {{german, "LANGUAGE=de", "LC_ALL=C"}, kEnglish},
        {{"LANG=C.UTF-8", "LANGUAGE=ja"}, kEnglish},
        {{"LANG=C.UTF-8", "LANGUAGE=en_GB:de"}, kEnglish},
        // No locale at all, and one that the system has not generated, which still
        // names its character set.
        {{"LANG=", "LANGUAGE=de"}, kGerman},
        {{"LANG=es_ES.UTF-8"}, kSpanish},
    };
    for (const auto& row : rows) {
        std::vector<std::string> environment{locpath, "LANGUAGE=", "LC_ALL=", "LC_MESSAGES="};
        environment.insert(environment.end(), row.environment.begin(), row.environment.end());
        SCOPED_TRACE(testing::PrintToString(row.environment));
        Command command({"--bogus"}, {.environment = environment});
        EXPECT_EQ(command.Finish(), 2);
        EXPECT_EQ(command.Err(), row.err);
    }

    const Start start{.environment = {locpath, "LANGUAGE=", "LC_ALL=", german}};
    Command line({"--at", "1998-05-31T15:01:37Z", "--json"}, start);
    Command english({"--at", "1998-05-31T15:01:37Z", "--json"}, {.environment = {"LC_ALL=C"}});
    EXPECT_EQ(line.Finish(), 0);
    EXPECT_EQ(english.Finish(), 0);
    EXPECT_EQ(line.Out(), english.Out());
    // One tick left, in the singular form of the language.
    Command ticks({"--at", "190640355179197", "--ticks", "2"}, start);
    EXPECT_EQ(ticks.Finish(), 2);
    EXPECT_NE(ticks.Err().find("höchstens 1 Takt laufen\nWeitere Informationen"), std::string::npos)
        << ticks.Err();
    // The place parser's messages come from the same catalogue.
    Command longitude({"--longitude", "361E"}, start);
    EXPECT_EQ(longitude.Finish(), 2);
    EXPECT_EQ(longitude.Err(),
        "selvane-date: --longitude: '361E' liegt jenseits von 360 Grad; eine Länge liegt zwischen -360 und "
        "360\nWeitere Informationen mit 'selvane-date --help'.\n");

    // The German help, its lines wrapped within 79 columns, the options' too.
    Command help({"--help"}, start);
    EXPECT_EQ(help.Finish(), 0);
    EXPECT_TRUE(help.Out().starts_with("Aufruf: selvane-date [OPTION]...\n")) << help.Out();
    EXPECT_NE(
        help.Out().find("  -h, --help              diese Hilfe zeigen und beenden\n"), std::string::npos);
    std::istringstream lines(help.Out());
    for (std::string text; std::getline(lines, text);)
        EXPECT_LE(selvane::date::Columns(text), 79U) << text;
}

// A message after what it is about is joined as the language joins them, whichever part
// of the program wrote the message: French puts a no-break space before every colon.
TEST(SelvaneDateProcess, MessagesJoinTheirSubjectInTheLanguage)
{
    const char* nbsp = "\u00a0";
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } rows[] = {
        {{"--mode", "7"}, std::string("selvane-date: --mode") + nbsp + ": '7' n'est pas un mode d'horloge"},
        {{"--latitude", "95", "--longitude", "0"},
            std::string("selvane-date: --latitude") + nbsp + ": '95' dépasse 90 degrés"},
        {{"--at", "1998-13-01"},
            std::string("selvane-date: --at") + nbsp + ": '1998-13-01'" + nbsp
                + ": le mois 13 est hors limites"},
        {{"--at", "1850-01-01T00:00Z", "--standard", "--watch"},
            std::string("selvane-date: --watch") + nbsp + ": l'horloge ne peut pas démarrer à -3786825600"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        Command command(row.arguments, {.environment = {"LC_ALL=C.UTF-8", "LANGUAGE=fr"}});
        EXPECT_EQ(command.Finish(), 2);
        EXPECT_TRUE(command.Err().starts_with(row.err)) << command.Err();
    }
}

// The command on the terminal of a pseudo-terminal pair, as a terminal emulator that
// sets TERM starts it; the process id, or -1.
pid_t StartOnTerminal(
    std::vector<std::string> arguments, winsize size, int& master, const char* term = "xterm")
{
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        ::setenv("TERM", term, 1);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        Command::Exec(std::move(arguments));
    }
    return pid;
}

// Appends what the terminal's master side gives for `span`, or until it closes.
void ReadTerminalFor(int master, milliseconds span, std::string& shown)
{
    const auto until = steady_clock::now() + span;
    for (;;) {
        const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
        if (left <= 0)
            return;
        pollfd p = {master, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            return;
        shown.append(buffer, static_cast<std::size_t>(n));
    }
}

// --watch on a pseudo-terminal of 40 columns, resized to 20 while it runs, ended by
// Ctrl-C typed at the terminal: one row of text left, no ^C in it, the cursor on a
// clean line.
TEST(SelvaneDateProcess, WatchOnANarrowTerminalLeavesOneLine)
{
    winsize size = {};
    size.ws_row = 24;
    size.ws_col = 40;
    int master = -1;
    const pid_t pid = StartOnTerminal({"--watch", "--at", "896626897"}, size, master);
    ASSERT_GE(pid, 0);

    std::string shown;
    const auto readFor = [&](milliseconds span) { ReadTerminalFor(master, span, shown); };
    readFor(milliseconds(1300));
    size.ws_col = 20;
    ::ioctl(master, TIOCSWINSZ, &size);
    readFor(milliseconds(300));
    const std::size_t resizedAt = shown.size();
    readFor(milliseconds(900));
    ASSERT_EQ(::write(master, "\x03", 1), 1);
    readFor(milliseconds(500));

    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);

    // The terminal was 40 wide at first: every drawing of the line fits it, and the
    // line after the resize fits 20 columns.
    Screen screen(40);
    screen.Feed(shown.substr(0, resizedAt));
    EXPECT_EQ(screen.RowsWithText(), 1) << shown;
    Screen narrow(20);
    narrow.Feed(shown.substr(resizedAt));
    EXPECT_EQ(narrow.RowsWithText(), 1) << shown;
    EXPECT_TRUE(narrow.CursorOnCleanLine()) << shown;
    ASSERT_GE(narrow.Rows().size(), 2u);
    const std::string last = narrow.Rows()[narrow.Rows().size() - 2];
    EXPECT_EQ(last.find("^C"), std::string::npos) << last;
    EXPECT_TRUE(last.starts_with("06:09:5")) << last;
    EXPECT_NE(shown.find("Phobosol 44 Secundus 67, 06:09:52"), std::string::npos) << shown;
}

// The text with every digit as '#', for lines whose numbers run on.
std::string Masked(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }, '#');
    return text;
}

constexpr const char* kDateRow = "Earthsol # Quintus ##, Mars Sol Date  #####.###, ##:##:##";
constexpr const char* kStandardRow
    = "MTC ##:##:##, MSD #####.#####, Mars Year ##, Ls ##.#\xC2\xB0 (northern spring)";

// The rows of --watch --site perseverance at 2026-12-22 for a terminal of each width,
// as a terminal shows them.
struct Fitted {
    unsigned short columns;
    std::vector<std::string> rows;
};
const Fitted kFitted[] = {
    {100,
        {kDateRow, kStandardRow,
            "Earth #.### AU, light time # min ## s, elongation ###.#\xC2\xB0, next opposition ####-##-##",
            "Perseverance: LMST ##:##:##, Sol #### ##:##:##, LTST ##:##:##, Sun #.#\xC2\xB0 above the "
            "horizon"}},
    {80,
        {kDateRow, kStandardRow, "Earth #.### AU, light time # min ## s, next opposition ####-##-##",
            "Perseverance: LMST ##:##:##, Sol #### ##:##:##, LTST ##:##:##, Sun #.#\xC2\xB0 above"}},
    {60,
        {kDateRow, "MTC ##:##:##, Mars Year ##, Ls ##.#\xC2\xB0 (northern spring)",
            "Earth #.### AU, light time # min ## s", "Perseverance: LMST ##:##:##, Sol #### ##:##:##"}},
    {40,
        {"Earthsol # Quintus ##, ##:##:##", "MTC ##:##:##, Mars Year ##, Ls ##.#\xC2\xB0",
            "Earth #.### AU, light time # min ## s", "Perseverance: LMST ##:##:##"}},
};

// --watch with a site on a terminal resized from 100 columns to 80, 60 and 40 while it
// runs: after each resize the four lines are redrawn in place, each shortened on its
// own to the new width, and after Ctrl-C they are left with the cursor on a clean line.
TEST(SelvaneDateProcess, WatchFitsEveryLineAsTheTerminalIsResized)
{
    winsize size = {};
    size.ws_row = 24;
    size.ws_col = kFitted[0].columns;
    int master = -1;
    const pid_t pid = StartOnTerminal({"--watch", "--at", "2026-12-22T00:00:00Z", "--site", "perseverance"},
        size, master, "xterm-256color");
    ASSERT_GE(pid, 0);

    std::vector<std::string> shown;
    for (const Fitted& fitted : kFitted) {
        if (fitted.columns != size.ws_col) {
            size.ws_col = fitted.columns;
            ::ioctl(master, TIOCSWINSZ, &size);
        }
        shown.emplace_back();
        ReadTerminalFor(master, milliseconds(1100), shown.back());
    }
    ASSERT_EQ(::write(master, "\x03", 1), 1);
    ReadTerminalFor(master, milliseconds(500), shown.back());

    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);

    for (std::size_t i = 0; i < std::size(kFitted); ++i) {
        SCOPED_TRACE(kFitted[i].columns);
        Screen screen(kFitted[i].columns);
        screen.Feed(shown[i]);
        std::vector<std::string> rows;
        for (const std::string& row : screen.Rows()) {
            if (!row.empty())
                rows.push_back(Masked(row));
        }
        EXPECT_EQ(rows, kFitted[i].rows) << shown[i];
        // Two drawings at least, the second over the first.
        EXPECT_NE(shown[i].find("\r\x1b[3A"), std::string::npos) << shown[i];
        if (i + 1 == std::size(kFitted)) {
            EXPECT_TRUE(screen.CursorOnCleanLine()) << shown[i];
        }
    }
}

// TERM=dumb has no cursor movement: each tick's lines go on lines of their own, still
// fitted to the width, and nothing but text and line ends reaches the terminal.
TEST(SelvaneDateProcess, WatchOnADumbTerminalWritesLinesWithoutEscapeCodes)
{
    winsize size = {};
    size.ws_row = 24;
    size.ws_col = 60;
    int master = -1;
    const pid_t pid = StartOnTerminal(
        {"--watch", "--at", "2026-12-22T00:00:00Z", "--site", "perseverance"}, size, master, "dumb");
    ASSERT_GE(pid, 0);
    // Two ticks' lines at least.
    std::string shown;
    for (const auto until = steady_clock::now() + kWatchdog;
         steady_clock::now() < until && Count(shown, '\n') < 8;)
        ReadTerminalFor(master, milliseconds(100), shown);
    ASSERT_EQ(::write(master, "\x03", 1), 1);
    ReadTerminalFor(master, milliseconds(500), shown);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(master);
    EXPECT_EQ(WEXITSTATUS(status), 130);

    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    // The terminal turns each line end into CR LF; the echoed ^C comes after them.
    std::vector<std::string> rows;
    for (std::size_t start = 0; shown.find("\r\n", start) != std::string::npos;) {
        const std::size_t end = shown.find("\r\n", start);
        rows.push_back(Masked(shown.substr(start, end - start)));
        start = end + 2;
    }
    ASSERT_GE(rows.size(), 8u) << shown;
    ASSERT_EQ(rows.size() % 4, 0u) << shown;
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], kFitted[2].rows[i % 4]);
}

// A tmux server of the test's own, as a terminal that reflows its rows when it is
// resized, as most terminal emulators do; gone with the object, and its socket with
// the folder it is in (with -L, tmux would leave /tmp/tmux-UID behind).
class Tmux {
public:
    Tmux()
        : m_socket(m_folder.filePath(QStringLiteral("tmux")).toStdString())
    {
    }
    ~Tmux() { Run("kill-server"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    static bool Installed() { return ::access("/usr/bin/tmux", X_OK) == 0; }

    // What tmux prints for `command`, which must not contain quotes.
    std::string Run(const std::string& command) const
    {
        const std::string line
            = "env -u TMUX /usr/bin/tmux -S " + m_socket + " -f /dev/null " + command + " 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }

    // The rows of `session`'s window with text on them, with their digits masked.
    std::vector<std::string> Rows(const std::string& session) const
    {
        std::vector<std::string> rows;
        const std::string pane = Run("capture-pane -p -t " + session);
        for (std::size_t start = 0; start < pane.size();) {
            const std::size_t end = pane.find('\n', start);
            if (end > start)
                rows.push_back(Masked(pane.substr(start, end - start)));
            start = end == std::string::npos ? pane.size() : end + 1;
        }
        return rows;
    }

private:
    QTemporaryDir m_folder;
    std::string m_socket;
};

// Narrowed and widened again while --watch runs, a terminal that reflows its rows shows
// the lines fitted to each width and nothing else: no wrapped leftovers of a wider
// drawing below them, no old copy of the first line above.
TEST(SelvaneDateProcess, WatchLeavesNoOldRowsWhenTheTerminalNarrowsAndWidens)
{
    if (!Tmux::Installed())
        GTEST_SKIP() << "tmux is not installed";
    const Tmux tmux;
    const std::string start = "new-session -d -x 100 -y 12 -s ";
    const std::string command
        = "'exec env LC_ALL=C.UTF-8 " SELVANE_DATE_EXECUTABLE " --watch --at 2026-12-22T00:00:00Z";
    ASSERT_EQ(tmux.Run(start + "site " + command + " --site perseverance'"), "");
    ASSERT_EQ(tmux.Run(start + "line " + command + "'"), "");
    for (const std::size_t index : {0, 1, 2, 3, 0}) {
        const Fitted& fitted = kFitted[index];
        SCOPED_TRACE(fitted.columns);
        for (const std::string session : {"site", "line"}) {
            SCOPED_TRACE(session);
            const std::vector<std::string> expected
                = session == "site" ? fitted.rows : std::vector<std::string>{fitted.rows[0]};
            tmux.Run("resize-window -t " + session + " -x " + std::to_string(fitted.columns));
            // The redrawing follows the resize at once; leftovers would stay for good.
            std::vector<std::string> rows;
            for (const auto until = steady_clock::now() + kWatchdog; steady_clock::now() < until;) {
                rows = tmux.Rows(session);
                if (rows == expected)
                    break;
                ::usleep(50'000);
            }
            EXPECT_EQ(rows, expected);
        }
    }
}

// Ctrl-Z at a shell and fg again: the lines are ended before the shell's "Stopped"
// line, which comes below them and mixes with none, and drawn whole again after fg.
TEST(SelvaneDateProcess, WatchEndsItsLinesOnCtrlZAndDrawsThemWholeAfterFg)
{
    if (!Tmux::Installed() || ::access("/bin/bash", X_OK) != 0)
        GTEST_SKIP() << "tmux or bash is not installed";
    const Tmux tmux;
    ASSERT_EQ(
        tmux.Run("new-session -d -x 100 -y 30 -s shell 'exec env LC_ALL=C.UTF-8 /bin/bash --norc --noprofile "
                 "-i'"),
        "");
    const std::vector<std::string>& block = kFitted[0].rows;
    // The rows of the lines, where they stand whole, counted from the first.
    const auto wholeAt = [&](const std::vector<std::string>& rows) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i + block.size() <= rows.size(); ++i) {
            if (std::equal(block.begin(), block.end(), rows.begin() + static_cast<std::ptrdiff_t>(i)))
                found.push_back(i);
        }
        return found;
    };
    const auto waitFor = [&](const std::function<bool(const std::vector<std::string>&)>& shown) {
        std::vector<std::string> rows;
        for (const auto until = steady_clock::now() + kWatchdog; steady_clock::now() < until;
             ::usleep(50'000)) {
            rows = tmux.Rows("shell");
            if (shown(rows))
                break;
        }
        return rows;
    };
    const auto stopped = [](const std::string& row) { return row.starts_with("[#]+  Stopped"); };

    tmux.Run("send-keys -t shell '" SELVANE_DATE_EXECUTABLE
             " --watch --at 2026-12-22T00:00:00Z --site perseverance' Enter");
    EXPECT_EQ(wholeAt(waitFor([&](const auto& rows) { return wholeAt(rows).size() == 1; })).size(), 1u);
    ::usleep(1'200'000);  // a tick or so later, as one would press Ctrl-Z

    tmux.Run("send-keys -t shell C-z");
    std::vector<std::string> rows
        = waitFor([&](const auto& rows) { return std::any_of(rows.begin(), rows.end(), stopped); });
    const auto stoppedRow = std::find_if(rows.begin(), rows.end(), stopped);
    ASSERT_NE(stoppedRow, rows.end()) << testing::PrintToString(rows);
    const std::vector<std::size_t> before = wholeAt(rows);
    ASSERT_EQ(before.size(), 1u) << testing::PrintToString(rows);
    EXPECT_LE(before[0] + block.size(), static_cast<std::size_t>(stoppedRow - rows.begin()))
        << testing::PrintToString(rows);

    tmux.Run("send-keys -t shell fg Enter");
    rows = waitFor([&](const auto& rows) { return wholeAt(rows).size() == 2; });
    const std::vector<std::size_t> after = wholeAt(rows);
    ASSERT_EQ(after.size(), 2u) << testing::PrintToString(rows);
    EXPECT_EQ(after[1] + block.size(), rows.size()) << testing::PrintToString(rows);
    tmux.Run("send-keys -t shell C-c");
}

// libfaketime, which lets a test set the computer's clock of one process while it
// runs; empty where it is not installed.
std::string FakeTimeLibrary()
{
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
             "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1", "/usr/lib/faketime/libfaketime.so.1"}) {
        if (::access(path, R_OK) == 0)
            return path;
    }
    return {};
}

// The computer's clock set back an hour while --watch runs: the next tick reads it
// again, as the window does, and the ticks count from the new reading.
TEST(SelvaneDateProcess, WatchFollowsTheComputersClockWhenItIsSet)
{
    const std::string library = FakeTimeLibrary();
    if (library.empty())
        GTEST_SKIP() << "libfaketime is not installed";
    char path[] = "/tmp/selvane-faketime-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const auto setOffset = [&](const char* offset) { std::ofstream(path) << offset << '\n'; };
    setOffset("+0");

    // Only the wall clock is set; the monotonic clock of the ticks runs on, as when a
    // user or NTP sets the time.
    Command command({"--watch", "--json", "--standard"},
        {.environment = {"LD_PRELOAD=" + library, std::string("FAKETIME_TIMESTAMP_FILE=") + path,
             "FAKETIME_NO_CACHE=1", "FAKETIME_DONT_FAKE_MONOTONIC=1",
             // A sanitized build lets the preloaded library come first.
             "ASAN_OPTIONS=verify_asan_link_order=0"}});
    ASSERT_TRUE(command.ReadLines(1));
    setOffset("-3600");
    ASSERT_TRUE(command.ReadLines(3));
    command.CloseOutput();
    EXPECT_EQ(command.Finish(), 0);
    ::unlink(path);

    std::vector<QJsonObject> lines;
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = command.Out().find('\n', start);
        lines.push_back(
            QJsonDocument::fromJson(QByteArray::fromStdString(command.Out().substr(start, end - start)))
                .object());
        start = end + 1;
    }
    const std::int64_t first = lines[0]["clock"].toInteger();
    // Read again an hour back, one tick (a second or two with the start's fraction) on.
    EXPECT_GE(lines[1]["clock"].toInteger(), first - 3600);
    EXPECT_LE(lines[1]["clock"].toInteger(), first - 3600 + 2);
    EXPECT_EQ(lines[1]["ticks"].toInt(), 0);
    EXPECT_EQ(lines[2]["clock"].toInteger(), lines[1]["clock"].toInteger());
    EXPECT_EQ(lines[2]["ticks"].toInt(), 1);
    // The standard time is read again with it: an hour back too, not an hour back
    // plus the time the watch has run.
    const auto standardSeconds
        = [&](int i) { return lines[i]["standard"].toObject()["mars_sol_date"].toDouble() * 88775.244; };
    EXPECT_NEAR(standardSeconds(1) - standardSeconds(0),
        static_cast<double>(lines[1]["clock"].toInteger() - first), 0.5);
}

// "now" and "today" read the computer's clock, as date -d reads them: set here by
// libfaketime, which reads its time in TZ.
TEST(SelvaneDateProcess, NowAndTodayFollowTheComputersClock)
{
    const std::string library = FakeTimeLibrary();
    if (library.empty())
        GTEST_SKIP() << "libfaketime is not installed";
    struct Row {
        const char* zone;
        const char* clock;
        std::vector<std::string> arguments;
        std::string out;
    };
    const Row rows[] = {
        {"TZ=UTC0", "1998-05-31 15:01:37", {"--at", "now"}, std::string(kWorkedLine) + " (@896626897)\n"},
        {"TZ=CET-1CEST,M3.5.0,M10.5.0/3", "1998-05-31 17:01:37", {"-d", "today"}, "(@896565600)\n"},
        {"TZ=CET-1CEST,M3.5.0,M10.5.0/3", "1998-05-31 01:00:00", {"-u", "--date=Today"}, "(@896486400)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clock);
        Command command(row.arguments,
            {.environment = {row.zone, "LD_PRELOAD=" + library, std::string("FAKETIME=") + row.clock,
                 "ASAN_OPTIONS=verify_asan_link_order=0"}});
        EXPECT_EQ(command.Finish(), 0) << command.Err();
        EXPECT_TRUE(command.Out().ends_with(row.out)) << command.Out();
    }
}

// A computer's clock before the calendar is refused in the window's own words.
TEST(SelvaneDateProcess, AClockBeforeTheCalendarIsRefusedAsTheWindowRefusesIt)
{
    const std::string library = FakeTimeLibrary();
    if (library.empty())
        GTEST_SKIP() << "libfaketime is not installed";
    Command command({},
        {.environment = {"TZ=UTC0", "LD_PRELOAD=" + library, "FAKETIME=1850-01-01 00:00:00",
             "ASAN_OPTIONS=verify_asan_link_order=0"}});
    EXPECT_EQ(command.Finish(), 1);
    EXPECT_EQ(command.Out(), "");
    EXPECT_EQ(command.Err(),
        "selvane-date: the computer's clock reads 1850-01-01 00:00:00 UTC (@-3786825600), which is before "
        "the "
        "calendar's first sol, 1873-12-30 12:59:23 UTC (@-3029569237)\n");
}

}  // namespace
