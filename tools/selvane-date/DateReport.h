#pragma once

#include "DateOptions.h"
#include "clock/MarsClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace selvane_date {

// How a --ticks run ended.
struct TickRun {
    std::int64_t ticks = 0;
    bool solEnd = false;  // a fraction tick is pending
    UINT periodMs = 0;    // the clock timer's period after the last tick
};

// Starts `clock` at `t` in `mode` as the window starts it and runs `ticks` ticks.
TickRun RunTicks(CMarsClock& clock, int mode, std::int64_t t, std::int64_t ticks);

// "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52", with the Mars Sol Date
// text as it stands, which reads "Mars Sol Date: 44228" for one tick after a change of sol.
std::string FormatLine(const CCalendarRecord& record);

// One JSON object on one line, without a line end. `t` is the clock value the record
// was computed from.
std::string FormatJson(const CCalendarRecord& record, std::int64_t t, const std::optional<TickRun>& run = {});

// What the command prints for `options` (without --watch) when the computer's clock
// reads `now`, line end included.
std::string Report(const DateOptions& options, std::int64_t now);

}  // namespace selvane_date
