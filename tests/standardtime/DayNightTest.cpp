#include "standardtime/DayNight.h"

#include "standardtime/Sites.h"
#include "standardtime/StandardTime.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace selvane;

namespace {

constexpr double kExampleA = 947116800;  // 2000-01-06 00:00:00 UTC: Ls 277, the Sun far south
constexpr double kNorthernSummer = 1797897600 + 220 * 86400.0;
constexpr double kNearEquinox = 1797897600 - 95 * 86400.0;  // Ls close to 0, declination under 1 degree

// The map's day and night are where selvane-date says the Sun is up or down.
TEST(DayNightTest, ElevationAgreesWithTheSiteTimeEverywhere)
{
    for (const double moment : {kExampleA, kNorthernSummer, kNearEquinox, 1.7e9}) {
        const standardtime::StandardTime standard = standardtime::ComputeStandardTime(moment);
        const standardtime::SurfacePoint subsolar = standardtime::SubsolarPoint(standard);
        for (const standardtime::Site& site : standardtime::Sites()) {
            const double expected
                = standardtime::ComputeSiteTime(standard, site.eastLongitude, site.latitude).solarElevation;
            EXPECT_NEAR(
                standardtime::SunElevationAt(subsolar, {site.eastLongitude, site.latitude}), expected, 1e-9)
                << site.name << " at " << moment;
        }
        EXPECT_NEAR(standardtime::SunElevationAt(subsolar, subsolar), 90, 1e-6);
        EXPECT_NEAR(standardtime::SunElevationAt(subsolar, standardtime::Antipode(subsolar)), -90, 1e-6);
    }
}

TEST(DayNightTest, AntipodeIsOppositeInBothCoordinates)
{
    const standardtime::SurfacePoint a = standardtime::Antipode({300, 20});
    EXPECT_DOUBLE_EQ(a.eastLongitude, 120);
    EXPECT_DOUBLE_EQ(a.latitude, -20);
    EXPECT_DOUBLE_EQ(standardtime::Antipode({90, -5}).eastLongitude, 270);
}

struct LineRow {
    const char* name;
    standardtime::SurfacePoint subsolar;
    double elevation;
};

// Every point of a line has the Sun at the line's elevation and lies within half a turn
// of the antisolar point's longitude, which is what the map's unwrapping relies on.
TEST(DayNightTest, LinePointsHaveTheirElevation)
{
    const LineRow rows[] = {
        {"terminator, Sun far south", {137.4, -25.2}, 0},
        {"terminator, Sun north across the seam", {359.5, 24.9}, 0},
        {"twilight edge near the equinox", {10, 0.3}, -12},
        {"terminator at the equinox", {200, 0}, 0},
        {"twilight edge, pole inside", {45, 20}, -6},
    };
    for (const LineRow& row : rows) {
        const auto line = standardtime::SunElevationLine(row.subsolar, row.elevation, 720);
        ASSERT_EQ(line.size(), 720u) << row.name;
        for (const standardtime::SurfacePoint& point : line) {
            EXPECT_NEAR(standardtime::SunElevationAt(row.subsolar, point), row.elevation, 1e-7) << row.name;
            EXPECT_LE(std::abs(point.eastLongitude - standardtime::Antipode(row.subsolar).eastLongitude),
                180 + 1e-9)
                << row.name;
        }
    }
}

}  // namespace
