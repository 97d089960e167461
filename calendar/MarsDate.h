#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Conversion of the computer's clock into the Mars Sol Date, the Martian date and
// the time of sol. Pure functions: no tables are written and no clock is read.

// The three ways of dividing a sol; also the positions of the mode buttons.
enum ClockMode : int {
    ModeExtendedDay = 0,  // 24 hours of 60 minutes, then a short hour 24
    ModeTwentyHours = 1,  // 19 hours of 74 minutes, then a short hour 19
    ModeSlowSecond = 2,   // 24 hours of 60 minutes of 86400ths of a sol
};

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
