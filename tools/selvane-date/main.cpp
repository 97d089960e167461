#include "DateOptions.h"
#include "DateReport.h"
#include "Watch.h"
#include "platform/RuntimeClock.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Bad arguments: usage error as the shell's own tools report it.
constexpr int kUsageError = 2;

int Fail(int status, const std::string& message)
{
    std::fprintf(stderr, "selvane-date: %s\n", message.c_str());
    return status;
}

int Print(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return Fail(1, std::string("cannot write the output: ") + std::strerror(errno));
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("selvane-date"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SELVANE_VERSION));

    using namespace selvane_date;
    const ParsedArguments parsed = ParseArguments(QCoreApplication::arguments());
    switch (parsed.action) {
    case Action::Error:
        return Fail(kUsageError, parsed.text);
    case Action::Help:
    case Action::Version:
        return Print(parsed.text);
    case Action::Run:
        break;
    }

    const std::int64_t now = runtime::CurrentTime();
    if (!parsed.options.at) {
        if (const std::string problem = OutOfCalendar(now); !problem.empty())
            return Fail(1, "the computer's clock reads " + problem);
    }
    if (parsed.options.watch) {
        const WatchResult result = Watch(parsed.options, now, STDOUT_FILENO);
        return result.error.empty() ? result.status : Fail(result.status, result.error);
    }
    return Print(Report(parsed.options, now));
}
