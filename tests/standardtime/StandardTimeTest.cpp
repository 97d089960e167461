#include "standardtime/StandardTime.h"

#include "base/Gregorian.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace selvane;

namespace {

// The printed figure's own number of decimals decides the comparison: the computed
// value rounded to that many places must read exactly as printed.
std::string Rounded(double value, std::string_view printed)
{
    const std::size_t point = printed.find('.');
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return {text, result.ptr};
}

// The page prints the subsolar longitude westward; the library gives it east.
double West(double eastLongitude) { return std::fmod(360 - eastLongitude, 360); }

constexpr double kExampleA = 947116800;   // 2000-01-06 00:00:00 UTC, at 0 E 0 N
constexpr double kExampleB = 1073137591;  // 2004-01-03 13:46:31 UTC, at Spirit's 184.702 W 14.640 S

struct ExampleRow {
    const char* quantity;
    double computed;
    const char* printed;
};

// Both worked examples of the Mars24 page (2023 revision), every quantity it prints.
// Where the printed figure does not follow from the page's own equations, the row holds
// the figure the equations give and the comment the page's.
std::vector<ExampleRow> WorkedExampleRows()
{
    const standardtime::StandardTime a = standardtime::ComputeStandardTime(kExampleA);
    const standardtime::SiteTime aSite = standardtime::ComputeSiteTime(a, 0, 0);
    const standardtime::StandardTime b = standardtime::ComputeStandardTime(kExampleB);
    const standardtime::SiteTime bSite = standardtime::ComputeSiteTime(b, 360 - 184.702, -14.640);
    return {
        {"A JD_UT", a.julianDateUt, "2451549.50000"}, {"A TT-UTC", a.ttMinusUtc, "64.184"},
        {"A JD_TT", a.julianDateTt, "2451549.50074"}, {"A delta t", a.daysSinceJ2000, "4.50074"},
        {"A M", a.meanAnomaly, "21.74558"}, {"A alpha FMS", a.fictitiousMeanSun, "272.74566"},
        {"A PBS", a.perturbers, "0.00142"}, {"A nu - M", a.equationOfCenter, "4.44193"},
        {"A Ls", a.solarLongitude, "277.18759"},  // printed 277.18758
        {"A EOT", a.equationOfTime, "-5.18775"},  // printed -5.18774
        {"A MTC", a.coordinatedMarsTime, "23.99425"}, {"A LMST", aSite.localMeanSolarTime, "23.99425"},
        {"A LTST", aSite.localTrueSolarTime, "23.64840"},
        {"A subsolar longitude W", West(a.subsolarLongitude), "174.72600"},
        {"A declination", a.solarDeclination, "-25.22824"},  // printed -25.22825
        {"A r", a.heliocentricDistance, "1.39358"}, {"A l", a.heliocentricLongitude, "2.26352"},
        {"A b", a.heliocentricLatitude, "-1.35957"},
        {"A zenith", aSite.solarZenith, "154.26176"},  // printed 154.26182
        {"A azimuth", aSite.solarAzimuth, "191.03905"}, {"B JD_UT", b.julianDateUt, "2453008.07397"},
        {"B TT-UTC", b.ttMinusUtc, "64.184"}, {"B JD_TT", b.julianDateTt, "2453008.07471"},
        {"B delta t", b.daysSinceJ2000, "1463.07471"}, {"B M", b.meanAnomaly, "66.06858"},
        {"B alpha FMS", b.fictitiousMeanSun, "317.09457"}, {"B PBS", b.perturbers, "0.01614"},
        {"B nu - M", b.equationOfCenter, "10.22959"}, {"B Ls", b.solarLongitude, "327.32416"},
        {"B EOT", b.equationOfTime, "-12.77553"}, {"B MTC", b.coordinatedMarsTime, "13.16537"},
        {"B LMST", bSite.localMeanSolarTime, "0.85190"},
        {"B LTST", bSite.localTrueSolarTime, "0.00020"},  // printed 0.00025
        {"B subsolar longitude W", West(b.subsolarLongitude), "4.70500"},
        {"B declination", b.solarDeclination, "-13.42040"},  // printed -13.42065
        {"B r", b.heliocentricDistance, "1.47767"}, {"B l", b.heliocentricLongitude, "52.37564"},
        {"B b", b.heliocentricLatitude, "0.08965"},
        {"B zenith", bSite.solarZenith, "151.93960"},    // printed 151.93895
        {"B azimuth", bSite.solarAzimuth, "179.99379"},  // printed 179.99383
    };
}

TEST(MarsStandardTime, WorkedExamples)
{
    for (const ExampleRow& row : WorkedExampleRows())
        EXPECT_EQ(Rounded(row.computed, row.printed), row.printed) << row.quantity << ": " << row.computed;
}

// The same moments through the other quantities the examples imply: the year and season
// (2000-01-06 is late in Mars Year 24, Ls 277; 2004-01-03 in Mars Year 26, Ls 327), the
// elevation as 90 - zenith, and the site's inputs kept east and in range.
TEST(MarsStandardTime, WorkedExamplesYearSeasonAndSite)
{
    const standardtime::StandardTime a = standardtime::ComputeStandardTime(kExampleA);
    EXPECT_EQ(a.marsYear, 24);
    EXPECT_EQ(a.season, standardtime::Season::Winter);
    const standardtime::StandardTime b = standardtime::ComputeStandardTime(kExampleB);
    EXPECT_EQ(b.marsYear, 26);
    EXPECT_EQ(b.season, standardtime::Season::Winter);

    const standardtime::SiteTime spirit = standardtime::ComputeSiteTime(b, -184.702, -14.640);
    EXPECT_NEAR(spirit.eastLongitude, 175.298, 1e-12);
    EXPECT_NEAR(spirit.solarElevation, 90 - 151.93960, 0.5e-5);
    EXPECT_LT(spirit.solarElevation, 0);  // an hour after local midnight
}

// Unix seconds of 00:00:00 UTC on a Gregorian date.
constexpr std::int64_t DayStart(int y, int m, int d) { return base::DaysFromCivil(y, m, d) * 86400; }
static_assert(DayStart(1970, 1, 1) == 0);
static_assert(DayStart(2000, 1, 6) == 947116800);
static_assert(DayStart(1955, 4, 11) == -464745600);

TEST(MarsStandardTime, TtMinusUtcAtTheTableBoundaries)
{
    struct Row {
        const char* name;
        double unixSeconds;
        double expected;
    };
    // Before 1961 Delta T of Espenak & Meeus; from 1961 the official TAI - UTC of the
    // time (offset + (MJD - MJD0) x rate) + 32.184 s, as ERFA's eraDat gives it.
    const Row rows[] = {
        {"1800-01-01, Delta T's first era here", DayStart(1800, 1, 1), 13.72},
        {"1860-01-01", DayStart(1860, 1, 1), 7.62},
        {"1900-01-01", DayStart(1900, 1, 1), -2.79},
        {"1950-01-01", DayStart(1950, 1, 1), 29.07},
        {"1960-12-31", DayStart(1960, 12, 31), 33.5490188964},
        {"1960-12-31 23:59:59", DayStart(1961, 1, 1) - 1, 33.5502622600},
        {"1961-01-01, the official table", DayStart(1961, 1, 1), 1.4228180 + 32.184},
        {"1961-07-31 23:59:59", DayStart(1961, 8, 1) - 1,
            1.4228180 + (37511 + 86399.0 / 86400 - 37300) * 0.001296 + 32.184},
        {"1961-08-01, UTC stepped 0.05 s", DayStart(1961, 8, 1),
            1.3728180 + (37512 - 37300) * 0.001296 + 32.184},
        {"1966-01-01, the last rate", DayStart(1966, 1, 1), 4.3131700 + 32.184},
        {"1971-12-31", DayStart(1971, 12, 31), 4.2131700 + (41316 - 39126) * 0.002592 + 32.184},
        {"1971-12-31 23:59:59", DayStart(1972, 1, 1) - 1, 42.0762419700},
        {"1972-01-01, first row", DayStart(1972, 1, 1), 42.184},
        {"1972-06-30 23:59:59", DayStart(1972, 7, 1) - 1, 42.184},
        {"1972-07-01, first leap second", DayStart(1972, 7, 1), 43.184},
        {"the worked examples' 1999 step", DayStart(1999, 1, 1), 64.184},
        {"2016-12-31", DayStart(2016, 12, 31), 68.184},
        {"2016-12-31 23:59:59.5", DayStart(2017, 1, 1) - 0.5, 68.184},
        {"2017-01-01, last row", DayStart(2017, 1, 1), 69.184},
        {"2100, the last row holds", DayStart(2100, 1, 1), 69.184},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(standardtime::TtMinusUtc(row.unixSeconds), row.expected, 1e-9) << row.name;
        EXPECT_EQ(standardtime::ComputeStandardTime(row.unixSeconds).ttMinusUtc,
            standardtime::TtMinusUtc(row.unixSeconds))
            << row.name;
    }
}

// Where one model of TT - UTC hands over to the next, the standard time steps forward
// by the difference, never back: 0.0566 s at 1961-01-01 (Delta T to the table) and
// 0.1078 s at 1972-01-01 (the step by which UTC began its whole seconds).
TEST(MarsStandardTime, TtMinusUtcStepsUpWhereItsModelsMeet)
{
    struct Row {
        const char* name;
        double unixSeconds;
        double step;
    };
    const Row rows[] = {
        {"1961-01-01", DayStart(1961, 1, 1), 0.0565557400},
        {"1972-01-01", DayStart(1972, 1, 1), 0.1077580300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double before = standardtime::TtMinusUtc(row.unixSeconds - 1);
        const double after = standardtime::TtMinusUtc(row.unixSeconds);
        EXPECT_NEAR(after - before, row.step, 1e-9);
        // A second of UTC across the meeting moves MTC on by 1 + step seconds of TT.
        const double mtcBefore = standardtime::ComputeStandardTime(row.unixSeconds - 1).coordinatedMarsTime;
        const double mtcAfter = standardtime::ComputeStandardTime(row.unixSeconds).coordinatedMarsTime;
        const double marsSeconds = std::remainder(mtcAfter - mtcBefore, 24) * 3600;
        EXPECT_NEAR(marsSeconds, (1 + row.step) / 1.0274912517, 1e-5);
    }
    // Within each model TT - UTC changes smoothly: under 2 ms from one second to the next.
    for (double t = static_cast<double>(DayStart(1800, 1, 1)); t < DayStart(1973, 1, 1); t += 86400 * 7) {
        if (t == DayStart(1961, 1, 1) || t == DayStart(1972, 1, 1))
            continue;
        EXPECT_NEAR(standardtime::TtMinusUtc(t + 1), standardtime::TtMinusUtc(t), 2e-3) << t;
    }
}

// Published first days of Mars Years (Piqueux et al. 2015 and the Mars Year tables
// that continue it): Ls = 0 is crossed during that UTC day.
TEST(MarsStandardTime, MarsYearsBeginOnTheirPublishedDays)
{
    struct Row {
        int marsYear;
        std::int64_t firstDay;
    };
    const Row rows[] = {
        {1, DayStart(1955, 4, 11)},
        {24, DayStart(1998, 7, 14)},
        {25, DayStart(2000, 5, 31)},
        {36, DayStart(2021, 2, 7)},
        {37, DayStart(2022, 12, 26)},
        {38, DayStart(2024, 11, 12)},
        {39, DayStart(2026, 9, 30)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.marsYear);
        const standardtime::StandardTime before
            = standardtime::ComputeStandardTime(static_cast<double>(row.firstDay));
        const standardtime::StandardTime after
            = standardtime::ComputeStandardTime(static_cast<double>(row.firstDay + 86400));
        EXPECT_EQ(before.marsYear, row.marsYear - 1);
        EXPECT_EQ(before.season, standardtime::Season::Winter);
        EXPECT_GT(before.solarLongitude, 359);
        EXPECT_EQ(after.marsYear, row.marsYear);
        EXPECT_EQ(after.season, standardtime::Season::Spring);
        EXPECT_LT(after.solarLongitude, 1);
    }
}

// Hour by hour through two Mars years: Ls only grows, except for one wrap a year from
// just under 360 to just over 0, where the Mars Year goes up by exactly one, and the
// season follows Ls.
TEST(MarsStandardTime, SolarLongitudeGrowsAndWrapsWithTheYear)
{
    constexpr double kHour = 3600;
    const double start = static_cast<double>(DayStart(2024, 1, 1));
    standardtime::StandardTime previous = standardtime::ComputeStandardTime(start);
    int wraps = 0;
    for (double t = start + kHour; t < start + 4 * 365.25 * 86400; t += kHour) {
        const standardtime::StandardTime now = standardtime::ComputeStandardTime(t);
        if (now.solarLongitude < previous.solarLongitude) {
            ++wraps;
            EXPECT_GT(previous.solarLongitude, 359.97) << t;
            EXPECT_LT(now.solarLongitude, 0.03) << t;
            EXPECT_EQ(now.marsYear, previous.marsYear + 1) << t;
        } else {
            EXPECT_LT(now.solarLongitude - previous.solarLongitude, 0.03) << t;
            ASSERT_EQ(now.marsYear, previous.marsYear) << t;
        }
        const auto quarter = static_cast<int>(now.solarLongitude / 90);
        ASSERT_EQ(static_cast<int>(now.season), quarter) << t;
        previous = now;
    }
    EXPECT_EQ(wraps, 2);  // 2024-11-12 and 2026-09-30
}

TEST(MarsStandardTime, SeasonNames)
{
    EXPECT_EQ(standardtime::SeasonName(standardtime::Season::Spring), "northern spring");
    EXPECT_EQ(standardtime::SeasonName(standardtime::Season::Summer), "northern summer");
    EXPECT_EQ(standardtime::SeasonName(standardtime::Season::Autumn), "northern autumn");
    EXPECT_EQ(standardtime::SeasonName(standardtime::Season::Winter), "northern winter");
}

// Difference of two times of sol in Mars hours, folded into -12 - 12.
double HoursApart(double later, double earlier) { return std::remainder(later - earlier, 24); }

// The length of a sol by C-2: 1.0274912517 TT days.
constexpr double kSolSeconds = 1.0274912517 * 86400;

struct Moment {
    const char* name;
    double unixSeconds;
};
const Moment kMoments[] = {
    {"1960, before the leap seconds", static_cast<double>(DayStart(1960, 3, 1)) + 1234.5},
    {"the first worked example", kExampleA},
    {"the second worked example", kExampleB},
    {"2026-12-22", static_cast<double>(DayStart(2026, 12, 22))},
    {"2150", static_cast<double>(DayStart(2150, 6, 15)) + 0.25},
};

TEST(MarsStandardTime, InvariantsAtSeveralMoments)
{
    for (const Moment& moment : kMoments) {
        SCOPED_TRACE(moment.name);
        const standardtime::StandardTime s = standardtime::ComputeStandardTime(moment.unixSeconds);

        // MTC comes back after one sol. 88775.244 s is a sol less 0.15 ms, and before
        // 1972 TT - UTC drifts by a few ms a day: both count.
        const standardtime::StandardTime oneSolLater
            = standardtime::ComputeStandardTime(moment.unixSeconds + 88775.244);
        const double ttSeconds = 88775.244 + oneSolLater.ttMinusUtc - s.ttMinusUtc;
        EXPECT_NEAR(HoursApart(oneSolLater.coordinatedMarsTime, s.coordinatedMarsTime),
            (ttSeconds - kSolSeconds) / kSolSeconds * 24, 1e-9);
        EXPECT_NEAR(oneSolLater.marsSolDate - s.marsSolDate, ttSeconds / kSolSeconds, 1e-10);
        // Half a second moves MTC by half a Mars second: fractions are kept.
        const standardtime::StandardTime halfSecond
            = standardtime::ComputeStandardTime(moment.unixSeconds + 0.5);
        EXPECT_NEAR(HoursApart(halfSecond.coordinatedMarsTime, s.coordinatedMarsTime) * 3600,
            0.5 * 86400 / kSolSeconds, 1e-5);

        for (double east = 0; east < 360; east += 15) {
            SCOPED_TRACE(east);
            const standardtime::SiteTime here = standardtime::ComputeSiteTime(s, east, 10);
            const standardtime::SiteTime further = standardtime::ComputeSiteTime(s, east + 15, 10);
            // One Mars hour later per 15 degrees east, LMST and LTST alike.
            EXPECT_NEAR(HoursApart(further.localMeanSolarTime, here.localMeanSolarTime), 1, 1e-9);
            EXPECT_NEAR(HoursApart(further.localTrueSolarTime, here.localTrueSolarTime), 1, 1e-9);
            // LTST is LMST plus the equation of time.
            EXPECT_NEAR(
                HoursApart(here.localTrueSolarTime, here.localMeanSolarTime), s.equationOfTime / 15, 1e-9);
            // The same place written west, negative or beyond a turn.
            const standardtime::SiteTime west = standardtime::ComputeSiteTime(s, east - 360, 10);
            EXPECT_NEAR(west.eastLongitude, here.eastLongitude, 1e-9);
            EXPECT_NEAR(HoursApart(west.localMeanSolarTime, here.localMeanSolarTime), 0, 1e-9);
            EXPECT_GE(here.localMeanSolarTime, 0);
            EXPECT_LT(here.localMeanSolarTime, 24);
            EXPECT_GE(here.solarAzimuth, 0);
            EXPECT_LT(here.solarAzimuth, 360);
        }
        // MTC is the mean solar time of longitude 0.
        EXPECT_NEAR(
            HoursApart(standardtime::ComputeSiteTime(s, 0, 0).localMeanSolarTime, s.coordinatedMarsTime), 0,
            1e-12);

        // Under the Sun: true noon, and the Sun in the zenith.
        const standardtime::SiteTime subsolar
            = standardtime::ComputeSiteTime(s, s.subsolarLongitude, s.solarDeclination);
        EXPECT_NEAR(HoursApart(subsolar.localTrueSolarTime, 12), 0, 1e-9);
        EXPECT_NEAR(subsolar.solarElevation, 90, 1e-6);
        // At the north pole the Sun stands at its declination, whatever the hour.
        EXPECT_NEAR(standardtime::ComputeSiteTime(s, 123, 90).solarElevation, s.solarDeclination, 1e-9);
        EXPECT_NEAR(standardtime::ComputeSiteTime(s, 123, -90).solarElevation, -s.solarDeclination, 1e-9);
        // At the antipode of the subsolar point the Sun is at the nadir.
        const standardtime::SiteTime antipode
            = standardtime::ComputeSiteTime(s, s.subsolarLongitude + 180, -s.solarDeclination);
        EXPECT_NEAR(antipode.solarElevation, -90, 1e-6);
    }
}

// A leap second inside the sol: TT runs one second more than the Unix clock, so MTC
// comes back late by one Earth second (less the 0.15 ms a sol is longer than 88775.244 s).
TEST(MarsStandardTime, LeapSecondInsideASol)
{
    const double before = static_cast<double>(DayStart(2016, 12, 31));
    const standardtime::StandardTime s = standardtime::ComputeStandardTime(before);
    const standardtime::StandardTime later = standardtime::ComputeStandardTime(before + 88775.244);
    EXPECT_EQ(later.ttMinusUtc - s.ttMinusUtc, 1);
    EXPECT_NEAR(HoursApart(later.coordinatedMarsTime, s.coordinatedMarsTime) * 3600,
        (88775.244 + 1 - kSolSeconds) * 86400 / kSolSeconds, 1e-5);
}

TEST(MarsStandardTime, EastLongitudesNormalised)
{
    struct Row {
        double in, out;
    };
    const Row rows[]
        = {{0, 0}, {-0.0, 0}, {359.5, 359.5}, {360, 0}, {-42.5, 317.5}, {-360, 0}, {725, 5}, {-1e-300, 0}};
    for (const Row& row : rows) {
        const double normalised = standardtime::NormalizeEastLongitude(row.in);
        EXPECT_EQ(normalised, row.out) << row.in;
        EXPECT_FALSE(std::signbit(normalised)) << row.in;
    }
}

// Times far from 2000 and not numbers: no undefined conversion, a Mars Year in range.
TEST(MarsStandardTime, ExtremeInputs)
{
    const standardtime::StandardTime far = standardtime::ComputeStandardTime(1e15);
    EXPECT_GT(far.marsYear, 1000);
    EXPECT_GE(far.solarLongitude, 0);
    EXPECT_LT(far.solarLongitude, 360);
    const standardtime::StandardTime huge = standardtime::ComputeStandardTime(1e300);
    EXPECT_EQ(huge.marsYear, INT_MAX);
    const standardtime::StandardTime nan = standardtime::ComputeStandardTime(std::nan(""));
    EXPECT_TRUE(std::isnan(nan.marsSolDate));
    EXPECT_TRUE(std::isnan(standardtime::ComputeSiteTime(nan, 10, 10).localMeanSolarTime));
}

TEST(MarsStandardTime, FittedEraIsTwoCenturiesEitherSideOf2000)
{
    static_assert(standardtime::kFittedEraStart == DayStart(1800, 1, 1));
    static_assert(standardtime::kFittedEraEnd == DayStart(2200, 1, 1));
    EXPECT_TRUE(standardtime::WithinFittedEra(standardtime::kFittedEraStart));
    EXPECT_FALSE(standardtime::WithinFittedEra(standardtime::kFittedEraStart - 0.5));
    EXPECT_TRUE(standardtime::WithinFittedEra(standardtime::kFittedEraEnd - 0.5));
    EXPECT_FALSE(standardtime::WithinFittedEra(standardtime::kFittedEraEnd));
    EXPECT_FALSE(standardtime::WithinFittedEra(std::nan("")));
}

}  // namespace
