#include "selvane-date/StandardReport.h"

#include "JsonCheck.h"
#include "standardtime/Sites.h"
#include "tests/support/CommaLocale.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace selvane;

using namespace selvane::date;

namespace {

constexpr double k20261222 = 1797897600;  // 2026-12-22 00:00:00 UTC

using json_check::Keys;
using json_check::ParseJson;

StandardPlace PlaceOfSite(std::string_view name)
{
    const standardtime::Site* site = standardtime::FindSite(name);
    EXPECT_NE(site, nullptr) << name;
    return {std::string(site->name), site->eastLongitude, site->latitude};
}

TEST(StandardReport, CoordinatesText)
{
    EXPECT_EQ(LongitudeText(77.4509), "77.4509E");
    EXPECT_EQ(LongitudeText(360 - 184.702), "175.298E");
    EXPECT_EQ(LongitudeText(0), "0E");
    EXPECT_EQ(LongitudeText(359.99999), "360E");  // rounding only; the value is never 360
    EXPECT_EQ(LatitudeText(18.4446), "18.4446N");
    EXPECT_EQ(LatitudeText(-14.640), "14.64S");
    EXPECT_EQ(LatitudeText(0), "0N");
    EXPECT_EQ(LatitudeText(-0.0), "0N");
    EXPECT_EQ(LatitudeText(-0.00001), "0N");
    EXPECT_EQ(LatitudeText(-90), "90S");
}

TEST(StandardReport, LinesAtOneMoment)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    EXPECT_EQ(StandardLineParts(standard, DegreeStyle::Sign).Text(),
        "MTC 12:52:24, MSD 54379.53640, Mars Year 39, Ls 39.0\xC2\xB0 (northern spring)");
    EXPECT_EQ(StandardLineParts(standard, DegreeStyle::Ascii).Text(),
        "MTC 12:52:24, MSD 54379.53640, Mars Year 39, Ls 39.0 deg (northern spring)");

    const StandardPlace perseverance = PlaceOfSite("perseverance");
    const standardtime::SiteTime site
        = standardtime::ComputeSiteTime(standard, perseverance.eastLongitude, *perseverance.latitude);
    EXPECT_EQ(PlaceLineParts(perseverance, site, DegreeStyle::Sign).Text(),
        "Perseverance (77.4509E 18.4446N): LMST 18:02:13, LTST 17:49:04, Sun 7.4\xC2\xB0 above the horizon, "
        "azimuth 284.1\xC2\xB0");

    const StandardPlace bare{std::nullopt, 137.4417, std::nullopt};
    EXPECT_EQ(
        PlaceLineParts(bare, standardtime::ComputeSiteTime(standard, 137.4417, 0), DegreeStyle::Ascii).Text(),
        "137.4417E: LMST 22:02:10, LTST 21:49:02");
}

// The Sun's words follow its sign, and a value that rounds to 0.0 is on the horizon.
TEST(StandardReport, SunAboveOnOrBelowTheHorizon)
{
    struct Row {
        double elevation;
        double azimuth;
        const char* words;
    };
    const Row rows[] = {
        {7.44, 90, "Sun 7.4 deg above the horizon, azimuth 90.0 deg"},
        {-12.36, 270, "Sun 12.4 deg below the horizon, azimuth 270.0 deg"},
        {0.04, 100, "Sun on the horizon, azimuth 100.0 deg"},
        {-0.049, 100, "Sun on the horizon, azimuth 100.0 deg"},
        {-0.05001, 100, "Sun 0.1 deg below the horizon, azimuth 100.0 deg"},
        {45, 359.97, "Sun 45.0 deg above the horizon, azimuth 0.0 deg"},
    };
    const StandardPlace place{"Somewhere", 10, 20};
    for (const Row& row : rows) {
        standardtime::SiteTime site;
        site.solarElevation = row.elevation;
        site.solarAzimuth = row.azimuth;
        const std::string line = PlaceLineParts(place, site, DegreeStyle::Ascii).Text();
        EXPECT_TRUE(line.ends_with(row.words)) << line;
    }
}

// Ls is cut to a tenth, so the last moments of a year never read 360.0.
TEST(StandardReport, SolarLongitudeNeverReads360)
{
    standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    standard.solarLongitude = 359.99;
    standard.season = standardtime::Season::Winter;
    EXPECT_NE(StandardLineParts(standard, DegreeStyle::Ascii).Text().find("Ls 359.9 deg (northern winter)"),
        std::string::npos);
}

// Earth and Mars: the distance in AU and kilometres, the light time, the elongation,
// Mars from the Sun and the next conjunction and opposition, whichever comes first kept
// the longer on a narrow terminal.
TEST(StandardReport, EarthMarsLine)
{
    struct Row {
        const char* name;
        double moment;
        std::size_t columns;
        const char* line;
    };
    const Row rows[] = {
        {"whole", k20261222, 0,
            "Earth 0.996 AU (149.0 million km), light time 8 min 17 s, elongation 111.9\xC2\xB0, Mars 1.640 "
            "AU "
            "from the Sun, next conjunction 2028-03-21, next opposition 2027-02-19"},
        {"an opposition ahead", k20261222, 100,
            "Earth 0.996 AU, light time 8 min 17 s, elongation 111.9\xC2\xB0, next opposition 2027-02-19"},
        {"a conjunction ahead", 1767225600, 100,
            "Earth 2.411 AU, light time 20 min 03 s, elongation 2.3\xC2\xB0, next conjunction 2026-01-09"},
        {"a conjunction ahead, narrower", 1767225600, 80,
            "Earth 2.411 AU, light time 20 min 03 s, next conjunction 2026-01-09"},
        {"the close approach of 2003", 1061977860, 0,
            "Earth 0.373 AU (55.8 million km), light time 3 min 06 s, elongation 173.2\xC2\xB0, Mars 1.381 "
            "AU from "
            "the Sun, next conjunction 2004-09-15, next opposition 2003-08-28"},
        {"narrowest", k20261222, 20, "Earth 0.996 AU"},
    };
    for (const Row& row : rows) {
        const standardtime::StandardTime standard = standardtime::ComputeStandardTime(row.moment);
        const LineParts line = EarthMarsLineParts(standard, standardtime::ComputeEarthMars(standard),
            standardtime::FindSolarAlignments(row.moment), DegreeStyle::Sign);
        EXPECT_EQ(row.columns == 0 ? line.Text() : line.Fit(row.columns), row.line) << row.name;
    }
}

TEST(StandardReport, LightTimeText)
{
    struct Row {
        double seconds;
        const char* text;
    };
    const Row rows[] = {
        {186.2, "3 min 06 s"},
        {1203.048, "20 min 03 s"},
        {1259.5, "21 min 00 s"},  // rounded to the second, carried into the minute
        {59.4, "0 min 59 s"},
        {std::nan(""), "-- min -- s"},
        {-1, "-- min -- s"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LightTimeText(row.seconds), row.text) << row.seconds;
}

TEST(StandardReport, StandardJsonHasExactlyItsFields)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    const std::string text = StandardJson(standard).Text();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const QJsonObject json = ParseJson(text);
    const QSet<QString> fields = {"tt_minus_utc", "mars_sol_date", "mtc", "mtc_hours", "ls", "mars_year",
        "season", "equation_of_time_minutes", "subsolar_longitude", "solar_declination",
        "heliocentric_distance_au", "earth_distance_au", "light_time_s", "solar_elongation",
        "conjunction_before", "conjunction_after", "opposition_before", "opposition_after"};
    EXPECT_EQ(Keys(json), fields);
    // Numbers read back as the very doubles computed.
    EXPECT_EQ(json["tt_minus_utc"].toDouble(), 69.184);
    EXPECT_EQ(json["mars_sol_date"].toDouble(), standard.marsSolDate);
    EXPECT_EQ(json["mtc"].toString(), "12:52:24");
    EXPECT_EQ(json["mtc_hours"].toDouble(), standard.coordinatedMarsTime);
    EXPECT_EQ(json["ls"].toDouble(), standard.solarLongitude);
    EXPECT_EQ(json["mars_year"].toInt(), 39);
    EXPECT_EQ(json["season"].toString(), "northern spring");
    EXPECT_EQ(json["equation_of_time_minutes"].toDouble(), standard.equationOfTime * 4);
    EXPECT_EQ(json["subsolar_longitude"].toDouble(), standard.subsolarLongitude);
    EXPECT_EQ(json["solar_declination"].toDouble(), standard.solarDeclination);
    EXPECT_EQ(json["heliocentric_distance_au"].toDouble(), standard.heliocentricDistance);
    const standardtime::EarthMars figures = standardtime::ComputeEarthMars(standard);
    EXPECT_EQ(json["earth_distance_au"].toDouble(), figures.distance);
    EXPECT_EQ(json["light_time_s"].toDouble(), figures.lightTime);
    EXPECT_EQ(json["solar_elongation"].toDouble(), figures.solarElongation);
    EXPECT_EQ(json["conjunction_before"].toString(), "2026-01-09");
    EXPECT_EQ(json["conjunction_after"].toString(), "2028-03-21");
    EXPECT_EQ(json["opposition_before"].toString(), "2025-01-16");
    EXPECT_EQ(json["opposition_after"].toString(), "2027-02-19");
}

TEST(StandardReport, PlaceJsonWithAndWithoutASite)
{
    const QSet<QString> fields = {"name", "longitude", "latitude", "lmst", "lmst_hours", "ltst", "ltst_hours",
        "solar_elevation", "solar_azimuth"};
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);

    const StandardPlace perseverance = PlaceOfSite("Perseverance");
    const standardtime::SiteTime site
        = standardtime::ComputeSiteTime(standard, perseverance.eastLongitude, *perseverance.latitude);
    const QJsonObject json = ParseJson(PlaceJson(perseverance, site).Text());
    EXPECT_EQ(Keys(json), fields);
    EXPECT_EQ(json["name"].toString(), "Perseverance");
    EXPECT_EQ(json["longitude"].toDouble(), 77.4509);
    EXPECT_EQ(json["latitude"].toDouble(), 18.4446);
    EXPECT_EQ(json["lmst"].toString(), "18:02:13");
    EXPECT_EQ(json["lmst_hours"].toDouble(), site.localMeanSolarTime);
    EXPECT_EQ(json["ltst"].toString(), "17:49:04");
    EXPECT_EQ(json["ltst_hours"].toDouble(), site.localTrueSolarTime);
    EXPECT_EQ(json["solar_elevation"].toDouble(), site.solarElevation);
    EXPECT_EQ(json["solar_azimuth"].toDouble(), site.solarAzimuth);

    // A west longitude given by hand: no name, east in [0, 360), no Sun without a latitude.
    const StandardPlace bare{std::nullopt, 360 - 222.5583, std::nullopt};
    const QJsonObject coordinates
        = ParseJson(PlaceJson(bare, standardtime::ComputeSiteTime(standard, -222.5583, 0)).Text());
    EXPECT_EQ(Keys(coordinates), fields);
    EXPECT_TRUE(coordinates["name"].isNull());
    EXPECT_NEAR(coordinates["longitude"].toDouble(), 137.4417, 1e-9);
    EXPECT_TRUE(coordinates["latitude"].isNull());
    EXPECT_TRUE(coordinates["solar_elevation"].isNull());
    EXPECT_TRUE(coordinates["solar_azimuth"].isNull());
}

TEST(StandardReport, LinesAndJsonMembers)
{
    EXPECT_EQ(StandardLines(k20261222, std::nullopt, DegreeStyle::Ascii),
        "MTC 12:52:24, MSD 54379.53640, Mars Year 39, Ls 39.0 deg (northern spring)\n"
        "Earth 0.996 AU (149.0 million km), light time 8 min 17 s, elongation 111.9 deg, Mars 1.640 AU from "
        "the "
        "Sun, next conjunction 2028-03-21, next opposition 2027-02-19\n");
    const StandardPlace perseverance = PlaceOfSite("Perseverance");
    const std::string lines = StandardLines(k20261222, perseverance, DegreeStyle::Ascii);
    EXPECT_TRUE(lines.ends_with("\nPerseverance (77.4509E 18.4446N): LMST 18:02:13, Sol 2075 18:02:07, LTST "
                                "17:49:04, Sun 7.4 deg above the horizon, azimuth 284.1 deg, sunrise "
                                "2026-12-21T11:29:38Z (LTST 05:38:36), sunset 2026-12-22T00:33:20Z (LTST "
                                "18:21:31)\n"))
        << lines;

    // The members go after those the command's object has already.
    JsonObject alone;
    alone.Add("clock", 1);
    AddStandardMembers(alone, k20261222, std::nullopt);
    const std::string standard = StandardJson(standardtime::ComputeStandardTime(k20261222)).Text();
    EXPECT_EQ(alone.Text(), R"({"clock":1,"standard":)" + standard + "}");
    JsonObject both;
    AddStandardMembers(both, k20261222, perseverance);
    EXPECT_TRUE(both.Text().starts_with(R"({"standard":)" + standard + R"(,"site":{"name":"Perseverance",)"))
        << both.Text();
    EXPECT_TRUE(both.Text().ends_with("}}}")) << both.Text();  // the mission, the site, the object
}

TEST(StandardReport, JsonNamesAreEscaped)
{
    const StandardPlace odd{"a \"quoted\" \\ name\n", 1, 2};
    const QJsonObject json = ParseJson(PlaceJson(odd, standardtime::SiteTime{}).Text());
    EXPECT_EQ(json["name"].toString(), "a \"quoted\" \\ name\n");
}

TEST(StandardReport, NotANumberIsNullInJson)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(std::nan(""));
    const QJsonObject json = ParseJson(StandardJson(standard).Text());
    EXPECT_TRUE(json["mars_sol_date"].isNull());
    EXPECT_EQ(json["mtc"].toString(), "--:--:--");
    for (const char* field : {"earth_distance_au", "light_time_s", "solar_elongation", "conjunction_before",
             "conjunction_after", "opposition_before", "opposition_after"})
        EXPECT_TRUE(json[field].isNull()) << field;
}

TEST(StandardReport, DegreeStyleFollowsTheCodeset)
{
    struct Row {
        const char* codeset;
        DegreeStyle style;
    };
    const Row rows[] = {
        {"UTF-8", DegreeStyle::Sign},
        {"utf8", DegreeStyle::Sign},
        {"UTF8", DegreeStyle::Sign},
        {"ANSI_X3.4-1968", DegreeStyle::Ascii},
        {"ISO-8859-1", DegreeStyle::Ascii},
        {"ISO-8859-15", DegreeStyle::Ascii},
        {"", DegreeStyle::Ascii},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DegreeStyleForCodeset(row.codeset), row.style) << row.codeset;

    // The environment's locale, not the process's: that stays "C". A locale the system
    // lacks still names its character set.
    const char* before = std::getenv("LC_ALL");
    const std::string saved = before != nullptr ? before : "";
    for (const auto& [locale, style] : {std::pair{"C", DegreeStyle::Ascii},
             std::pair{"POSIX", DegreeStyle::Ascii}, std::pair{"xx_NOWHERE.UTF-8", DegreeStyle::Sign},
             std::pair{"xx_NOWHERE.utf8@x", DegreeStyle::Sign}, std::pair{"xx_NOWHERE", DegreeStyle::Ascii},
             std::pair{"xx_NOWHERE.ISO-8859-1", DegreeStyle::Ascii},
             std::pair{"C.UTF-8", DegreeStyle::Sign}}) {
        ::setenv("LC_ALL", locale, 1);
        EXPECT_EQ(CurrentDegreeStyle(), style) << locale;
    }
    if (before != nullptr)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

// A comma-decimal locale must not reach the numbers.
TEST(StandardReport, NumbersIgnoreTheLocale)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    const std::string line = StandardLineParts(standard, DegreeStyle::Ascii).Text();
    const std::string json = StandardJson(standard).Text();
    if (const std::string missing = comma_locale::Prepare(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, comma_locale::kName), nullptr);
    const std::string lineThere = StandardLineParts(standard, DegreeStyle::Ascii).Text();
    const std::string jsonThere = StandardJson(standard).Text();
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(lineThere, line);
    EXPECT_EQ(jsonThere, json);
}

TEST(StandardReport, SiteListHasEverySiteOnItsOwnLine)
{
    const std::string list = FormatSiteList();
    std::size_t lines = 0;
    for (const char c : list)
        lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, standardtime::Sites().size());
    EXPECT_NE(list.find("Perseverance    77.4509E 18.4446N  Jezero crater\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Spirit          175.298E   14.64S  Gusev crater\n"), std::string::npos) << list;
}

}  // namespace
