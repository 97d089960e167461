#pragma once

#include "Json.h"
#include "LineParts.h"
#include "readout/Readout.h"
#include "standardtime/EarthMars.h"
#include "standardtime/StandardTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The standard Mars time as selvane-date shows it, beside (never instead of) Selvane's
// own date. Plain text and JSON; every number is written with std::to_chars, so no
// locale changes a decimal point.
namespace selvane::date {

// How a degree is written on the terminal: the UTF-8 sign, or " deg" where the
// locale's character set is not UTF-8 and the sign would come out as mojibake.
enum class DegreeStyle {
    Sign,
    Ascii,
};

// The style for a locale's codeset, as nl_langinfo(CODESET) names it ("UTF-8", "utf8",
// "ANSI_X3.4-1968", "ISO-8859-1", ...).
DegreeStyle DegreeStyleForCodeset(std::string_view codeset);

// The style for the character set that the environment (LC_ALL, LC_CTYPE, LANG) names;
// Ascii when it names none, or a locale this machine does not have.
DegreeStyle CurrentDegreeStyle();

// The degree sign in that style: "°" or " deg".
std::string_view Degree(DegreeStyle style);

// Fixed-point text whatever the locale, as the window writes its numbers.
using readout::Fixed;

// A place the standard time is shown for: a landing site, or a longitude with or
// without a latitude.
struct StandardPlace {
    std::optional<std::string> name;  // the site's name; nothing for bare coordinates
    double eastLongitude = 0;         // degrees east, 0 - 360
    std::optional<double> latitude;   // planetocentric degrees; without it no Sun position
};

// "MTC 12:52:24, MSD 54379.53640, Mars Year 39, Ls 39.0° (northern spring)". Ls is cut,
// not rounded, to a tenth, so that it never reads 360.0 in the year before the next. On
// a narrow terminal the Mars Sol Date goes first, then the season, the Mars Year and Ls.
LineParts StandardLineParts(const standardtime::StandardTime& standard, DegreeStyle style);

// "Earth 2.411 AU (360.7 million km), light time 20 min 03 s, elongation 2.3°, Mars 1.421
// AU from the Sun, next conjunction 2026-01-09, next opposition 2027-02-19": Earth and Mars
// at the moment of `standard`, with the UTC dates of the first conjunction and opposition
// after it. On a narrow terminal the kilometres go first, then the Sun, the later of the
// two events, the elongation, the sooner event and the light time.
LineParts EarthMarsLineParts(const standardtime::StandardTime& standard,
    const standardtime::EarthMars& figures, const standardtime::SolarAlignments& events, DegreeStyle style);

// "20 min 03 s": a light time in seconds, rounded to the second.
std::string LightTimeText(double seconds);

// "Perseverance (77.4509E 18.4446N): LMST 06:01:23, LTST 05:42:09, Sun 1.2° above the
// horizon, azimuth 106.5°"; without a latitude only the two times. A lander's `mission`
// ("Sol 1433 04:36:23") goes after the LMST and the `daylight` (its sunrise and sunset)
// at the end, each when not empty. On a narrow terminal the daylight goes first,
// then the coordinates, the azimuth, "the horizon", LTST, the Sun, the mission and the
// name.
LineParts PlaceLineParts(const StandardPlace& place, const standardtime::SiteTime& site, DegreeStyle style,
    std::string_view mission = {}, std::string_view daylight = {});

// The JSON objects {"tt_minus_utc":..., ...} (with Earth and Mars from
// "earth_distance_au" to "opposition_after") and {"name":..., ...}; the place's object
// takes more members after these.
JsonObject StandardJson(const standardtime::StandardTime& standard);
JsonObject PlaceJson(const StandardPlace& place, const standardtime::SiteTime& site);

// The table of known sites that --site list prints, one line each, line ends included.
std::string FormatSiteList();

// "77.4509E", "175.298E", "18.4446N", "14.64S": up to four decimals, no trailing zeros.
std::string LongitudeText(double eastLongitude);
std::string LatitudeText(double latitude);

// The lines --standard adds under Selvane's own at Unix time `t`: the standard line,
// Earth and Mars, the place's line when there is a place (with its sunrise and sunset when it has a
// latitude, and its mission clock when it is a lander's site), and with `missions` a
// line for each lander.
std::vector<LineParts> StandardLineList(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions = false);

// The same as text, each line with its line end.
std::string StandardLines(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions = false);

// Adds "standard":{...}, with a place "site":{...} and with `missions` "missions":[...] to
// the command's JSON object.
void AddStandardMembers(
    JsonObject& json, double t, const std::optional<StandardPlace>& place, bool missions = false);

}  // namespace selvane::date
