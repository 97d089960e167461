// The whole command line of selvane-date, the arguments split at NUL bytes, through
// what main() does with it short of --watch: the parse, the checks of the moment and
// the report.
#include "FuzzText.h"
#include "selvane-date/DateOptions.h"
#include "selvane-date/DateReport.h"

#include <cstdlib>
#include <ctime>

using namespace selvane::date;

namespace {

constexpr std::int64_t kNow = 1797897600;  // 2026-12-22 00:00:00 UTC
// A --ticks run of more than this would only spend the fuzzer's time.
constexpr std::int64_t kMostTicks = 100'000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> parts = selvane::fuzz::SplitAtNul(data, size);
    const std::vector<std::string_view> arguments(parts.begin(), parts.end());
    const Result<ParsedArguments> read = ParseArguments(arguments);
    if (!read) {
        selvane::fuzz::RequireSafeLine(read.Error());
        return 0;
    }
    const ParsedArguments& parsed = *read;
    switch (parsed.action) {
    case Action::Help:
    case Action::Version:
    case Action::SiteList:
        selvane::fuzz::Require(parsed.text.ends_with('\n'), "a text without its line end", parsed.text);
        return 0;
    case Action::Run:
        break;
    }
    const DateOptions& options = parsed.options;
    for (const Status& check : {CheckTicks(options, kNow), CheckStandardTime(options, kNow)}) {
        if (!check) {
            selvane::fuzz::RequireSafeLine(check.Error());
            return 0;
        }
    }
    if (options.watch || options.ticks.value_or(0) > kMostTicks)
        return 0;
    const std::string report = Report(options, kNow);
    selvane::fuzz::Require(report.ends_with('\n'), "a report without its line end", report);
    return 0;
}
