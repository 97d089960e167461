#pragma once

#include <string_view>

// The standard Mars time of Allison & McEwen (2000, Planet. Space Sci. 48, 215-235) as
// revised on NASA GISS's "Mars24 Algorithm and Worked Examples" page (2023-12-10); the
// equation numbers in the comments are the page's. Pure functions of a Unix time.
//
// Longitudes are east-positive in [0, 360), as current missions publish them; the
// page's equations count longitude westward, and the conversion is made in one place.
// The orbit's series and the Delta T polynomials are meant for the centuries around
// 2000 (see WithinFittedEra).
namespace selvane::standardtime {

// Of the northern hemisphere: spring from Ls 0, summer from 90, autumn 180, winter 270.
enum class Season {
    Spring,
    Summer,
    Autumn,
    Winter,
};

// "northern spring", "northern summer", ...: English, as selvane-date's lines and JSON
// write them; the window's catalogue has them in the context "Season".
std::string_view SeasonName(Season season);

struct StandardTime {
    double unixSeconds = 0;            // the moment, POSIX seconds since 1970-01-01 00:00:00 UTC
    double julianDateUt = 0;           // JD_UT, days
    double ttMinusUtc = 0;             // TT - UTC, seconds
    double julianDateTt = 0;           // JD_TT, days
    double daysSinceJ2000 = 0;         // Δt, TT days since 2000-01-01 12:00 TT
    double meanAnomaly = 0;            // M, degrees, 0 - 360 (B-1)
    double fictitiousMeanSun = 0;      // α_FMS, degrees, 0 - 360 (B-2)
    double perturbers = 0;             // PBS, degrees, within ±0.023 (B-3)
    double equationOfCenter = 0;       // ν - M, degrees, within ±10.75 (B-4)
    double solarLongitude = 0;         // Ls, degrees, 0 - 360 (B-5)
    double equationOfTime = 0;         // EOT, degrees, -12.8 - 10.1; a degree is 4 Mars minutes (C-1)
    double marsSolDate = 0;            // MSD, sols (C-2)
    double coordinatedMarsTime = 0;    // MTC, Mars hours, 0 - 24 (C-2)
    double subsolarLongitude = 0;      // degrees east, 0 - 360 (C-5)
    double solarDeclination = 0;       // δs, degrees, within ±25.45 (D-1)
    double heliocentricDistance = 0;   // r, AU, 1.38 - 1.67 (D-2)
    double heliocentricLongitude = 0;  // l, degrees, 0 - 360 (D-3)
    double heliocentricLatitude = 0;   // b, degrees, about ±1.85 near 2000 (D-4; drifts, see EarthMars.h)
    int marsYear = 0;                  // Clancy et al. (2000) numbering: Mars Year 1 began on 1955-04-11
    Season season = Season::Spring;
};

// A place on Mars at one moment.
struct SiteTime {
    double eastLongitude = 0;       // degrees east, 0 - 360
    double latitude = 0;            // planetocentric degrees, -90 - 90
    double localMeanSolarTime = 0;  // LMST, Mars hours, 0 - 24 (C-3)
    double localTrueSolarTime = 0;  // LTST, Mars hours, 0 - 24 (C-4)
    double hourAngle = 0;           // of the Sun, degrees westward, -180 - 180 (D-5)
    double solarZenith = 0;         // degrees, 0 - 180 (D-5)
    double solarElevation = 0;      // 90 - zenith, degrees, -90 - 90; below the horizon when negative
    double solarAzimuth = 0;        // degrees clockwise from north, 0 - 360 (D-6)
};

// 2000-01-01 12:00:00 UTC as Unix seconds: J2000 (JD 2451545.0) on the UTC scale, whence
// the equations count their days.
inline constexpr double kJ2000UnixSeconds = 946728000;

// The era the results are meant for, 1800-01-01 to 2200-01-01 UTC as Unix seconds: two
// centuries either side of J2000, inside which the orbit's linear terms and the TT - UTC
// model stay close to their intent. Outside it the functions still compute, but what they
// give is the equations' extrapolation and no longer Mars's time.
inline constexpr double kFittedEraStart = -5364662400;
inline constexpr double kFittedEraEnd = 7258118400;
constexpr bool WithinFittedEra(double unixSeconds)
{
    return unixSeconds >= kFittedEraStart && unixSeconds < kFittedEraEnd;
}

// TT - UTC in seconds, by era: from 1972 on, TAI - UTC from the leap-second
// table plus 32.184 s; from 1961 to 1972, TAI - UTC of that period's official table
// (offsets and rates per day) plus 32.184 s; before 1961, Delta T = TT - UT1 from the
// polynomials of Espenak & Meeus (2006), with UTC taken as UT1. It steps up by 0.0566 s
// at 1961-01-01 and by 0.1078 s at 1972-01-01 (the last step of the old UTC), never
// down. `unixSeconds` as for ComputeStandardTime.
double TtMinusUtc(double unixSeconds);

// Everything of the standard time that does not depend on a place. `unixSeconds` counts
// as POSIX time does (86400 to a day, leap seconds not counted) and may have a fraction;
// a whole int64 clock value converts exactly up to 2^53 seconds.
StandardTime ComputeStandardTime(double unixSeconds);

// Mars's place in its orbit at a moment, the same numbers as ComputeStandardTime's and
// nothing else: for a search that needs it at many moments.
struct MarsOrbit {
    double daysSinceJ2000 = 0;
    double heliocentricDistance = 0;   // AU
    double heliocentricLongitude = 0;  // degrees, 0 - 360
};
MarsOrbit ComputeMarsOrbit(double unixSeconds);

// The local times and the Sun's position at `eastLongitude` (degrees, any value; taken
// modulo 360) and `latitude` (degrees, -90 - 90).
SiteTime ComputeSiteTime(const StandardTime& standard, double eastLongitude, double latitude);

// A longitude in degrees east reduced to [0, 360).
double NormalizeEastLongitude(double eastLongitude);

// The local Mars Sol Date at `eastLongitude`: its whole part counts local sols (LMST
// midnight to midnight), its fraction is the LMST as a part of the sol.
double LocalSolDate(const StandardTime& standard, double eastLongitude);

}  // namespace selvane::standardtime
