#pragma once

#include <string_view>

// The clock modes, each defined once: how it divides the sol, how the clock counts
// through it, and the name the command knows it by. The conversion from the computer's
// clock, the clock's ticks, the window's buttons and selvane-date all read this table.

// The three ways of dividing a sol; also the positions of the mode buttons.
enum ClockMode : int {
    ModeExtendedDay = 0,  // 24 hours of 60 minutes, then a short hour 24
    ModeTwentyHours = 1,  // 19 hours of 74 minutes, then a short hour 19
    ModeSlowSecond = 2,   // 24 hours of 60 minutes of 86400ths of a sol
};

// What a mode's second is.
enum class ClockSecond {
    // An Earth second: the sol ends with a short last hour whose last minute ends
    // after 35.244 seconds, the last 0.244 of them one short tick.
    Earth,
    // A slow second, 1/86400 of a sol: the sol is whole hours, with no short tick.
    Slow,
};

struct ClockModeDefinition {
    ClockMode mode;
    std::string_view name;  // selvane-date's --mode name
    ClockSecond second;
    // The sol's length in hours of this mode, as the conversion multiplies by it; for
    // Earth seconds the calendar's rounded decimal, not the exact ratio.
    double hoursPerSol;
    // The first hour that is not a regular one: the short last hour for Earth seconds,
    // the hours of the sol for slow seconds.
    int lastHour;
    int minutesPerHour;  // of a regular hour; a minute always has 60 seconds
    int lastMinute;      // the last minute of the short last hour; Earth seconds only
};

// In the order of their values; MarsDate.cpp checks as it compiles that each row adds
// up to one sol.
inline constexpr ClockModeDefinition kClockModes[] = {
    {ModeExtendedDay, "extended-day", ClockSecond::Earth, 24.65979, 24, 60, 39},
    {ModeTwentyHours, "twenty-hours", ClockSecond::Earth, 19.99442432, 19, 74, 73},
    {ModeSlowSecond, "slow-second", ClockSecond::Slow, 24, 24, 60, 0},
};

// The definition of `mode`, or null for a value that is not a mode.
constexpr const ClockModeDefinition* FindClockMode(int mode)
{
    for (const ClockModeDefinition& definition : kClockModes) {
        if (definition.mode == mode)
            return &definition;
    }
    return nullptr;
}

// The Earth seconds of the last minute of a sol that are whole ticks; 0.244 follows.
inline constexpr int kSecondsOfLastMinute = 35;
