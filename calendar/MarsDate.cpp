#include "MarsDate.h"

#include "CalendarTables.h"
#include "base/FloorDivision.h"
#include "base/Gregorian.h"
#include "base/Quoting.h"
#include "platform/Translation.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

using selvane::base::FloorDiv;
using selvane::base::FloorMod;

// The window's catalogue lists the calendar's messages under this context. Each message
// has two notes for its translators: "//:" for the window's catalogue (lupdate),
// "Translators:" for selvane-date's (xgettext).
constexpr const char* kContext = "Calendar";

std::string Tr(const char* message, std::initializer_list<std::string_view> arguments)
{
    return selvane::base::Filled(selvane::runtime::Translated(kContext, message), arguments);
}

// Every row adds up to one sol: 88775.244 Earth seconds, or 86400 slow ones.
constexpr bool AddsUpToASol(const ClockModeDefinition& d)
{
    const int hourSeconds = d.minutesPerHour * 60;
    if (d.second == ClockSecond::Slow)
        return d.lastHour * hourSeconds == 86400 && d.hoursPerSol == d.lastHour;
    const double hours = 88775.244 / hourSeconds;
    return d.lastHour * hourSeconds + d.lastMinute * 60 + kSecondsOfLastMinute == 88775
        && d.lastMinute < d.minutesPerHour && d.hoursPerSol - hours < 1e-6 && hours - d.hoursPerSol < 1e-6;
}

constexpr bool AllAddUp()
{
    int position = 0;
    for (const ClockModeDefinition& definition : kClockModes) {
        // The modes are the positions of the radio buttons, in order.
        if (definition.mode != position++ || !AddsUpToASol(definition))
            return false;
    }
    return true;
}

static_assert(AllAddUp(), "a clock mode that does not divide one sol");

}  // namespace

double MarsSolDateAt(std::int64_t t)
{
    // The division by 86400 is a multiplication by this stored constant, subtracted.
    const double julianDay = 2440588 - static_cast<double>(t) * (-1.1574074074074073e-05);
    return (julianDay - 2405522) * 0.973244297700832 - 0.5;
}

double MarsSolDateAtMs(std::int64_t ms)
{
    return MarsSolDateAt(FloorDiv(ms, 1000))
        + static_cast<double>(FloorMod(ms, 1000)) / 1000 * kSolsPerEarthSecond;
}

int SolNumberOf(double marsSolDate)
{
    if (std::isnan(marsSolDate))
        return 0;
    if (marsSolDate >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (marsSolDate <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(marsSolDate);
}

MarsDate MarsDateOfSol(int solNumber)
{
    const std::int64_t cycle = FloorDiv(solNumber, kSolsPerCycle);
    const int d = static_cast<int>(solNumber - kSolsPerCycle * cycle);
    const int firstYear = static_cast<int>(cycle * kYearsPerCycle);

    MarsDate date;
    date.weeksol = static_cast<int>(FloorMod(std::int64_t{solNumber} - 1, kSolsPerWeek));
    if (d == 0) {
        date.year = firstYear;
        date.month = kMonthsPerYear;
        date.sol = MonthLength(date.year, kMonthsPerYear);
        return date;
    }

    // Add whole years while the sol lies beyond them, then whole months.
    int year = firstYear + 1;
    int s = d;
    while (s > YearLength(year)) {
        s -= YearLength(year);
        ++year;
    }
    int month = 1;
    while (s > MonthLength(year, month)) {
        s -= MonthLength(year, month);
        ++month;
    }
    date.year = year;
    date.month = month;
    date.sol = s;
    return date;
}

std::optional<TimeOfSol> TimeOfSolAt(double marsSolDate, int solNumber, int mode)
{
    double f = marsSolDate - solNumber;
    // A sol number saturated at an end of its range leaves no fraction of a sol, and
    // converting what is left to int would overflow: such a sol is shown at its start.
    if (!(f > -1 && f < 1))
        f = 0;
    const ClockModeDefinition* definition = FindClockMode(mode);
    if (definition == nullptr)
        return std::nullopt;
    // A minute in hours is the calendar's stored constant, which 1/M rounds to.
    static_assert(1.0 / 60 == 0.016666666666666666 && 1.0 / 74 == 0.013513513513513514);
    const int minutesPerHour = definition->minutesPerHour;
    const double minuteInHours = 1.0 / minutesPerHour;
    const double x = f * definition->hoursPerSol;
    TimeOfSol time;
    time.hours = static_cast<int>(x);
    time.minutes = static_cast<int>((x - time.hours) * minutesPerHour);
    time.seconds
        = static_cast<int>(((x - time.hours) - time.minutes * minuteInHours) * (minutesPerHour * 60));
    return time;
}

namespace {

// The smallest clock value whose Mars Sol Date is at least `sol`, searched because the
// conversion is not exactly invertible in floating point.
std::int64_t FirstClockReaching(double sol)
{
    std::int64_t lo = -(std::int64_t{1} << 50);
    std::int64_t hi = std::int64_t{1} << 50;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (MarsSolDateAt(mid) >= sol)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

}  // namespace

std::int64_t FirstRepresentableClock()
{
    static const std::int64_t first = FirstClockReaching(1.0);
    return first;
}

std::int64_t LastRepresentableClock()
{
    static const std::int64_t last = FirstClockReaching(static_cast<double>(INT_MAX) + 1.0) - 1;
    return last;
}

CalendarReach ReachOfClock(std::int64_t t)
{
    if (t < FirstRepresentableClock())
        return CalendarReach::BeforeFirstSol;
    if (t > LastRepresentableClock())
        return CalendarReach::BeyondLastSol;
    return CalendarReach::Inside;
}

std::string UtcText(std::int64_t t)
{
    // Years far beyond the four digits that the standard calendar types reach.
    const std::int64_t days = FloorDiv(t, 86400);
    const std::int64_t second = t - days * 86400;
    const selvane::base::CivilDate date = selvane::base::CivilFromDays(days);

    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02lld:%02lld:%02lld UTC",
        static_cast<long long>(date.year), date.month, date.day, static_cast<long long>(second / 3600),
        static_cast<long long>(second / 60 % 60), static_cast<long long>(second % 60));
    return text;
}

std::string MomentText(std::int64_t t) { return UtcText(t) + " (@" + std::to_string(t) + ")"; }

selvane::base::Status CheckInsideCalendar(std::int64_t t)
{
    using selvane::base::Failure;
    switch (ReachOfClock(t)) {
    case CalendarReach::Inside:
        return {};
    case CalendarReach::BeforeFirstSol:
        //: %1 is the calendar's first moment, "1873-12-30 12:59:23 UTC (@-3029569237)".
        // Translators: %1 is the calendar's first moment, "1873-12-30 12:59:23 UTC
        // (@-3029569237)". The line follows "... is " or "..., which is ".
        return Failure{Tr(TRANSLATABLE("Calendar", "before the calendar's first sol, %1"),
            {MomentText(FirstRepresentableClock())})};
    case CalendarReach::BeyondLastSol:
        //: %1 is the calendar's last moment, "6043122-05-14 08:26:37 UTC (@190640355179197)".
        // Translators: %1 is the calendar's last moment, "6043122-05-14 08:26:37 UTC
        // (@190640355179197)". The line follows "... is " or "..., which is ".
        return Failure{Tr(TRANSLATABLE("Calendar", "beyond the last sol the calendar numbers, %1"),
            {MomentText(LastRepresentableClock())})};
    }
    return {};
}

selvane::base::Status CheckClockInsideCalendar(std::int64_t t)
{
    const selvane::base::Status inside = CheckInsideCalendar(t);
    if (inside)
        return {};
    //: %1 is the clock's moment, "1860-01-01 00:00:00 UTC (@-3471292800)"; %2 is one of
    //: the two lines below.
    // Translators: %1 is the clock's moment, "1860-01-01 00:00:00 UTC (@-3471292800)";
    // %2 is "before the calendar's first sol, ..." or "beyond the last sol the calendar
    // numbers, ...", translated above.
    std::string line = Tr(TRANSLATABLE("Calendar", "the computer's clock reads %1, which is %2"),
        {MomentText(t), inside.Error()});
    return selvane::base::Failure{std::move(line)};
}
