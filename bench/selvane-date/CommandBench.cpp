// selvane_date_command_bench: the command as a whole process, against floors: date(1)
// for one run, an empty C++ program that loads the same libraries (the least any C++
// program pays to start), the same WHEN with its zone for a WHEN without one, and a
// rate for many moments in one run. Each figure comes from runs that alternate with its
// floor's, so that both see the same load: the least, the median and the most of them.
// Processor time is the child's own (user and system, from wait4's rusage), memory its
// peak resident size. Where valgrind is installed, the instructions of one run of each
// are counted too (callgrind), which a loaded machine does not change.
//
// Every figure is one line that begins with "| ", in the columns
//   | figure | measure | Selvane min / median / max | floor min / median / max | ratio | goal |
// the ratio being of the medians; scripts/bench.sh gathers these lines from every
// benchmark into one table at the end.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double cpuMs = 0;
    double wallMs = 0;
    double peakKb = 0;
    int status = 0;
};

struct Command {
    std::vector<std::string> argv;
    std::vector<std::string> env;  // NAME=value added to the bench's own
    std::string input;             // a file for standard input, or /dev/null
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "selvane_date_command_bench: %s\n", message.c_str());
    std::exit(1);
}

// Runs `command` to its end with its output on a pipe that is read and thrown away, as
// a reader of the output would; its standard error goes to /dev/null.
Run RunOnce(const Command& command, const std::vector<std::string>& prefix = {})
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        Fail("cannot make a pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail("cannot start a process");
    if (pid == 0) {
        const int in = ::open(command.input.empty() ? "/dev/null" : command.input.c_str(), O_RDONLY);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        for (const std::string& variable : command.env)
            ::putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> args;
        args.reserve(prefix.size() + command.argv.size() + 1);
        for (const std::string& a : prefix)
            args.push_back(const_cast<char*>(a.c_str()));
        for (const std::string& a : command.argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    static char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Run run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakKb = static_cast<double>(usage.ru_maxrss);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (run.status == 127)
        Fail("cannot run " + command.argv.front());
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

bool HaveValgrind() { return std::system("command -v valgrind >/dev/null 2>&1") == 0; }

// The instructions of one run, from callgrind's summary; nothing without valgrind.
std::optional<double> Instructions(const Command& command)
{
    static const bool valgrind = HaveValgrind();
    if (!valgrind)
        return std::nullopt;
    char log[] = "/tmp/selvane_date_bench.XXXXXX";
    const int fd = ::mkstemp(log);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    RunOnce(command,
        {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", std::string("--log-file=") + log});
    std::optional<double> count;
    if (FILE* file = std::fopen(log, "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, file)) {
            if (const char* at = std::strstr(line, "Collected : ")) {
                std::string digits;
                for (const char* c = at + 12; *c; ++c) {
                    if (*c >= '0' && *c <= '9')
                        digits += *c;
                }
                count = std::strtod(digits.c_str(), nullptr);
            }
        }
        std::fclose(file);
    }
    ::unlink(log);
    return count;
}

struct Figures {
    std::vector<double> cpuMs;
    std::vector<double> peakMb;
    std::optional<double> instructions;  // millions
};

// `runs` runs of each, alternating which goes first.
std::pair<Figures, Figures> Compare(const Command& subject, const Command& floor, int runs)
{
    Figures a;
    Figures b;
    RunOnce(subject);  // the first run reads the files from disk
    RunOnce(floor);
    for (int i = 0; i < runs; ++i) {
        for (const bool subjectFirst : {i % 2 == 0, i % 2 != 0}) {
            const Command& command = subjectFirst ? subject : floor;
            Figures& figures = subjectFirst ? a : b;
            const Run run = RunOnce(command);
            figures.cpuMs.push_back(run.cpuMs);
            figures.peakMb.push_back(run.peakKb / 1024);
        }
    }
    if (const std::optional<double> count = Instructions(subject))
        a.instructions = *count / 1e6;
    if (const std::optional<double> count = Instructions(floor))
        b.instructions = *count / 1e6;
    return {a, b};
}

bool g_allMet = true;

std::string Spread(const std::vector<double>& values, const char* format)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    char text[96];
    std::snprintf(text, sizeof text, format, sorted.front(), Median(sorted), sorted.back());
    return text;
}

// One line of the table; `goal` is the largest ratio allowed (the least with `atLeast`),
// none when 0.
void Line(const std::string& figure, const char* measure, const std::string& subject,
    const std::string& floor, double ratio, double goal, bool atLeast = false)
{
    std::string verdict;
    if (goal > 0) {
        const bool met = atLeast ? ratio >= goal : ratio <= goal;
        g_allMet = g_allMet && met;
        char text[32];
        std::snprintf(text, sizeof text, "%s %.2f %s", atLeast ? ">=" : "<=", goal, met ? "met" : "MISSED");
        verdict = text;
    }
    std::printf("| %s | %s | %s | %s | %.3f | %s |\n", figure.c_str(), measure, subject.c_str(),
        floor.c_str(), ratio, verdict.c_str());
}

// A figure's processor time, peak memory and, with valgrind, instructions against its
// floor's; `cpuGoal` and `memoryGoal` as in Line.
void Report(
    const std::string& figure, const std::pair<Figures, Figures>& pair, double cpuGoal, double memoryGoal)
{
    const auto& [subject, floor] = pair;
    Line(figure, "CPU ms", Spread(subject.cpuMs, "%.3f / %.3f / %.3f"),
        Spread(floor.cpuMs, "%.3f / %.3f / %.3f"), Median(subject.cpuMs) / Median(floor.cpuMs), cpuGoal);
    Line(figure, "peak MB", Spread(subject.peakMb, "%.2f / %.2f / %.2f"),
        Spread(floor.peakMb, "%.2f / %.2f / %.2f"), Median(subject.peakMb) / Median(floor.peakMb),
        memoryGoal);
    if (subject.instructions && floor.instructions) {
        char a[32];
        char b[32];
        std::snprintf(a, sizeof a, "%.3f", *subject.instructions);
        std::snprintf(b, sizeof b, "%.3f", *floor.instructions);
        Line(figure, "M instructions", a, b, *subject.instructions / *floor.instructions, 0);
    }
}

std::string WriteMoments(long count)
{
    char path[] = "/tmp/selvane_date_moments.XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        Fail("cannot make the input file");
    std::string block;
    for (long i = 0; i < count; ++i) {
        block += std::to_string(896626897 + i * 37);
        block += '\n';
        if (block.size() > (1 << 16) || i + 1 == count) {
            if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()))
                Fail("cannot write the input file");
            block.clear();
        }
    }
    ::close(fd);
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : SELVANE_DATE_PROGRAM;
    const std::string emptyProgram = argc > 2 ? argv[2] : CXX_FLOOR_PROGRAM;
    const int runs = 15;
    std::printf("selvane_date_command_bench: %s, %d alternating runs of each\n\n", program.c_str(), runs);
    std::printf(
        "| figure | measure | Selvane min / median / max | floor min / median / max | ratio | goal |\n");
    std::printf("|---|---|---|---|---|---|\n");

    const std::vector<std::string> berlin = {"TZ=Europe/Berlin"};
    const std::vector<std::string> utc = {"TZ=UTC"};
    const auto selvane = [&](std::vector<std::string> args, std::vector<std::string> env) {
        args.insert(args.begin(), program);
        return Command{std::move(args), std::move(env), {}};
    };
    const auto date = [](std::vector<std::string> args, std::vector<std::string> env) {
        args.insert(args.begin(), "date");
        return Command{std::move(args), std::move(env), {}};
    };
    const Command empty{{emptyProgram}, utc, {}};

    // A WHEN without a zone, against date -d, and against the same WHEN with its zone.
    Report("--at 2026-07-01T12:00 (no zone), TZ=Europe/Berlin; floor date -d",
        Compare(
            selvane({"--at", "2026-07-01T12:00"}, berlin), date({"-d", "2026-07-01T12:00"}, berlin), runs),
        1.2, 1.2);
    Report("--at 2026-07-01T12:00 (no zone), TZ=Europe/Berlin; floor --at 2026-07-01T12:00+02:00",
        Compare(selvane({"--at", "2026-07-01T12:00"}, berlin),
            selvane({"--at", "2026-07-01T12:00+02:00"}, berlin), runs),
        1.1, 0);
    Report("--at 2026-03-29T02:30 (skipped), TZ=Europe/Berlin; floor date -d",
        Compare(
            selvane({"--at", "2026-03-29T02:30"}, berlin), date({"-d", "2026-03-29T02:30"}, berlin), runs),
        0, 0);
    // A refusal prints a message, which reads the locale: its floor is a refusal too.
    Report("--at 2026-03-29T02:30 (skipped), TZ=Europe/Berlin; floor --at 2026-03-29T02:30+24:00 (refused)",
        Compare(selvane({"--at", "2026-03-29T02:30"}, berlin),
            selvane({"--at", "2026-03-29T02:30+24:00"}, berlin), runs),
        1.1, 0);
    Report("--at 2026-07-01T12:00 (no zone), TZ=UTC; floor date -d",
        Compare(selvane({"--at", "2026-07-01T12:00"}, utc), date({"-d", "2026-07-01T12:00"}, utc), runs), 0,
        0);
    Report("--at 2026-07-01T12:00 (no zone), TZ=UTC; floor --at 2026-07-01T12:00Z",
        Compare(
            selvane({"--at", "2026-07-01T12:00"}, utc), selvane({"--at", "2026-07-01T12:00Z"}, utc), runs),
        1.1, 0);

    // One run as a shell script makes it, against date(1); and what any C++ program
    // pays before main, against date(1) and under selvane-date's own runs.
    Report("one run, no options; floor date", Compare(selvane({}, utc), date({}, utc), runs), 1.2, 1.2);
    Report("one run, --json; floor date", Compare(selvane({"--json"}, utc), date({}, utc), runs), 1.2, 1.2);
    Report("one run, --standard; floor date", Compare(selvane({"--standard"}, utc), date({}, utc), runs), 1.2,
        1.2);
    Report("empty C++ program (C++ floor); floor date", Compare(empty, date({}, utc), runs), 0, 0);
    Report("one run, no options; floor the empty C++ program", Compare(selvane({}, utc), empty, runs), 0, 0);
    Report("one run, --json --standard; floor the empty C++ program",
        Compare(selvane({"--json", "--standard"}, utc), empty, runs), 0, 0);

    // Many moments in one run: the rate into a pipe, and memory that does not grow with
    // the input.
    constexpr long kMany = 1'000'000;
    constexpr long kFew = 100'000;
    const std::string many = WriteMoments(kMany);
    const std::string few = WriteMoments(kFew);
    Command manyRun = selvane({"--json", "--standard", "-f", "-"}, utc);
    manyRun.input = many;
    Command fewRun = manyRun;
    fewRun.input = few;
    std::vector<double> rates;
    std::vector<double> manyPeak;
    std::vector<double> fewPeak;
    for (int i = 0; i < 5; ++i) {
        const Run run = RunOnce(manyRun);
        if (run.status != 0)
            Fail("--file ended with status " + std::to_string(run.status));
        rates.push_back(static_cast<double>(kMany) / (run.wallMs / 1e3) / 1e3);
        manyPeak.push_back(run.peakKb / 1024);
        fewPeak.push_back(RunOnce(fewRun).peakKb / 1024);
    }
    ::unlink(many.c_str());
    ::unlink(few.c_str());
    // The goal is the floor here, and a rate: the ratio must be at least 1.
    constexpr double kGoalThousands = 500;
    Line("many moments, --json --standard -f - into a pipe; floor the goal", "thousand a second (wall)",
        Spread(rates, "%.0f / %.0f / %.0f"), "500", Median(rates) / kGoalThousands, 1.0, true);
    Line("many moments, 1,000,000 against 100,000", "peak MB", Spread(manyPeak, "%.2f / %.2f / %.2f"),
        Spread(fewPeak, "%.2f / %.2f / %.2f"), Median(manyPeak) / Median(fewPeak), 1.05);

    std::printf("\n%s\n", g_allMet ? "every goal met" : "some goals MISSED");
    return 0;
}
