#include "StandardTime.h"

#include "Angles.h"
#include "base/Gregorian.h"
#include "platform/Translation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace selvane::standardtime {
namespace {

using base::DaysFromCivil;

constexpr double kUnixEpochJulianDate = 2440587.5;

// x reduced to [0, period); floor-based so that negative angles and times land in range
// too, and a rounding up to the period itself is folded back to 0.
double Reduce(double x, double period)
{
    const double r = x - period * std::floor(x / period);
    return r >= period || r < 0 ? 0 : r;
}

// The page's equations count longitude westward and this library east; this one
// reflection turns either into the other, and is the only place where they meet.
double FlipLongitude(double longitude) { return Reduce(-longitude, 360); }

struct LeapStep {
    int year;
    int month;        // the step takes effect at 00:00:00 UTC on the 1st of this month
    int taiMinusUtc;  // seconds, from then on
};

// TAI - UTC from IERS Bulletin C. To extend it, append the new step announced in
// Bulletin C, e.g. {2027, 1, 38}; nothing else changes.
constexpr LeapStep kLeapSteps[] = {
    {1972, 1, 10},
    {1972, 7, 11},
    {1973, 1, 12},
    {1974, 1, 13},
    {1975, 1, 14},
    {1976, 1, 15},
    {1977, 1, 16},
    {1978, 1, 17},
    {1979, 1, 18},
    {1980, 1, 19},
    {1981, 7, 20},
    {1982, 7, 21},
    {1983, 7, 22},
    {1985, 7, 23},
    {1988, 1, 24},
    {1990, 1, 25},
    {1991, 1, 26},
    {1992, 7, 27},
    {1993, 7, 28},
    {1994, 7, 29},
    {1996, 1, 30},
    {1997, 7, 31},
    {1999, 1, 32},
    {2006, 1, 33},
    {2009, 1, 34},
    {2012, 7, 35},
    {2015, 7, 36},
    {2017, 1, 37},
};
constexpr std::size_t kLeapStepCount = std::size(kLeapSteps);

constexpr std::array<double, kLeapStepCount> LeapStepStarts()
{
    std::array<double, kLeapStepCount> starts{};
    for (std::size_t i = 0; i < kLeapStepCount; ++i) {
        const LeapStep& step = kLeapSteps[i];
        starts[i] = static_cast<double>(DaysFromCivil(step.year, step.month, 1) * 86400);
    }
    return starts;
}
constexpr std::array<double, kLeapStepCount> kLeapStepStarts = LeapStepStarts();
static_assert(kLeapStepStarts.front() == 63072000, "1972-01-01");
static_assert(kLeapStepStarts.back() == 1483228800, "2017-01-01");
static_assert(std::is_sorted(kLeapStepStarts.begin(), kLeapStepStarts.end()));

constexpr double kTtMinusTai = 32.184;

// TAI - UTC from 1961 to 1972, when UTC was kept close to UT1 by a rate of its own and
// by small steps: offset + (MJD - referenceMjd) x rate seconds, MJD of UTC with its
// fraction. The values of the USNO's tai-utc.dat and of IERS Bulletin C, which the ERFA
// and SOFA libraries carry in their eraDat/iauDat.
struct RubberStep {
    int year;
    int month;      // from 00:00:00 UTC on the 1st of this month
    double offset;  // seconds
    double referenceMjd;
    double rate;  // seconds a day
};
constexpr RubberStep kRubberSteps[] = {
    {1961, 1, 1.4228180, 37300, 0.001296},
    {1961, 8, 1.3728180, 37300, 0.001296},
    {1962, 1, 1.8458580, 37665, 0.0011232},
    {1963, 11, 1.9458580, 37665, 0.0011232},
    {1964, 1, 3.2401300, 38761, 0.001296},
    {1964, 4, 3.3401300, 38761, 0.001296},
    {1964, 9, 3.4401300, 38761, 0.001296},
    {1965, 1, 3.5401300, 38761, 0.001296},
    {1965, 3, 3.6401300, 38761, 0.001296},
    {1965, 7, 3.7401300, 38761, 0.001296},
    {1965, 9, 3.8401300, 38761, 0.001296},
    {1966, 1, 4.3131700, 39126, 0.002592},
    {1968, 2, 4.2131700, 39126, 0.002592},
};
constexpr std::size_t kRubberStepCount = std::size(kRubberSteps);

constexpr std::array<double, kRubberStepCount> RubberStepStarts()
{
    std::array<double, kRubberStepCount> starts{};
    for (std::size_t i = 0; i < kRubberStepCount; ++i)
        starts[i]
            = static_cast<double>(DaysFromCivil(kRubberSteps[i].year, kRubberSteps[i].month, 1) * 86400);
    return starts;
}
constexpr std::array<double, kRubberStepCount> kRubberStepStarts = RubberStepStarts();
static_assert(kRubberStepStarts.front() == -283996800, "1961-01-01");
static_assert(std::is_sorted(kRubberStepStarts.begin(), kRubberStepStarts.end()));
constexpr double kUnixEpochMjd = 40587;

// Delta T = TT - UT1 before 1961, from the polynomials of Espenak & Meeus, "Five
// Millennium Canon of Solar Eclipses: -1999 to +3000" (NASA/TP-2006-214141), as NASA's
// eclipse pages give them. Each era's polynomial is in t = y - `origin` years (u, in
// centuries, for the three oldest), where y is the decimal year; its coefficients are
// those of t^0, t^1, ... Our y runs on through the year, rather than the canon's
// y = year + (month - 0.5) / 12, which would step at every change of month.
struct DeltaTEra {
    double fromYear;  // the era runs from here to the next era's fromYear
    double origin;
    double scale;  // years in a unit of t
    std::array<double, 8> coefficients;
};
constexpr DeltaTEra kDeltaTEras[] = {
    {-1e300, 1820, 100, {-20, 0, 32}},
    {-500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521}},
    {500, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073}},
    {1600, 1600, 1, {120, -0.9808, -0.01532, 1.0 / 7129}},
    {1700, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000}},
    {1800, 1800, 1,
        {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1860, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174}},
    {1900, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1920, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1941, 1950, 1, {29.07, 0.407, -1.0 / 233, 1.0 / 2547}},
};

// The decimal year of a Unix time: the Gregorian year and the part of it gone by.
double DecimalYear(double unixSeconds)
{
    // Far outside any calendar (or not a number) the mean year is as good.
    const double approximate = 1970 + unixSeconds / (365.2425 * kSecondsPerDay);
    if (!(std::fabs(approximate) < 1e6))
        return approximate;
    const double days = std::floor(unixSeconds / 86400);
    auto year = static_cast<std::int64_t>(std::floor(1970 + days / 365.2425));
    while (static_cast<double>(DaysFromCivil(year, 1, 1)) > days)
        --year;
    while (static_cast<double>(DaysFromCivil(year + 1, 1, 1)) <= days)
        ++year;
    const double start = static_cast<double>(DaysFromCivil(year, 1, 1)) * 86400;
    const double length = static_cast<double>(DaysFromCivil(year + 1, 1, 1)) * 86400 - start;
    return static_cast<double>(year) + (unixSeconds - start) / length;
}

double DeltaT(double unixSeconds)
{
    const double y = DecimalYear(unixSeconds);
    const DeltaTEra* era = &kDeltaTEras[0];
    for (const DeltaTEra& candidate : kDeltaTEras) {
        if (y >= candidate.fromYear)
            era = &candidate;
    }
    const double t = (y - era->origin) / era->scale;
    double sum = 0;
    for (auto c = era->coefficients.rbegin(); c != era->coefficients.rend(); ++c)
        sum = sum * t + *c;
    return sum;
}

// B-3: amplitude (degrees), period (Julian years), phase (degrees).
struct Perturber {
    double amplitude;
    double period;
    double phase;
};
constexpr Perturber kPerturbers[] = {
    {0.0071, 2.2353, 49.409},
    {0.0057, 2.7543, 168.173},
    {0.0039, 1.1177, 191.837},
    {0.0037, 15.7866, 21.736},
    {0.0021, 2.1354, 15.704},
    {0.0020, 2.4694, 95.528},
    {0.0018, 32.8493, 49.095},
};

// The Mars Year of a count of 360-degree turns of the unreduced Ls: Mars Year 1 began
// at the turn that brought α_FMS + (ν - M) to -23 × 360 degrees (1955-04-11), so the
// year is the number of whole turns plus 24. The sum only grows (its rate stays between
// about 0.43 and 0.62 degrees a day), so each turn is one crossing of Ls = 0.
constexpr double kMarsYearOfTurnZero = 24;

int MarsYearOf(double turns)
{
    const double year = turns + kMarsYearOfTurnZero;
    if (!(year > INT_MIN))
        return INT_MIN;
    if (year > INT_MAX)
        return INT_MAX;
    return static_cast<int>(year);
}

Season SeasonOf(double ls)
{
    if (ls < 90)
        return Season::Spring;
    if (ls < 180)
        return Season::Summer;
    if (ls < 270)
        return Season::Autumn;
    return Season::Winter;
}

}  // namespace

std::string_view SeasonName(Season season)
{
    switch (season) {
    case Season::Spring:
        return TRANSLATABLE("Season", "northern spring");
    case Season::Summer:
        return TRANSLATABLE("Season", "northern summer");
    case Season::Autumn:
        return TRANSLATABLE("Season", "northern autumn");
    case Season::Winter:
        return TRANSLATABLE("Season", "northern winter");
    }
    return "";
}

double TtMinusUtc(double unixSeconds)
{
    if (unixSeconds >= kLeapStepStarts.front()) {
        const auto next = std::upper_bound(kLeapStepStarts.begin(), kLeapStepStarts.end(), unixSeconds);
        const auto index = static_cast<std::size_t>(next - kLeapStepStarts.begin()) - 1;
        return kLeapSteps[index].taiMinusUtc + kTtMinusTai;
    }
    if (unixSeconds >= kRubberStepStarts.front()) {
        const auto next = std::upper_bound(kRubberStepStarts.begin(), kRubberStepStarts.end(), unixSeconds);
        const RubberStep& step = kRubberSteps[static_cast<std::size_t>(next - kRubberStepStarts.begin()) - 1];
        const double mjd = kUnixEpochMjd + unixSeconds / kSecondsPerDay;
        return step.offset + (mjd - step.referenceMjd) * step.rate + kTtMinusTai;
    }
    // Before 1961 there was no UTC; the nearest to it is UT1, and TT - UT1 is Delta T.
    return DeltaT(unixSeconds);
}

namespace {

// B-1 to B-5, and what D-2 and D-3 take from them: worked out once here for both the
// whole standard time and Mars's place alone, so that the two agree to the last bit.
struct Orbit {
    double dt = 0;
    double m = 0;
    double alphaTurns = 0;
    double pbs = 0;
    double nuMinusM = 0;
    double lsTurns = 0;
    double ls = 0;
};

Orbit OrbitAt(double unixSeconds, double ttMinusUtc)
{
    Orbit o;
    // Δt is taken from the seconds directly rather than as JD_TT - 2451545:
    // the difference of two Julian dates near 2.45 million keeps only about 40 µs.
    o.dt = (unixSeconds - kJ2000UnixSeconds + ttMinusUtc) / kSecondsPerDay;
    o.m = Reduce(19.3871 + 0.52402073 * o.dt, 360);  // B-1
    o.alphaTurns = 270.3871 + 0.524038496 * o.dt;    // B-2, not yet reduced
    for (const Perturber& p : kPerturbers)           // B-3
        o.pbs += p.amplitude * Cos(0.985626 * o.dt / p.period + p.phase);
    o.nuMinusM = (10.691 + 3.0e-7 * o.dt) * Sin(o.m) + 0.623 * Sin(2 * o.m)  // B-4
        + 0.050 * Sin(3 * o.m) + 0.005 * Sin(4 * o.m) + 0.0005 * Sin(5 * o.m) + o.pbs;
    // B-5, with the turns of the unreduced sum kept for the Mars Year.
    o.lsTurns = o.alphaTurns + o.nuMinusM;
    o.ls = Reduce(o.lsTurns, 360);
    return o;
}

double HeliocentricDistance(const Orbit& o)  // D-2
{
    return 1.52367934
        * (1.00436 - 0.09309 * Cos(o.m) - 0.004336 * Cos(2 * o.m) - 0.00031 * Cos(3 * o.m)
            - 0.00003 * Cos(4 * o.m));
}

double HeliocentricLongitude(const Orbit& o)  // D-3
{
    return Reduce(o.ls + 85.061 - 0.015 * Sin(71 + 2 * o.ls) - 5.5e-6 * o.dt, 360);
}

}  // namespace

StandardTime ComputeStandardTime(double unixSeconds)
{
    StandardTime s;
    s.unixSeconds = unixSeconds;
    s.ttMinusUtc = TtMinusUtc(unixSeconds);
    //
    s.julianDateUt = kUnixEpochJulianDate + unixSeconds / kSecondsPerDay;
    s.julianDateTt = s.julianDateUt + s.ttMinusUtc / kSecondsPerDay;
    const Orbit orbit = OrbitAt(unixSeconds, s.ttMinusUtc);
    const double dt = orbit.dt;
    s.daysSinceJ2000 = dt;
    const double m = orbit.m;
    const double nuMinusM = orbit.nuMinusM;
    const double ls = orbit.ls;
    // The turns are taken from what the reduction removed, so that a sum that rounds to
    // a whole turn gives Ls 0 and the new year together.
    const double turns = std::round((orbit.lsTurns - ls) / 360);

    s.meanAnomaly = m;
    s.fictitiousMeanSun = Reduce(orbit.alphaTurns, 360);
    s.perturbers = orbit.pbs;
    s.equationOfCenter = nuMinusM;
    s.solarLongitude = ls;
    s.marsYear = MarsYearOf(turns);
    s.season = SeasonOf(ls);

    // C-1, C-2.
    s.equationOfTime = 2.861 * Sin(2 * ls) - 0.071 * Sin(4 * ls) + 0.002 * Sin(6 * ls) - nuMinusM;
    s.marsSolDate = (dt - 4.5) / kDaysPerSol + 44796.0 - 0.0009626;
    s.coordinatedMarsTime = Reduce(24 * (s.marsSolDate - std::floor(s.marsSolDate)), 24);

    // C-5 gives the subsolar longitude westward; it is kept east like every longitude here.
    const double subsolarWest = Reduce(s.coordinatedMarsTime * (360.0 / 24) + s.equationOfTime + 180, 360);
    s.subsolarLongitude = FlipLongitude(subsolarWest);

    // D-1 to D-4.
    s.solarDeclination = std::asin(0.42565 * Sin(ls)) / kRadiansPerDegree + 0.25 * Sin(ls);
    s.heliocentricDistance = HeliocentricDistance(orbit);
    s.heliocentricLongitude = HeliocentricLongitude(orbit);
    s.heliocentricLatitude = -(1.8497 - 2.23e-5 * dt) * Sin(ls - 144.50 + 2.57e-6 * dt);
    return s;
}

MarsOrbit ComputeMarsOrbit(double unixSeconds)
{
    const Orbit orbit = OrbitAt(unixSeconds, TtMinusUtc(unixSeconds));
    return {orbit.dt, HeliocentricDistance(orbit), HeliocentricLongitude(orbit)};
}

double NormalizeEastLongitude(double eastLongitude) { return Reduce(eastLongitude, 360); }

double LocalSolDate(const StandardTime& standard, double eastLongitude)
{
    return standard.marsSolDate + NormalizeEastLongitude(eastLongitude) / 360;
}

SiteTime ComputeSiteTime(const StandardTime& standard, double eastLongitude, double latitude)
{
    SiteTime site;
    site.eastLongitude = NormalizeEastLongitude(eastLongitude);
    site.latitude = latitude;

    const double west = FlipLongitude(site.eastLongitude);
    const double subsolarWest = FlipLongitude(standard.subsolarLongitude);

    // C-3, C-4.
    site.localMeanSolarTime = Reduce(standard.coordinatedMarsTime - west * (24.0 / 360), 24);
    site.localTrueSolarTime = Reduce(site.localMeanSolarTime + standard.equationOfTime * (24.0 / 360), 24);

    // D-5, D-6.
    const double h = Reduce(west - subsolarWest + 180, 360) - 180;
    const double delta = standard.solarDeclination;
    const double cosZenith = Sin(delta) * Sin(latitude) + Cos(delta) * Cos(latitude) * Cos(h);
    site.hourAngle = h;
    site.solarZenith = std::acos(std::clamp(cosZenith, -1.0, 1.0)) / kRadiansPerDegree;
    site.solarElevation = 90 - site.solarZenith;
    const double azimuth
        = std::atan2(Sin(h), Cos(latitude) * std::tan(delta * kRadiansPerDegree) - Sin(latitude) * Cos(h));
    site.solarAzimuth = Reduce(azimuth / kRadiansPerDegree, 360);
    return site;
}

}  // namespace selvane::standardtime
