#pragma once

#include "calendar/CalendarRecord.h"

#include <cstdint>

// Timer periods of the clock, in milliseconds.
inline constexpr UINT kEarthSecondMs = 1000;  // regular ticks of the modes of Earth seconds
inline constexpr UINT kFractionMs = 244;      // their short last tick of a sol
inline constexpr UINT kSlowEvenMinuteMs = 1028;
inline constexpr UINT kSlowOddMinuteMs = 1027;  // also from the mode button to the end of its minute

// What each tick adds to the Mars Sol Date: the calendar's rounded decimal steps, not
// the exact ratios (1/88775.244, 0.244/88775.244, 1/86400); the date the window shows
// after a run of ticks depends on these very values.
inline constexpr double kEarthSecondStep = 1.1264e-5;
inline constexpr double kFractionStep = 2.749e-6;
inline constexpr double kSlowSecondStep = 1.1574e-5;

// How far the computer's clock may stand from the count before the clock reads it
// again. Undisturbed, the two differ only by the timer's lateness, a few milliseconds;
// more than this means that the machine slept, the process was stopped or the
// computer's clock was set.
inline constexpr std::int64_t kLargestClockGapMs = 2000;

// The same for the Mars Sol Date, in sols: the rounded steps fall behind the computer's
// clock by 3 seconds a sol in modes 0 and 1 and by half a second in mode 2, which would
// add up to minutes in a window left open for weeks.
inline constexpr double kLargestMarsSolDateGap = kLargestClockGapMs / 1000.0 * kSolsPerEarthSecond;

// The Martian clock: advances the calendar state record by counting, one tick at a
// time, and says which period its timer should run at. The window drives it from
// its timer; tools and tests drive it directly.
//
// Counting gives the smooth seconds, but only the computer's clock knows about a
// suspend or a clock that was set. So the clock also keeps the moment it last read
// and the nominal periods ticked since, and CheckedTick compares their sum with the
// computer's clock, and the Mars Sol Date the tick would show with the computer's.
class CMarsClock : public CCalendarRecord {
public:
    virtual ~CMarsClock() = default;

    // Starts the clock at `t` in `mode` the way the window does: the record computed
    // afresh, no fraction tick pending, and the period of the mode's button.
    void StartClock(int mode, std::int64_t t);

    // The same from the computer's clock, at the millisecond it reads.
    void StartClock(int mode);

    // The record afresh from the computer's clock, as CCalendarRecord's, and the count
    // started from the moment read. While counting, a reading the calendar cannot
    // number (a clock set before 1873) is not taken: the record is computed from the
    // moment the count stands for instead, so that the window never shows a date
    // outside the calendar.
    void ComputeFromClock();

    // What a mode button does to the clock: ComputeFromClock, no fraction tick
    // pending, and the period of the button of m_nMode.
    void ReadClock();

    // One tick of the current mode; a value of m_nMode that is not a mode runs none.
    void Tick();

    // The tick of a clock that follows the computer's: when the computer's clock stands
    // more than kLargestClockGapMs from the moment this tick stands for, or the Mars Sol
    // Date after the tick would stand more than kLargestMarsSolDateGap from the one of
    // the computer's clock, ReadClock instead of the tick. True when it read the clock.
    bool CheckedTick();

    // The same with the computer's clock reading `nowMs`.
    bool CheckedTickAt(std::int64_t nowMs);

    // Whether CheckedTickAt(nowMs) would read the clock rather than tick.
    bool WouldRead(std::int64_t nowMs) const;

    // Whether the next tick changes the sol.
    bool NextTickChangesSol() const;

    // `ticks` checked ticks of a timer that is never late, on a computer's clock that
    // follows the count exactly: what the window shows after that many ticks. Stops
    // before a tick that would carry the sol number past the largest 32-bit number;
    // returns the ticks run. Long stretches between two readings are counted at once
    // rather than tick by tick, with the same result; the timer is restarted only for
    // the period the run ends with.
    std::int64_t RunOnCount(std::int64_t ticks);

    // Milliseconds since 1970 that the count stands for: the moment last read plus the
    // nominal periods ticked since.
    std::int64_t CountedTimeMs() const { return m_nReadingMs + m_nCountedMs; }

    // The whole second, since 1970, that the record was last computed from.
    std::int64_t ReadingTime() const;

    void TickExtendedDay();
    void TickTwentyHours();
    void TickSlowSecond();

    // The change of sol: weeksol, sol number, sol of the month, month and year.
    void AdvanceSol();

    // The period the clock timer runs at since the last restart.
    UINT Period() const { return m_nPeriod; }

protected:
    // Restarts the clock timer with `ms`, counted from the tick or click asking for it.
    void RestartTimer(UINT ms);

    // The period a mode button starts: an Earth second, or for slow seconds the odd
    // minute's period until the minute ends.
    static UINT ButtonPeriod(int mode);

private:
    // The window stops and starts its real timer here.
    virtual void ApplyTimerPeriod(UINT ms) { (void)ms; }

    // The two shapes of a tick, for a mode of Earth seconds and one of slow seconds.
    void TickEarthSeconds(const ClockModeDefinition& mode);
    void TickSlowSeconds(const ClockModeDefinition& mode);
    void FractionTick();
    bool FractionTickDue(const ClockModeDefinition& mode) const;

    // What the next tick adds to the Mars Sol Date.
    double NextStep() const;

    // Runs up to `limit` ticks at once when it can show that none of them would read
    // the clock or change the sol; the ticks run, 0 when it cannot.
    std::int64_t CountAhead(std::int64_t limit);

    // The record at `ms` since 1970 (the whole second it lies in), counted from there.
    void ReadAt(std::int64_t ms);
    void RereadAt(std::int64_t ms);

    UINT m_nPeriod = kEarthSecondMs;
    std::int64_t m_nReadingMs = 0;  // the moment of the last reading
    std::int64_t m_nCountedMs = 0;  // nominal periods ticked since
    bool m_bHasReading = false;
};
