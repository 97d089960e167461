#pragma once

#include "DateOptions.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace selvane_date {

using SteadyTime = std::chrono::steady_clock::time_point;

// The deadline of the tick after the one due at `previous`: one period later, so that
// lateness does not add up. When that has passed as well (the process was stopped or
// starved), the first deadline on the same pace that still lies ahead of `now`: the
// missed ticks are dropped, as a window timer drops them, instead of run in a burst.
SteadyTime NextDeadline(SteadyTime previous, std::chrono::milliseconds period, SteadyTime now);

struct WatchResult {
    int status = 0;     // 0, 1 on a failure, 128 + the signal that ended it
    std::string error;  // set when the output or the clock failed
};

// Runs the clock live from `options.at`, or from the computer's clock, which it reads
// again after a suspend, a stop or a setting of the clock, writing to `fd`: on a
// terminal the line is redrawn in place, fitted to the terminal's width; otherwise,
// and with --json always, one line per tick. Ends on SIGINT or SIGTERM, whatever it is doing (a full
// pipe included), when `fd` is closed by its reader, or when the clock reaches the end
// of the last 32-bit sol number.
WatchResult Watch(const DateOptions& options, std::int64_t now, int fd);

}  // namespace selvane_date
