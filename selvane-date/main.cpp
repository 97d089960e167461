#include "Batch.h"
#include "DateOptions.h"
#include "DateReport.h"
#include "Translate.h"
#include "Watch.h"
#include "base/Quoting.h"
#include "base/WriteAll.h"
#include "calendar/MarsDate.h"
#include "platform/RuntimeClock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

using namespace selvane;

namespace {

constexpr int kFailure = 1;
// Bad arguments: usage error as the shell's own tools report it.
constexpr int kUsageError = 2;

int Fail(int status, const std::string& message)
{
    const std::string line = "selvane-date: " + message + "\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    return status;
}

// A usage error: what is wrong, then where to read how the command is used.
int Usage(const std::string& message)
{
    return Fail(kUsageError, message + "\n" + date::Tr("Try 'selvane-date --help' for more information."));
}

// The output descriptor, -1 when standard output was closed: writes to it then fail
// with EBADF, as they would have before /dev/null took its place.
int Print(int out, std::string_view text)
{
    if (!base::WriteAll(out, text))
        // Translators: %1 is the system's reason, as "No space left on device".
        return Fail(kFailure, date::Tr("cannot write the output: %1", {std::strerror(errno)}));
    return 0;
}

// A standard stream closed at start-up would otherwise be the next file anything opens,
// and the output would go into it. /dev/null takes its place; true when `fd` was closed.
bool KeepClosed(int fd)
{
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
    return true;
}

// The moments of --file, each line checked as --at is.
int RunFile(const date::DateOptions& options, std::int64_t now, int out)
{
    const std::string& name = *options.file;
    const bool standardInput = name == "-";
    const int in = standardInput ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Fail(
            kFailure, date::Tr("--file: cannot open %1: %2", {base::Quoted(name), std::strerror(errno)}));
    const date::BatchResult result = date::RunBatch(options, now, in, out, STDERR_FILENO, name);
    if (!standardInput)
        ::close(in);
    return result.error.empty() ? result.status : Fail(result.status, result.error);
}

}  // namespace

int main(int argc, char* argv[])
{
    KeepClosed(STDIN_FILENO);
    const int out = KeepClosed(STDOUT_FILENO) ? -1 : STDOUT_FILENO;
    KeepClosed(STDERR_FILENO);

    using namespace date;
    UseTranslations();
    const std::vector<std::string_view> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    const Result<ParsedArguments> arguments = ParseArguments(words);
    if (!arguments)
        return Usage(arguments.Error());
    const ParsedArguments& parsed = *arguments;
    switch (parsed.action) {
    case Action::Help:
    case Action::Version:
    case Action::SiteList:
        return Print(out, parsed.text);
    case Action::Run:
        break;
    }

    const std::int64_t now = runtime::CurrentTime();
    if (parsed.options.file)
        return RunFile(parsed.options, now, out);
    if (const std::optional<RunRefusal> refused = CheckRun(parsed.options, now))
        return refused->usage ? Usage(refused->message) : Fail(kFailure, refused->message);
    if (parsed.options.watch) {
        const WatchResult result = Watch(parsed.options, now, out);
        return result.error.empty() ? result.status : Fail(result.status, result.error);
    }
    // Only the standard time's lines for people write a degree sign.
    const DegreeStyle style
        = parsed.options.standard && !parsed.options.json ? CurrentDegreeStyle() : DegreeStyle::Ascii;
    return Print(out, Report(parsed.options, now, style));
}
