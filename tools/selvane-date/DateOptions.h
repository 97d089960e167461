#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace selvane_date {

struct DateOptions {
    std::optional<std::int64_t> at = std::nullopt;  // seconds since 1970, UTC; now when empty
    int mode = 0;                                   // ClockMode, 0 - 2
    bool json = false;
    std::optional<std::int64_t> ticks = std::nullopt;  // 0 - kMaxTicks
    bool watch = false;
};

// More ticks than this would keep the command busy for minutes.
inline constexpr std::int64_t kMaxTicks = 1'000'000'000;

enum class Action {
    Run,
    Help,
    Version,
    Error,
};

struct ParsedArguments {
    Action action = Action::Error;
    DateOptions options;
    std::string text;  // the help or version text, or what is wrong with the arguments
};

// Reads the command line, program name first. Never exits and never prints.
ParsedArguments ParseArguments(const QStringList& arguments);

// A value of one option, or the reason it cannot be one.
template <typename T> struct ParsedValue {
    std::optional<T> value;
    std::string error;
};

// Unix seconds (optionally after '@', negative allowed) or an ISO 8601 date-time with a
// zone; fractions of a second are dropped toward the past. Refuses times outside the
// calendar's first to last 32-bit sol.
ParsedValue<std::int64_t> ParseWhen(std::string_view text);

ParsedValue<int> ParseMode(std::string_view text);

ParsedValue<std::int64_t> ParseTicks(std::string_view text);

// Why `t` has no date in the calendar; empty when it has one.
std::string OutOfCalendar(std::int64_t t);

}  // namespace selvane_date
