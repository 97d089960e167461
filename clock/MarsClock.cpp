#include "MarsClock.h"

#include "calendar/CalendarTables.h"
#include "platform/FloorDivision.h"
#include "platform/RuntimeClock.h"

namespace {

// The last minute of a sol in modes 0 and 1 ends after 35.244 seconds.
constexpr int kSecondsOfLastMinute = 35;

using selvane::runtime::FloorDiv;

bool IsMode(int mode) { return mode == ModeExtendedDay || mode == ModeTwentyHours || mode == ModeSlowSecond; }

bool InCalendar(std::int64_t ms) { return ReachOfClock(FloorDiv(ms, 1000)) == CalendarReach::Inside; }

}  // namespace

void CMarsClock::StartClock(int mode, std::int64_t t)
{
    m_nMode = mode;
    RereadAt(t * 1000);
}

void CMarsClock::StartClock(int mode)
{
    m_nMode = mode;
    ReadClock();
}

void CMarsClock::ComputeFromClock()
{
    std::int64_t ms = selvane::runtime::CurrentTimeMs();
    if (m_bHasReading && !InCalendar(ms))
        ms = CountedTimeMs();
    ReadAt(ms);
}

void CMarsClock::ReadClock()
{
    ComputeFromClock();
    m_bSolEnd = FALSE;
    RestartTimer(ButtonPeriod(m_nMode));
}

void CMarsClock::ReadAt(std::int64_t ms)
{
    // The whole second shown is the one the moment lies in, while the count goes on
    // from the moment itself: the next tick comes one period after the reading, so
    // it stands for reading + period, whatever fraction of a second was read.
    ComputeFromTime(FloorDiv(ms, 1000));
    m_nReadingMs = ms;
    m_nCountedMs = 0;
    m_bHasReading = true;
}

std::int64_t CMarsClock::ReadingTime() const { return FloorDiv(m_nReadingMs, 1000); }

void CMarsClock::RereadAt(std::int64_t ms)
{
    ReadAt(ms);
    m_bSolEnd = FALSE;
    RestartTimer(ButtonPeriod(m_nMode));
}

bool CMarsClock::CheckedTick()
{
    if (m_bHasReading && IsMode(m_nMode)) {
        const std::int64_t now = selvane::runtime::CurrentTimeMs();
        const std::int64_t gap = now - (CountedTimeMs() + m_nPeriod);
        // A computer's clock outside the calendar is not followed; the count goes on.
        if ((gap > kLargestClockGapMs || gap < -kLargestClockGapMs) && InCalendar(now)) {
            RereadAt(now);
            return true;
        }
    }
    Tick();
    return false;
}

void CMarsClock::RestartTimer(UINT ms)
{
    m_nPeriod = ms;
    ApplyTimerPeriod(ms);
}

void CMarsClock::Tick()
{
    m_nCountedMs += m_nPeriod;
    switch (m_nMode) {
    case ModeExtendedDay:
        TickExtendedDay();
        break;
    case ModeTwentyHours:
        TickTwentyHours();
        break;
    case ModeSlowSecond:
        TickSlowSecond();
        break;
    default:
        break;
    }
}

void CMarsClock::TickExtendedDay() { TickEarthSeconds(24, 60, 39); }

void CMarsClock::TickTwentyHours() { TickEarthSeconds(19, 74, 73); }

void CMarsClock::TickEarthSeconds(int lastHour, int minutesPerHour, int lastMinute)
{
    // A clock read within the last 0.244 s of a sol already stands on the last
    // second with no fraction tick pending; counting on from there would never
    // reach the end of the sol, so its first tick is the fraction tick.
    const bool onLastSecond
        = m_nHours == lastHour && m_nMinutes == lastMinute && m_nSeconds >= kSecondsOfLastMinute;
    if (m_bSolEnd || onLastSecond) {
        FractionTick();
        return;
    }

    m_dMarsSolDate += kEarthSecondStep;
    FormatMarsSolDate();

    ++m_nSeconds;
    if (m_nHours < lastHour) {
        if (m_nSeconds == 60) {
            m_nSeconds = 0;
            if (++m_nMinutes == minutesPerHour) {
                m_nMinutes = 0;
                ++m_nHours;
            }
        }
    } else if (m_nMinutes < lastMinute) {
        if (m_nSeconds == 60) {
            m_nSeconds = 0;
            ++m_nMinutes;
        }
    } else if (m_nSeconds == kSecondsOfLastMinute) {
        m_bSolEnd = TRUE;
        RestartTimer(kFractionMs);
    }
}

void CMarsClock::FractionTick()
{
    if (m_bSolEnd) {
        m_bSolEnd = FALSE;
        RestartTimer(kEarthSecondMs);
    }
    m_dMarsSolDate += kFractionStep;
    AdvanceSol();
    m_nSeconds = 0;
    m_nMinutes = 0;
    m_nHours = 0;
}

void CMarsClock::TickSlowSecond()
{
    m_dMarsSolDate += kSlowSecondStep;
    FormatMarsSolDate();

    if (++m_nSeconds != 60)
        return;
    m_nSeconds = 0;
    ++m_nMinutes;
    // Parity of the new count, before 60 turns back into 0; 60 is even like 0.
    RestartTimer(m_nMinutes % 2 == 0 ? kSlowEvenMinuteMs : kSlowOddMinuteMs);
    if (m_nMinutes != 60)
        return;
    m_nMinutes = 0;
    if (++m_nHours != 24)
        return;
    m_nHours = 0;
    AdvanceSol();
}

void CMarsClock::AdvanceSol()
{
    if (++m_nWeeksol == kSolsPerWeek)
        m_nWeeksol = 0;
    m_strWeeksol = g_weeksolNames[m_nWeeksol];

    // Wraps instead of overflowing at the end of the 32-bit range.
    m_nSolNumber = static_cast<int>(static_cast<unsigned>(m_nSolNumber) + 1U);
    m_strMarsSolDate.Format("Mars Sol Date: %d", m_nSolNumber);

    if (++m_nSol > g_monthLengths[m_nMonth - 1]) {
        m_nSol = 1;
        if (++m_nMonth == kMonthsPerYear + 1) {
            m_nMonth = 1;
            ++m_nYear;
            SetYearMonthLengths(m_nYear);
        }
        m_strMonth = g_monthNames[m_nMonth - 1];
    }
}
