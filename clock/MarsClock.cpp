#include "MarsClock.h"

#include "base/FloorDivision.h"
#include "calendar/CalendarTables.h"
#include "platform/RuntimeClock.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using selvane::base::FloorDiv;

bool IsMode(int mode) { return FindClockMode(mode) != nullptr; }

const ClockModeDefinition& Definition(ClockMode mode) { return *FindClockMode(mode); }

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

bool CMarsClock::CheckedTick() { return CheckedTickAt(selvane::runtime::CurrentTimeMs()); }

bool CMarsClock::CheckedTickAt(std::int64_t nowMs)
{
    if (WouldRead(nowMs)) {
        RereadAt(nowMs);
        return true;
    }
    Tick();
    return false;
}

bool CMarsClock::WouldRead(std::int64_t nowMs) const
{
    // A computer's clock outside the calendar is not followed; the count goes on.
    if (!m_bHasReading || !IsMode(m_nMode) || !InCalendar(nowMs))
        return false;
    const std::int64_t gap = nowMs - (CountedTimeMs() + m_nPeriod);
    if (gap > kLargestClockGapMs || gap < -kLargestClockGapMs)
        return true;
    return std::fabs(m_dMarsSolDate + NextStep() - MarsSolDateAtMs(nowMs)) > kLargestMarsSolDateGap;
}

UINT CMarsClock::ButtonPeriod(int mode)
{
    const ClockModeDefinition* definition = FindClockMode(mode);
    return definition != nullptr && definition->second == ClockSecond::Slow ? kSlowOddMinuteMs
                                                                            : kEarthSecondMs;
}

bool CMarsClock::NextTickChangesSol() const
{
    const ClockModeDefinition* mode = FindClockMode(m_nMode);
    if (mode == nullptr)
        return false;
    if (mode->second == ClockSecond::Earth)
        return FractionTickDue(*mode);
    return m_nHours == mode->lastHour - 1 && m_nMinutes == mode->minutesPerHour - 1 && m_nSeconds == 59;
}

double CMarsClock::NextStep() const
{
    const ClockModeDefinition* mode = FindClockMode(m_nMode);
    if (mode == nullptr)
        return 0;
    if (mode->second == ClockSecond::Slow)
        return kSlowSecondStep;
    return NextTickChangesSol() ? kFractionStep : kEarthSecondStep;
}

void CMarsClock::RestartTimer(UINT ms)
{
    m_nPeriod = ms;
    ApplyTimerPeriod(ms);
}

void CMarsClock::Tick()
{
    m_nCountedMs += m_nPeriod;
    const ClockModeDefinition* mode = FindClockMode(m_nMode);
    if (mode == nullptr)
        return;
    if (mode->second == ClockSecond::Earth)
        TickEarthSeconds(*mode);
    else
        TickSlowSeconds(*mode);
}

void CMarsClock::TickExtendedDay() { TickEarthSeconds(Definition(ModeExtendedDay)); }

void CMarsClock::TickTwentyHours() { TickEarthSeconds(Definition(ModeTwentyHours)); }

void CMarsClock::TickSlowSecond() { TickSlowSeconds(Definition(ModeSlowSecond)); }

void CMarsClock::TickEarthSeconds(const ClockModeDefinition& mode)
{
    if (FractionTickDue(mode)) {
        FractionTick();
        return;
    }

    m_dMarsSolDate += kEarthSecondStep;
    FormatMarsSolDate();

    ++m_nSeconds;
    if (m_nHours < mode.lastHour) {
        if (m_nSeconds == 60) {
            m_nSeconds = 0;
            if (++m_nMinutes == mode.minutesPerHour) {
                m_nMinutes = 0;
                ++m_nHours;
            }
        }
    } else if (m_nMinutes < mode.lastMinute) {
        if (m_nSeconds == 60) {
            m_nSeconds = 0;
            ++m_nMinutes;
        }
    } else if (m_nSeconds == kSecondsOfLastMinute) {
        m_bSolEnd = TRUE;
        RestartTimer(kFractionMs);
    }
}

bool CMarsClock::FractionTickDue(const ClockModeDefinition& mode) const
{
    // A clock read within the last 0.244 s of a sol already stands on the last
    // second with no fraction tick pending; counting on from there would never
    // reach the end of the sol, so its first tick is the fraction tick.
    const bool onLastSecond
        = m_nHours == mode.lastHour && m_nMinutes == mode.lastMinute && m_nSeconds >= kSecondsOfLastMinute;
    return m_bSolEnd || onLastSecond;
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

void CMarsClock::TickSlowSeconds(const ClockModeDefinition& mode)
{
    m_dMarsSolDate += kSlowSecondStep;
    FormatMarsSolDate();

    if (++m_nSeconds != 60)
        return;
    m_nSeconds = 0;
    ++m_nMinutes;
    // Parity of the new count, before 60 turns back into 0; 60 is even like 0.
    RestartTimer(m_nMinutes % 2 == 0 ? kSlowEvenMinuteMs : kSlowOddMinuteMs);
    if (m_nMinutes != mode.minutesPerHour)
        return;
    m_nMinutes = 0;
    if (++m_nHours != mode.lastHour)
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

    // The length from the record's own year: the table holds the year last set, which
    // another record may have set.
    if (++m_nSol > MonthLength(m_nYear, m_nMonth)) {
        m_nSol = 1;
        if (++m_nMonth == kMonthsPerYear + 1) {
            m_nMonth = 1;
            ++m_nYear;
            SetYearMonthLengths(m_nYear);
        }
        m_strMonth = g_monthNames[m_nMonth - 1];
    }
}

std::int64_t CMarsClock::RunOnCount(std::int64_t ticks)
{
    std::int64_t run = 0;
    while (run < ticks) {
        const std::int64_t now = CountedTimeMs() + m_nPeriod;
        const bool reads = WouldRead(now);
        if (!reads && m_nSolNumber == INT_MAX && NextTickChangesSol())
            break;
        if (!reads) {
            if (const std::int64_t counted = CountAhead(ticks - run); counted > 0) {
                run += counted;
                continue;
            }
        }
        CheckedTickAt(now);
        ++run;
    }
    return run;
}

namespace {

// Below this many ticks a run goes tick by tick: counting ahead costs more.
constexpr std::int64_t kWorthCountingAhead = 32;
constexpr std::int64_t kWorthCountingInALine = 4;

// The spacing of the doubles around `value`, for a finite nonzero value.
double UlpOf(double value) { return std::ldexp(1.0, std::ilogb(value) - 52); }

// A bound on how far MarsSolDateAtMs(ms) may stand from its formula worked exactly:
// three roundings of the Julian day and two of the result, by half a spacing each.
double MarsSolDateErrorAt(std::int64_t ms, double marsSolDate)
{
    const double julianDay = 2440588 + static_cast<double>(ms) / 86'400'000;
    return 2 * (UlpOf(julianDay) + UlpOf(marsSolDate));
}

// The count of even numbers in [first, first + n), for first >= 0.
std::int64_t EvensFrom(std::int64_t first, std::int64_t n) { return (first + n + 1) / 2 - (first + 1) / 2; }

// The mode-2 period of the minute `minute` of the sol counts from its start.
std::int64_t SlowMinutePeriod(std::int64_t minute)
{
    return minute % 2 == 0 ? kSlowEvenMinuteMs : kSlowOddMinuteMs;
}

}  // namespace

std::int64_t CMarsClock::CountAhead(std::int64_t limit)
{
    // Between two readings, the ticks of a sol's plain stretch (no change of sol, no
    // fraction tick) change the record in a way that can be written down at once. The
    // run stops short of every tick that CheckedTickAt would turn into a reading, where
    // the Mars Sol Date stands too far from the computer's clock's.
    const ClockModeDefinition* mode = FindClockMode(m_nMode);
    if (mode == nullptr)
        return 0;
    const bool slow = mode->second == ClockSecond::Slow;
    const int minutesPerHour = mode->minutesPerHour;
    const int lastHour = mode->lastHour;
    const int lastMinute = mode->lastMinute;
    if (!m_bHasReading || m_bSolEnd || m_nSeconds < 0 || m_nSeconds > 59 || m_nMinutes < 0 || m_nHours < 0)
        return 0;
    // The position of the record in its sol, in ticks, and the last tick of the stretch.
    std::int64_t position = 0;
    std::int64_t last = 0;
    const std::int64_t hourTicks = std::int64_t{minutesPerHour} * 60;
    if (slow) {
        if (m_nMinutes >= minutesPerHour || m_nHours >= lastHour)
            return 0;
        position = m_nHours * hourTicks + std::int64_t{m_nMinutes} * 60 + m_nSeconds;
        last = lastHour * hourTicks - 1;  // 23:59:59, whose tick changes the sol
    } else {
        const bool lastHourOk = m_nHours == lastHour
            && (m_nMinutes < lastMinute
                || (m_nMinutes == lastMinute && m_nSeconds < kSecondsOfLastMinute - 1));
        if (!(m_nHours < lastHour && m_nMinutes < minutesPerHour) && !lastHourOk)
            return 0;
        position = m_nHours * hourTicks + std::int64_t{m_nMinutes} * 60 + m_nSeconds;
        // The tick onto the last second starts the fraction tick's period.
        last = lastHour * hourTicks + std::int64_t{lastMinute} * 60 + kSecondsOfLastMinute - 1;
    }
    std::int64_t ticks = std::min(limit, last - position);
    if (ticks < kWorthCountingInALine)
        return 0;

    // Within one binade every double is a whole number of its spacing, so each addition
    // of the step adds the same rounded amount: `ticks` additions add `ticks` times it,
    // exactly, as long as the sum stays below the binade's top.
    const double start = m_dMarsSolDate;
    if (!std::isfinite(start) || start <= 0)
        return 0;
    const double step = slow ? kSlowSecondStep : kEarthSecondStep;
    const double ulp = UlpOf(start);
    const double rounded = (start + step) - start;
    if (2 * std::fabs(step - rounded) == ulp)
        return 0;  // a tie, which rounds to even: the amount would alternate
    const double top = std::ldexp(1.0, std::ilogb(start) + 1);
    ticks = std::min(ticks, static_cast<std::int64_t>((top - start - ulp) / rounded) - 1);
    if (ticks < kWorthCountingInALine)
        return 0;

    // The periods that `count` ticks add to the count: the current one to the end of the
    // minute, and in mode 2 each later minute's by its parity.
    const std::int64_t minute = position / 60;
    const std::int64_t leftInMinute = 60 - position % 60;
    const auto elapsed = [&](std::int64_t count) {
        if (!slow)
            return count * m_nPeriod;
        const std::int64_t inThisMinute = std::min(count, leftInMinute);
        const std::int64_t later = count - inThisMinute;
        const std::int64_t whole = later / 60;
        return inThisMinute * m_nPeriod + 60 * (whole * kSlowOddMinuteMs + EvensFrom(minute + 1, whole))
            + later % 60 * SlowMinutePeriod(minute + 1 + whole);
    };
    const std::int64_t nowMs = CountedTimeMs();
    const double distance = start - MarsSolDateAtMs(nowMs);
    const double error = MarsSolDateErrorAt(nowMs, start)
        + MarsSolDateErrorAt(nowMs + ticks * kSlowEvenMinuteMs, start + static_cast<double>(ticks) * step);

    // Far from a reading, a bound: the distance after i ticks is the one now, plus i
    // times the difference between the rounded step and the sols of the mean period,
    // plus for mode 2 the swing of its periods around their mean (the rest of this
    // minute, then at most one minute of half milliseconds), plus the formula's own
    // rounding at both ends.
    const double meanPeriodMs = slow ? (kSlowEvenMinuteMs + kSlowOddMinuteMs) / 2.0 : m_nPeriod;
    const double perMs = kSolsPerEarthSecond / 1000;
    const double drift = std::fabs(rounded - meanPeriodMs * perMs) * 1.001 + 1e-20;
    const double swing = slow ? (60 * std::fabs(m_nPeriod - meanPeriodMs) + 30) * perMs * 1.001 : 0;
    const double room = kLargestMarsSolDateGap - std::fabs(distance) - swing - error;
    std::int64_t count = room > 0 ? std::min(ticks, static_cast<std::int64_t>(room / drift)) : 0;
    if (count < kWorthCountingAhead) {
        // Near a reading: over ticks of one period the distance moves in a straight
        // line, so they stay within the bound if both ends do. The longest such run,
        // by halves: the ticks to the end of the minute in mode 2, all in modes 0 and 1.
        const auto endsWithin = [&](std::int64_t n) {
            const double end = start + static_cast<double>(n) * rounded - MarsSolDateAtMs(nowMs + elapsed(n));
            return std::max(std::fabs(distance), std::fabs(end)) + error <= kLargestMarsSolDateGap;
        };
        const std::int64_t straight = slow ? std::min(ticks, leftInMinute) : ticks;
        std::int64_t within = 0;
        std::int64_t beyond = straight + 1;
        while (beyond - within > 1) {
            const std::int64_t middle = within + (beyond - within) / 2;
            (endsWithin(middle) ? within : beyond) = middle;
        }
        // The last few, where the formula's rounding leaves the bound in doubt, as
        // CheckedTickAt itself weighs them: the very same doubles.
        const auto reads = [&](std::int64_t n) {
            const double shown = start + static_cast<double>(n) * rounded;
            return std::fabs(shown - MarsSolDateAtMs(nowMs + elapsed(n))) > kLargestMarsSolDateGap;
        };
        while (within < straight && !reads(within + 1))
            ++within;
        count = within;
        if (count < kWorthCountingInALine)
            return 0;
    }
    ticks = count;

    const std::int64_t elapsedMs = elapsed(ticks);
    if (slow && ticks >= leftInMinute)
        RestartTimer(static_cast<UINT>(SlowMinutePeriod((position + ticks) / 60)));
    m_nCountedMs += elapsedMs;
    m_dMarsSolDate = start + static_cast<double>(ticks) * rounded;
    FormatMarsSolDate();
    const std::int64_t reached = position + ticks;
    if (slow) {
        m_nHours = static_cast<int>(reached / hourTicks);
        m_nMinutes = static_cast<int>(reached % hourTicks / 60);
    } else {
        m_nHours = static_cast<int>(std::min<std::int64_t>(reached / hourTicks, lastHour));
        m_nMinutes = static_cast<int>((reached - m_nHours * hourTicks) / 60);
    }
    m_nSeconds = static_cast<int>(reached % 60);
    return ticks;
}
