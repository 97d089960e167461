#pragma once

#include "StandardReport.h"
#include "When.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvane::date {

struct DateOptions {
    std::optional<std::int64_t> at = std::nullopt;  // seconds since 1970, UTC; now when empty
    int mode = 0;                                   // ClockMode, 0 - 2
    bool json = false;
    std::optional<std::int64_t> ticks = std::nullopt;  // 0 - kMaxTicks
    bool watch = false;
    bool utc = false;       // a WHEN without a zone is UTC rather than local time
    bool standard = false;  // the standard Mars time too: --standard, or a place given
    std::optional<StandardPlace> place = std::nullopt;  // from --site, or --longitude and --latitude
    bool missions = false;  // every lander's mission clock too; implies the standard time
    std::optional<std::string> file = std::nullopt;  // --file: one WHEN a line from it, "-" standard input
};

// The most ticks a run takes: about 31 years of the clock.
inline constexpr std::int64_t kMaxTicks = 1'000'000'000;

enum class Action {
    Run,
    Help,
    Version,
    SiteList,  // --site list: the known sites
};

struct ParsedArguments {
    Action action = Action::Run;
    DateOptions options;
    std::string text;  // the help, version or site list text
};

// Reads the command line, without the program's name, or says what is wrong with it.
// Never exits and never prints.
// Options are "--name value", "--name=value", "-x value", "-xvalue" and clusters of
// short flags ("-uV"); a value may begin with '-' ("--at -1000"); "--" ends them. A
// long name may be cut to a beginning that no other option shares ("--lon").
Result<ParsedArguments> ParseArguments(const std::vector<std::string_view>& arguments);

// The last of ParseArguments' rules, those that need the computer's clock: why a run of
// `options` cannot be made from `now`, nothing when it can. The clock itself outside the
// calendar (without --at), a tick of --ticks past the largest sol number, the standard
// time outside its era. `usage` when the arguments are at fault rather than the clock.
struct RunRefusal {
    std::string message;
    bool usage = false;
};
std::optional<RunRefusal> CheckRun(const DateOptions& options, std::int64_t now);

Result<int> ParseMode(std::string_view text);

Result<std::int64_t> ParseTicks(std::string_view text);

}  // namespace selvane::date
