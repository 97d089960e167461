#include "standardtime/SunPath.h"

#include "standardtime/StandardTime.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace selvane;

namespace {

// Moments near the solstices of Mars Year 38: Ls 90.0 (2025-05-30) and Ls 270.5 (2026-04-26).
constexpr double kNorthernSolstice = 1748563200;
constexpr double kSouthernSolstice = 1777161600;
// 2024-03-01 11:00:00 UTC: Curiosity in its evening, LTST 20:11.
constexpr double kCuriosityEvening = 1709290800;

struct Place {
    const char* name;
    double moment;
    double eastLongitude;
    double latitude;
};

standardtime::SiteTime At(double moment, const Place& place)
{
    return standardtime::ComputeSiteTime(
        standardtime::ComputeStandardTime(moment), place.eastLongitude, place.latitude);
}

double Ltst(double moment, const Place& place) { return At(moment, place).localTrueSolarTime; }

// Mars hours between an LTST and the nearest midnight.
double FromMidnight(double ltst) { return std::min(ltst, 24 - ltst); }

// The sol runs from one LTST midnight to the next around the moment, its points are the
// standard time's elevations in order of LTST, and its sunrise and sunset are those of
// the local sol (LMST) wherever both sols hold the same ones.
TEST(SunPath, TheSolsPathItsMarksAndItsHighestPoint)
{
    const Place places[] = {
        {"Curiosity in its evening", kCuriosityEvening, 137.4417, -4.5895},
        {"Perseverance", 1797897600, 77.4509, 18.4446},
        {"60N, long summer day", kNorthernSolstice, 234.25, 60},
        {"longitude beyond 360", 1797897600, 360 + 77.4509, 18.4446},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const standardtime::SunPath path
            = standardtime::ComputeSunPath(place.moment, place.eastLongitude, place.latitude);
        EXPECT_LE(path.solStart, place.moment);
        EXPECT_GT(path.solEnd, place.moment);
        EXPECT_LT(FromMidnight(Ltst(path.solStart, place)) * 3600, 0.01);
        EXPECT_LT(FromMidnight(Ltst(path.solEnd, place)) * 3600, 0.01);
        // The equation of time makes a true solar sol a minute longer or shorter at most.
        EXPECT_NEAR(path.solEnd - path.solStart, 88775.244, 60);

        ASSERT_EQ(path.points.size(), 241u);
        EXPECT_EQ(path.points.front().ltst, 0);
        EXPECT_EQ(path.points.back().ltst, 24);
        for (std::size_t i = 1; i < path.points.size(); ++i)
            ASSERT_GT(path.points[i].ltst, path.points[i - 1].ltst) << i;
        const double noon = path.solStart + (path.solEnd - path.solStart) / 2;
        EXPECT_NEAR(path.points[120].ltst, Ltst(noon, place), 1e-9);
        EXPECT_NEAR(path.points[120].elevation, At(noon, place).solarElevation, 1e-9);

        EXPECT_EQ(path.daylight, standardtime::Daylight::DayAndNight);
        const standardtime::SolDaylight local
            = standardtime::ComputeSolDaylight(noon, place.eastLongitude, place.latitude);
        ASSERT_TRUE(path.sunrise && path.sunset && local.sunrise && local.sunset);
        EXPECT_NEAR(*path.sunrise, Ltst(*local.sunrise, place), 1e-6);
        EXPECT_NEAR(*path.sunset, Ltst(*local.sunset, place), 1e-6);
        EXPECT_LT(*path.sunrise, 12);
        EXPECT_GT(*path.sunset, 12);

        // Found between the samples: at noon, higher than any sample, and as high as
        // the standard time makes it there (to what a second moves it).
        EXPECT_NEAR(path.highest.ltst, 12, 0.02);
        for (const standardtime::SunPathPoint& point : path.points) {
            EXPECT_GE(path.highest.elevation, point.elevation);
            EXPECT_LE(path.lowest.elevation, point.elevation);
        }
        EXPECT_NEAR(path.lowest.ltst, path.lowest.ltst < 12 ? 0 : 24, 0.02);
        EXPECT_GT(path.highest.elevation, 0);
        EXPECT_LT(path.lowest.elevation, 0);
    }
}

// The same sol, and so the same path, from its first second to its last.
TEST(SunPath, TheSolIsTheSameFromItsFirstSecondToItsLast)
{
    const double lon = 137.4417;
    const double lat = -4.5895;
    const standardtime::SunPath path = standardtime::ComputeSunPath(kCuriosityEvening, lon, lat);
    for (const double moment : {path.solStart, path.solStart + 0.01, path.solEnd - 0.01}) {
        const standardtime::SunPath again = standardtime::ComputeSunPath(moment, lon, lat);
        EXPECT_NEAR(again.solStart, path.solStart, 1e-3) << moment - path.solStart;
        EXPECT_NEAR(again.solEnd, path.solEnd, 1e-3) << moment - path.solStart;
        EXPECT_NEAR(*again.sunrise, *path.sunrise, 1e-6);
    }
    const standardtime::SunPath next = standardtime::ComputeSunPath(path.solEnd + 0.01, lon, lat);
    EXPECT_NEAR(next.solStart, path.solEnd, 1e-3);
}

// Near a pole in summer the path stays above the horizon, in winter below it: no
// sunrise or sunset, and its highest and lowest points say how far.
TEST(SunPath, PolarDayAndNightStayOnOneSideOfTheHorizon)
{
    struct Row {
        const char* name;
        double moment;
        double latitude;
        standardtime::Daylight daylight;
    };
    const Row rows[] = {
        {"80N, northern summer", kNorthernSolstice, 80, standardtime::Daylight::PolarDay},
        {"80S, southern winter", kNorthernSolstice, -80, standardtime::Daylight::PolarNight},
        {"85S, southern summer", kSouthernSolstice, -85, standardtime::Daylight::PolarDay},
        {"north pole, winter", kSouthernSolstice, 90, standardtime::Daylight::PolarNight},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const standardtime::SunPath path = standardtime::ComputeSunPath(row.moment, 30, row.latitude);
        EXPECT_EQ(path.daylight, row.daylight);
        EXPECT_FALSE(path.sunrise);
        EXPECT_FALSE(path.sunset);
        const bool up = row.daylight == standardtime::Daylight::PolarDay;
        for (const standardtime::SunPathPoint& point : path.points)
            EXPECT_EQ(point.elevation > 0, up) << point.ltst;
        EXPECT_EQ(path.lowest.elevation > 0, up);
        EXPECT_EQ(path.highest.elevation > 0, up);
        EXPECT_GT(path.highest.elevation, path.lowest.elevation);
    }
}

}  // namespace
