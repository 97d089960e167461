#pragma once

#include "DateOptions.h"
#include "Json.h"
#include "LineParts.h"
#include "clock/MarsClock.h"

#include <cstdint>
#include <optional>
#include <string>

namespace selvane::date {

// How a --ticks run ended.
struct TickRun {
    std::int64_t ticks = 0;
    bool solEnd = false;  // a fraction tick is pending
    UINT periodMs = 0;    // the clock timer's period after the last tick
};

// Starts `clock` at `t` in `mode` as the window starts it and runs `ticks` ticks as
// its timer would (CMarsClock::RunOnCount), fewer when a tick would carry the sol
// number past the largest 32-bit number.
TickRun RunTicks(CMarsClock& clock, int mode, std::int64_t t, std::int64_t ticks);

// Whether the run of `options` can be made from `now`, or why not: every tick of it
// without carrying the sol number past the largest 32-bit number.
Status CheckTicks(const DateOptions& options, std::int64_t now);

// Whether the standard time that `options` ask for can be given at `now`, or why not: a
// moment outside the era its equations are fitted to. Passes when it is not asked for.
Status CheckStandardTime(const DateOptions& options, std::int64_t now);

// "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52", with the Mars Sol Date
// text as it stands, which reads "Mars Sol Date: 44228" for one tick after a change of sol.
// On a narrow terminal the Mars Sol Date goes first, then the weeksol, then the date.
LineParts DateLineParts(const CCalendarRecord& record);
std::string FormatLine(const CCalendarRecord& record);

// The command's JSON object, with the calendar's members. `t` is the clock value the
// record was computed from.
JsonObject CalendarJson(
    const CCalendarRecord& record, std::int64_t t, const std::optional<TickRun>& run = {});

// For a moment before the calendar's first sol, which only the standard time reaches:
// "Selvane's calendar begins later (1873-12-30 12:59:23 UTC) (@-3600000000)" in
// place of the line, and the JSON object with null for each of the calendar's fields.
std::string BeforeCalendarLine(std::int64_t t);
JsonObject BeforeCalendarJson(std::int64_t t, int mode);

// What the command prints for `options` (without --watch) when the computer's clock
// reads `now`, line end included: the line followed by the Unix seconds it was made
// from, then the standard time's lines when asked for; or the JSON object, with the
// standard time's "standard" and "site" objects when asked for. Before the first sol
// (with the standard time only) the calendar's part is BeforeCalendarLine/Json.
std::string Report(const DateOptions& options, std::int64_t now, DegreeStyle style = CurrentDegreeStyle());

}  // namespace selvane::date
