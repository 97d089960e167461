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
    int status = 0;
    std::string error;  // set when the output failed other than by being closed
};

// Runs the clock live from `options.at`, or `now`, writing to `fd`: the line redrawn in
// place on a terminal, one line per tick otherwise. Ends on SIGINT or SIGTERM, or when
// `fd` is closed by its reader.
WatchResult Watch(const DateOptions& options, std::int64_t now, int fd);

}  // namespace selvane_date
