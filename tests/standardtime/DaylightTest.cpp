/*
 * Checks computed sunrise and sunset by feeding the results back into the site-time calculation:
 * at each returned moment the Sun's elevation must be close to zero, so no table of expected times
 * is needed. The helpers turn a Unix time into a standard time and that into a site time, since
 * the second step takes the first one's result. Later tests look at the edges: the first and last
 * instants of a local sol, latitudes where the Sun stays up or down, and a Sun that barely clears
 * the horizon at noon.
 */
#include "standardtime/Daylight.h"

#include "standardtime/StandardTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace selvane;

namespace {

// Moments near the solstices of Mars Year 38: Ls 90.0 (2025-05-30) and Ls 270.5 (2026-04-26).
constexpr double kNorthernSolstice = 1748563200;
constexpr double kSouthernSolstice = 1777161600;

struct Place {
    const char* name;
    double moment;
    double eastLongitude;
    double latitude;
};

// The moment is a parameter of its own, apart from place.moment, so one place can be probed at
// sunrise, at sunset and a minute either side of them.
double Elevation(double moment, const Place& place)
{
    return standardtime::ComputeSiteTime(
        standardtime::ComputeStandardTime(moment), place.eastLongitude, place.latitude)
        .solarElevation;
}

double Lmst(double moment, double eastLongitude)
{
    // Mean solar time depends on longitude alone, so the latitude plays no part and 0 will do.
    return standardtime::ComputeSiteTime(standardtime::ComputeStandardTime(moment), eastLongitude, 0)
        .localMeanSolarTime;
}

// Mars hours between an LMST and the nearest midnight.
double FromMidnight(double lmst) { return std::min(lmst, 24 - lmst); }

TEST(Daylight, SunriseAndSunsetAreWhereTheSunsCentreIsOnTheHorizon)
{
    const Place places[] = {
        {"Curiosity", 1797897600, 137.4417, -4.5895},
        {"Perseverance", 1797897600, 77.4509, 18.4446},
        {"equator, west longitude", kNorthernSolstice, 300, 0},
        {"60N, long summer day", kNorthernSolstice, 234.25, 60},
        {"southern winter, long night", kNorthernSolstice, 10, -60},
        {"near the pole, long day", kSouthernSolstice, 200, -64},
        {"longitude beyond 360", 1797897600, 360 + 77.4509, 18.4446},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const standardtime::SolDaylight day
            = standardtime::ComputeSolDaylight(place.moment, place.eastLongitude, place.latitude);
        EXPECT_EQ(day.daylight, standardtime::Daylight::DayAndNight);
        EXPECT_EQ(standardtime::DaylightName(day.daylight), "day and night");
        // The local sol holds the moment and runs from one LMST midnight to the next.
        EXPECT_LE(day.solStart, place.moment);
        EXPECT_GT(day.solEnd, place.moment);
        EXPECT_NEAR(day.solEnd - day.solStart, 88775.244, 0.01);
        // An LMST just short of midnight reads about 23.99999, which is as close as 0.00001, so
        // the distance is folded before it is turned into Mars seconds.
        EXPECT_LT(FromMidnight(Lmst(day.solStart, place.eastLongitude)) * 3600, 0.01);
        // An assertion, because the lines below dereference both; a failure ends the whole test,
        // not just this place.
        ASSERT_TRUE(day.sunrise && day.sunset);
        // The Sun's hour angle moves about 0.004 degrees a second (360 / 88775), so 0.01 degrees
        // is some 2.5 seconds where the Sun climbs straight up, and more where it rises at a
        // slant.
        EXPECT_NEAR(Elevation(*day.sunrise, place), 0, 0.01);
        EXPECT_NEAR(Elevation(*day.sunset, place), 0, 0.01);
        // Zero elevation fits both crossings, so the direction tells them apart: the Sun must be
        // climbing at one and sinking at the other.
        EXPECT_GT(Elevation(*day.sunrise + 60, place), Elevation(*day.sunrise - 60, place));
        EXPECT_LT(Elevation(*day.sunset + 60, place), Elevation(*day.sunset - 60, place));
        EXPECT_LT(*day.sunrise, *day.sunset);
        EXPECT_GT(*day.sunrise, day.solStart);
        EXPECT_LT(*day.sunset, day.solEnd);
    }
}

TEST(Daylight, TheSolIsTheSameFromItsFirstSecondToItsLast)
{
    const double lon = 137.4417;
    const double lat = -4.5895;
    const standardtime::SolDaylight day = standardtime::ComputeSolDaylight(1797897600, lon, lat);
    // The hundredth of a second keeps each probe clearly on its side of midnight, where rounding
    // could put the boundary itself in either sol.
    const standardtime::SolDaylight first = standardtime::ComputeSolDaylight(day.solStart + 0.01, lon, lat);
    const standardtime::SolDaylight last = standardtime::ComputeSolDaylight(day.solEnd - 0.01, lon, lat);
    const standardtime::SolDaylight next = standardtime::ComputeSolDaylight(day.solEnd + 0.01, lon, lat);
    EXPECT_NEAR(first.solStart, day.solStart, 1e-3);
    EXPECT_NEAR(last.solStart, day.solStart, 1e-3);
    EXPECT_NEAR(*first.sunrise, *day.sunrise, 1e-3);
    EXPECT_NEAR(*last.sunset, *day.sunset, 1e-3);
    EXPECT_NEAR(next.solStart, day.solEnd, 1e-3);
    // The next sunrise comes about one sol later, give or take the season's drift.
    EXPECT_NEAR(*next.sunrise - *day.sunrise, 88775.244, 120);
}

struct Polar {
    const char* name;
    double moment;
    double latitude;
    standardtime::Daylight daylight;
};

TEST(Daylight, HighLatitudesHavePolarDayAndNightAroundTheSolstices)
{
    // With the Sun about 25 degrees north at the northern solstice, 80N still has it at 80 + 25 -
    // 90 = 15 degrees at midnight, while 80S has it 15 degrees below the horizon at noon. The
    // southern solstice swaps the two.
    const Polar rows[] = {
        {"80N, northern summer", kNorthernSolstice, 80, standardtime::Daylight::PolarDay},
        {"80S, southern winter", kNorthernSolstice, -80, standardtime::Daylight::PolarNight},
        {"80N, northern winter", kSouthernSolstice, 80, standardtime::Daylight::PolarNight},
        {"80S, southern summer", kSouthernSolstice, -80, standardtime::Daylight::PolarDay},
        {"north pole", kNorthernSolstice, 90, standardtime::Daylight::PolarDay},
        {"south pole", kNorthernSolstice, -90, standardtime::Daylight::PolarNight},
    };
    for (const Polar& row : rows) {
        SCOPED_TRACE(row.name);
        // Longitude shifts where the local sol begins but must not change the outcome.
        for (const double lon : {0.0, 95.0, 234.25}) {
            const standardtime::SolDaylight day
                = standardtime::ComputeSolDaylight(row.moment, lon, row.latitude);
            EXPECT_EQ(day.daylight, row.daylight) << lon;
            EXPECT_FALSE(day.sunrise);
            EXPECT_FALSE(day.sunset);
            // The sol's bounds are filled in even when there is no crossing to report.
            EXPECT_LT(day.solStart, day.solEnd);
        }
    }
    EXPECT_EQ(standardtime::DaylightName(standardtime::Daylight::PolarDay), "polar day");
    EXPECT_EQ(standardtime::DaylightName(standardtime::Daylight::PolarNight), "polar night");
}

// At the edge of the polar night the Sun's centre rises at noon by a few hundredths of
// a degree, for less time than the sol's samples are apart; just beyond the edge it
// does not rise at all.
TEST(Daylight, AGrazingSunIsSeenAtTheEdgeOfThePolarNight)
{
    // Computed, not written as a constant, because the cases lie as little as 0.03 degrees from
    // the edge. Near a solstice the declination hardly changes, so one value serves for the whole
    // sol.
    const double declination = standardtime::ComputeStandardTime(kNorthernSolstice).solarDeclination;
    struct Row {
        double aboveAtNoon;  // degrees: how high the Sun's centre gets
        bool rises;
    };
    for (const Row row : {Row{0.03, true}, Row{0.3, true}, Row{-0.03, false}}) {
        SCOPED_TRACE(row.aboveAtNoon);
        // The noon elevation here is 90 - (declination - latitude), which this latitude makes
        // equal to aboveAtNoon. With a declination of 25.2 and 0.03 above, the latitude is -64.77,
        // and 90 - (25.2 + 64.77) = 0.03.
        const Place place{"grazing", kNorthernSolstice, 45, declination - 90 + row.aboveAtNoon};
        const standardtime::SolDaylight day
            = standardtime::ComputeSolDaylight(place.moment, place.eastLongitude, place.latitude);
        if (!row.rises) {
            EXPECT_EQ(day.daylight, standardtime::Daylight::PolarNight);
            continue;
        }
        EXPECT_EQ(day.daylight, standardtime::Daylight::DayAndNight);
        ASSERT_TRUE(day.sunrise && day.sunset);
        EXPECT_LT(*day.sunrise, *day.sunset);
        // A loose ceiling, about a sixth of a sol: the pair must enclose just a short stretch
        // around noon.
        EXPECT_LT(*day.sunset - *day.sunrise, 4 * 3600);
        EXPECT_NEAR(Elevation(*day.sunrise, place), 0, 0.01);
        EXPECT_NEAR(Elevation(*day.sunset, place), 0, 0.01);
    }
}

}  // namespace
