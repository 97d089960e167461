#pragma once

#include "ClockModes.h"
#include "base/Result.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Conversion of the computer's clock into the Mars Sol Date, the Martian date and
// the time of sol. Pure functions: no tables are written and no clock is read.

struct TimeOfSol {
    int hours = 0;    // 0 - 24
    int minutes = 0;  // 0 - 73
    int seconds = 0;  // 0 - 59
    friend bool operator==(const TimeOfSol&, const TimeOfSol&) = default;
};

struct MarsDate {
    int year = 0;     // counted from 1
    int month = 0;    // 1 - 12
    int sol = 0;      // sol of the month, 1 - 56
    int weeksol = 0;  // 0 - 6
    friend bool operator==(const MarsDate&, const MarsDate&) = default;
};

// Sols since the calendar's origin at `t` whole seconds since 1970-01-01 00:00:00 UTC.
double MarsSolDateAt(std::int64_t t);

// Sols in one Earth second: the calendar's sols per Earth day, over 86400.
inline constexpr double kSolsPerEarthSecond = 0.973244297700832 / 86400;

// The same at `ms` milliseconds since 1970: MarsSolDateAt of the whole second, and the
// milliseconds past it at the same rate.
double MarsSolDateAtMs(std::int64_t ms);

// The whole part of a Mars Sol Date, truncated toward zero; saturates at the ends of
// the 32-bit range (and gives 0 for NaN) instead of overflowing.
int SolNumberOf(double marsSolDate);

// The date of sol `solNumber`. A sol number that is a whole multiple of the cycle is
// the last sol of the last year of the cycle before it, as the running clock numbers it.
MarsDate MarsDateOfSol(int solNumber);

// The time of sol for `mode`; nothing for a value that is not a mode. A sol number
// saturated by SolNumberOf gives the start of its sol.
std::optional<TimeOfSol> TimeOfSolAt(double marsSolDate, int solNumber, int mode);

// The first and last clock values whose sol number is between 1 and the largest
// 32-bit number.
std::int64_t FirstRepresentableClock();
std::int64_t LastRepresentableClock();

// Where a clock value lies against the sols the calendar numbers, 1 to the largest
// 32-bit number. Outside them the date and the time of sol mean nothing.
enum class CalendarReach {
    Inside,
    BeforeFirstSol,  // before 1873
    BeyondLastSol,
};

CalendarReach ReachOfClock(std::int64_t t);

// A clock value as "1998-05-31 15:01:37 UTC", on the proleptic Gregorian calendar.
std::string UtcText(std::int64_t t);

// A clock value as people and scripts read it: "1850-01-01 00:00:00 UTC (@-3786825600)".
std::string MomentText(std::int64_t t);

// Whether the calendar has a date for `t`, or why not, to follow "is" or "which is":
// "before the calendar's first sol, 1873-12-30 12:59:23 UTC (@-3029569237)".
selvane::base::Status CheckInsideCalendar(std::int64_t t);

// Whether a program can run on the computer's clock reading `t`, or the line of one that
// will not: "the computer's clock reads MOMENT, which is " and CheckInsideCalendar's.
selvane::base::Status CheckClockInsideCalendar(std::int64_t t);
// Both lines are in the user's language, through runtime::Translated.
