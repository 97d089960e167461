/*
 * Checks how the standard time, a site and the landers' mission clocks are written, both as lines
 * of text and as JSON. Most tests fix a moment, compute the standard time for it and compare whole
 * texts or parsed members with worked values. Two moments do most of the work: one in 2026, and
 * one in 1998 at which some missions have not yet reached their first sol. Landers are picked from
 * the rows by position, so the expected values depend on the order of the site table.
 */
#include "selvane-date/MissionReport.h"

#include "JsonCheck.h"
#include "selvane-date/PlaceOptions.h"
#include "standardtime/Sites.h"
#include "tests/support/CommaLocale.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace selvane;

using namespace selvane::date;

namespace {

constexpr double k20261222 = 1797897600;      // 2026-12-22 00:00:00 UTC
constexpr double kWorkedExample = 896626897;  // 1998-05-31 15:01:37 UTC: before the later landings

using json_check::Keys;
using json_check::ParseJson;

// A newline at the end of the text adds no empty line, and an empty text gives no lines, so the
// counts checked below are of real lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The landers' lines of --missions, after the standard line and Earth and Mars.
std::vector<std::string> MissionLines(double t, DegreeStyle style)
{
    std::vector<std::string> lines = Lines(StandardLines(t, std::nullopt, style, true));
    // Bounded by the number of lines, so that a text that is too short gives an empty list, and
    // the caller's check of the size fails, instead of erasing past the end.
    lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(2, std::ssize(lines)));
    return lines;
}

// The standard time's members in an object of their own.
std::string StandardMembers(double t, const std::optional<StandardPlace>& place, bool missions = false)
{
    JsonObject json;
    AddStandardMembers(json, t, place, missions);
    return json.Text();
}

// The array is wrapped in an object because ParseJson accepts only an object at the top.
std::string MissionsObject(const standardtime::StandardTime& standard)
{
    JsonObject json;
    json.Add("missions", MissionsJson(standard));
    return json.Text();
}

TEST(MissionReport, IsoUtcText)
{
    struct Row {
        double unixSeconds;
        const char* text;
    };
    // Half a second before 29 February 2000 rounds up and so turns the date as well, while 0.4
    // past the day's last second rounds down and stays in it. The row of -1 checks that time
    // before 1970 counts backwards from midnight.
    const Row rows[] = {
        {0, "1970-01-01T00:00:00Z"},
        {k20261222, "2026-12-22T00:00:00Z"},
        {951782399.5, "2000-02-29T00:00:00Z"},  // rounded to the second
        {951868799.4, "2000-02-29T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {-5364662400, "1800-01-01T00:00:00Z"},
        {7258118399, "2199-12-31T23:59:59Z"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsoUtcText(row.unixSeconds), row.text) << row.unixSeconds;
}

// One line per lander in the order of the sites, the approximate clocks marked, the
// ended missions with the date of their last contact, a lander before its first sol
// with no sol, and the columns lined up.
TEST(MissionReport, LinesForEveryLander)
{
    const std::vector<std::string> lines = MissionLines(k20261222, DegreeStyle::Ascii);
    // Stops the test here if a line is missing, as the lines below are read by their index.
    ASSERT_EQ(lines.size(), standardtime::Sites().size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with(standardtime::Sites()[i].name)) << lines[i];
    EXPECT_EQ(lines[0],
        "Viking 1      Sol 17924  10:15:54  LTST 09:27:28  Sun 53.4 deg up  (approximate)  ended 1982-11-11");
    EXPECT_EQ(
        lines[3], "Spirit        Sol 8164   23:52:16  LTST 00:20:27  Sun 85.0 deg down  ended 2010-03-22");
    EXPECT_EQ(lines[6], "Curiosity     Sol 5110   22:02:05  LTST 21:49:02  Sun 56.0 deg down");
    EXPECT_EQ(lines[8], "Perseverance  Sol 2075   18:02:07  LTST 17:49:04  Sun 7.4 deg up");

    // A lander before its first sol has no clock, so its text fills the columns of both: "Sol
    // 17924", "10:15:54" and the two blanks after each take 21 characters, and "before Sol 1" is
    // padded with 9 blanks to the same 21. That keeps LTST lined up.
    const std::vector<std::string> early = MissionLines(kWorkedExample, DegreeStyle::Sign);
    ASSERT_EQ(early.size(), standardtime::Sites().size());
    // The sols go on being counted after the last contact: this moment is in 1998, eight months
    // after the date at the end of the line.
    EXPECT_EQ(early[2],
        "Pathfinder    Sol 323    03:12:52  LTST 03:12:52  Sun 42.5\xC2\xB0 down  (approximate)  ended "
        "1997-09-27");
    // A count from Sol 1 is before Sol 1.
    EXPECT_TRUE(early[3].starts_with("Spirit        before Sol 1         LTST ")) << early[3];
    EXPECT_TRUE(early[6].starts_with("Curiosity     before Sol 0         LTST ")) << early[6];
    EXPECT_EQ(early[6].find("approximate"), std::string::npos);
    // The marks do not depend on the moment. This line has both of them, though in 1998 the first
    // sol and the last contact are still to come.
    EXPECT_TRUE(early[9].starts_with("Zhurong       before Sol 0         LTST ")) << early[9];
    EXPECT_TRUE(early[9].ends_with("(approximate)  ended 2022-05-18")) << early[9];
}

TEST(MissionReport, JsonRowsHaveTheClocksFieldsAndNullBeforeTheFirstSol)
{
    // Compared as a set, so a member too many fails as well as one too few, whatever their order.
    // A member that is null still has to be there, such as "ended" for a mission that goes on.
    const QSet<QString> fields = {"name", "sol", "mission_time", "mission_hours", "first_sol", "clock",
        "clock_longitude", "ended", "ltst", "ltst_hours", "solar_elevation"};
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    const QJsonArray rows = ParseJson(MissionsObject(standard))["missions"].toArray();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(standardtime::Sites().size()));
    for (const auto& row : rows)
        EXPECT_EQ(Keys(row.toObject()), fields);

    const QJsonObject perseverance = rows[8].toObject();
    EXPECT_EQ(perseverance["name"].toString(), "Perseverance");
    EXPECT_EQ(perseverance["sol"].toInteger(), 2075);
    EXPECT_EQ(perseverance["mission_time"].toString(), "18:02:07");
    // Exact equality is right here: the writer gives the shortest digits that read back as the
    // same double, so nothing is lost on the way through the text.
    EXPECT_EQ(perseverance["mission_hours"].toDouble(),
        standardtime::ComputeMissionTime(*standardtime::FindMission("Perseverance"), standard).missionHours);
    EXPECT_EQ(perseverance["first_sol"].toInt(), 0);
    EXPECT_EQ(perseverance["clock"].toString(), "published");
    // The longitude the mission clock is kept at, which need not be the lander's own: the site's
    // line further down places Perseverance at 77.4509E.
    EXPECT_EQ(perseverance["clock_longitude"].toDouble(), 77.43);
    EXPECT_EQ(perseverance["ltst"].toString(), "17:49:04");
    EXPECT_TRUE(perseverance["ended"].isNull());
    const QJsonObject pathfinder = rows[2].toObject();
    EXPECT_EQ(pathfinder["clock"].toString(), "approximate");
    EXPECT_EQ(pathfinder["first_sol"].toInt(), 1);
    EXPECT_EQ(pathfinder["clock_longitude"].toDouble(), 326.78);
    EXPECT_EQ(pathfinder["ended"].toString(), "1997-09-27");
    // Spirit on its published hybrid clock; Viking 1's Lander Local Time in Earth hours.
    const QJsonObject spirit = rows[3].toObject();
    EXPECT_EQ(spirit["clock"].toString(), "published");
    EXPECT_EQ(spirit["sol"].toInteger(), 8164);
    EXPECT_EQ(spirit["mission_time"].toString(), "23:52:16");
    EXPECT_EQ(spirit["clock_longitude"].toDouble(), 165.02);
    const QJsonObject viking = rows[0].toObject();
    EXPECT_EQ(viking["mission_time"].toString(), "10:15:54");
    // The range runs from 10:15:54 to 10:15:55, the values that show as 10:15:54 when the part of
    // a second is dropped.
    EXPECT_NEAR(viking["mission_hours"].toDouble(), 10 + 15.0 / 60 + 54.5 / 3600, 0.5 / 3600);
    EXPECT_EQ(viking["ended"].toString(), "1982-11-11");

    const QJsonArray early
        = ParseJson(MissionsObject(standardtime::ComputeStandardTime(kWorkedExample)))["missions"].toArray();
    // Before the first sol the three members of the mission's count are null together, while the
    // local solar time, which needs only the place and the moment, is still given.
    const QJsonObject curiosity = early[6].toObject();
    EXPECT_TRUE(curiosity["sol"].isNull());
    EXPECT_TRUE(curiosity["mission_time"].isNull());
    EXPECT_TRUE(curiosity["mission_hours"].isNull());
    EXPECT_EQ(curiosity["first_sol"].toInt(), 0);
    EXPECT_FALSE(curiosity["ltst"].isNull());
    EXPECT_EQ(early[2].toObject()["sol"].toInteger(), 323);
    const QJsonObject spiritEarly = early[3].toObject();
    EXPECT_TRUE(spiritEarly["sol"].isNull());
    EXPECT_TRUE(spiritEarly["mission_time"].isNull());
    EXPECT_TRUE(spiritEarly["mission_hours"].isNull());
    EXPECT_EQ(spiritEarly["first_sol"].toInt(), 1);
}

// A place as given on the command line and what its line and object must show. Arguments that a
// row does not name stay unset, and whether the site is among them decides if a mission clock is
// expected.
struct SiteRow {
    const char* name;
    PlaceArguments arguments;
    const char* daylight;  // nullptr: none (no latitude)
    const char* lineEnd;
};

// The site's line and object gain the sunrise and sunset of the local sol, and for a
// lander its mission clock; polar day and night have no times.
TEST(MissionReport, SiteGainsSunriseSunsetAndTheLandersClock)
{
    // The two polar rows share one moment and one longitude and differ only in hemisphere, so
    // where one has the Sun up all sol the other has it down. With no latitude the line ends at
    // the LTST, as there is no height of the Sun to give and no sunrise to look for.
    const SiteRow rows[] = {
        {"a lander's site", {.site = "Perseverance"}, "day and night",
            "sunrise 2026-12-21T11:29:38Z (LTST 05:38:36), sunset 2026-12-22T00:33:20Z (LTST 18:21:31)"},
        {"polar day", {.longitude = "10", .latitude = "80N"}, "polar day", "azimuth 201.1 deg, polar day"},
        {"polar night", {.longitude = "10", .latitude = "80S"}, "polar night", ", polar night"},
        {"no latitude", {.longitude = "10"}, nullptr, "LTST 13:19:16"},
    };
    for (const SiteRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto resolved = ResolvePlace(row.arguments);
        // There are two things to check before the place is used: that the arguments were
        // accepted, and that they named a place at all. The message tells the two apart.
        ASSERT_TRUE(resolved && *resolved) << (resolved ? "no place" : resolved.Error());
        const std::vector<std::string> lines = Lines(StandardLines(k20261222, *resolved, DegreeStyle::Ascii));
        // The two lines that every report starts with and then the site's, which is why the site
        // is read at index 2.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_TRUE(lines[2].ends_with(row.lineEnd)) << lines[2];

        const QJsonObject site = ParseJson(StandardMembers(k20261222, *resolved))["site"].toObject();
        // The members must be there even when they have no value: contains() is true for a null,
        // so a reader of the JSON finds the same names for every place.
        for (const char* field :
            {"sunrise_utc", "sunset_utc", "sunrise_ltst", "sunset_ltst", "daylight", "mission"})
            EXPECT_TRUE(site.contains(field)) << field;
        // The null pointer is ruled out first, since a std::string must not be made from one. One
        // sunrise member and one sunset member then stand for the four times.
        const bool times = row.daylight != nullptr && std::string(row.daylight) == "day and night";
        EXPECT_EQ(site["sunrise_utc"].isNull(), !times);
        EXPECT_EQ(site["sunset_ltst"].isNull(), !times);
        if (row.daylight != nullptr)
            EXPECT_EQ(site["daylight"].toString(), row.daylight);
        else
            EXPECT_TRUE(site["daylight"].isNull());
        EXPECT_EQ(site["mission"].isNull(), !row.arguments.site.has_value());
    }

    // The name is in lower case here, yet the line checked below has it as "Perseverance".
    const std::optional<StandardPlace> perseverance = *ResolvePlace({.site = "perseverance"});
    const QJsonObject site = ParseJson(StandardMembers(k20261222, perseverance))["site"].toObject();
    // The sunrise belongs to the local sol, so it can fall on the UTC date before the moment asked
    // for. The sunset can be checked by hand: from LTST 17:49:04 to 18:21:31 is 1947 Mars seconds,
    // each about 1.0275 seconds long, which makes 2000 seconds, or 00:33:20 after midnight.
    EXPECT_EQ(site["sunrise_utc"].toString(), "2026-12-21T11:29:38Z");
    EXPECT_EQ(site["sunset_utc"].toString(), "2026-12-22T00:33:20Z");
    EXPECT_EQ(site["sunrise_ltst"].toString(), "05:38:36");
    EXPECT_EQ(site["sunset_ltst"].toString(), "18:21:31");
    const QJsonObject mission = site["mission"].toObject();
    EXPECT_EQ(mission["sol"].toInteger(), 2075);
    EXPECT_EQ(mission["mission_time"].toString(), "18:02:07");
    EXPECT_EQ(mission["clock"].toString(), "published");
    // The LMST is for the lander's own longitude and the mission clock for 77.43. The 0.0209
    // degrees between them, at 240 seconds a degree, are about 5 seconds, and 6 in the texts,
    // which show whole seconds.
    EXPECT_EQ(Lines(StandardLines(k20261222, perseverance, DegreeStyle::Ascii))[2].find(
                  "Perseverance (77.4509E 18.4446N): LMST 18:02:13, Sol 2075 18:02:07, LTST 17:49:04, Sun"),
        0u);
}

TEST(MissionReport, ASolWithOnlyOneCrossingNamesTheOther)
{
    // Built by hand, with just one of the two times set, so that the test need not look for a
    // place and a sol where this happens.
    standardtime::SolDaylight day;
    day.sunrise = k20261222;
    EXPECT_TRUE(DaylightText(day, 0, 70).ends_with(", no sunset this sol")) << DaylightText(day, 0, 70);
    EXPECT_TRUE(DaylightText(day, 0, 70).starts_with("sunrise 2026-12-22T00:00:00Z (LTST "));
    day.sunrise.reset();
    day.sunset = k20261222;
    EXPECT_TRUE(DaylightText(day, 0, 70).starts_with("no sunrise this sol, sunset 2026-12-22T00:00:00Z"));
    JsonObject members;
    AddDaylightMembers(members, &day, 0, 70);
    const QJsonObject json = ParseJson(members.Text());
    EXPECT_TRUE(json["sunrise_utc"].isNull());
    EXPECT_EQ(json["sunset_utc"].toString(), "2026-12-22T00:00:00Z");
    // One crossing is enough for "day and night": the Sun is then up for a part of the sol and
    // down for the rest, so it is neither of the polar cases.
    EXPECT_EQ(json["daylight"].toString(), "day and night");
}

TEST(MissionReport, NumbersIgnoreTheLocale)
{
    // The texts to compare with are made first, before the locale changes.
    const std::optional<StandardPlace> curiosity = *ResolvePlace({.site = "curiosity"});
    const std::string lines = StandardLines(k20261222, curiosity, DegreeStyle::Ascii, true);
    const std::string json = StandardMembers(k20261222, curiosity, true);
    if (const std::string missing = comma_locale::Prepare(); !missing.empty())
        GTEST_SKIP() << missing;
    // Asks for the current locale without changing it. The name is copied into a string because a
    // later call of setlocale may overwrite the text that the pointer leads to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // If this fails the locale is as it was, so leaving the test here leaves nothing to restore.
    ASSERT_NE(std::setlocale(LC_ALL, comma_locale::kName), nullptr);
    const std::string linesThere = StandardLines(k20261222, curiosity, DegreeStyle::Ascii, true);
    const std::string jsonThere = StandardMembers(k20261222, curiosity, true);
    // Put back before anything is compared, so that the checks and the tests that run after this
    // one have the usual locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(linesThere, lines);
    EXPECT_EQ(jsonThere, json);
    // Shows that the landers are in the text that was compared, and that their numbers have a
    // point: a decimal comma would split 137.42 into two values and break the JSON.
    EXPECT_NE(json.find(",\"missions\":[{\"name\":\"Viking 1\","), std::string::npos) << json;
    EXPECT_NE(json.find("\"clock_longitude\":137.42,"), std::string::npos) << json;
}

// On a narrow terminal a lander's line keeps its name and sol longest, and its
// "(approximate)" longer than everything else.
TEST(MissionReport, NarrowLinesKeepTheNameTheSolAndTheMark)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    const LineParts viking
        = MissionLineParts(*standardtime::FindMission("Viking 1"), standard, DegreeStyle::Ascii);
    // The whole line has 98 characters. Without the Sun's 17 it has 81 and fits in 90; without the
    // LTST it has 66 and fits in 70; without the date of the last contact it has 48, which fits in
    // 60 and just fits in 48. At 40 the mark goes too, which leaves 33.
    EXPECT_EQ(
        viking.Fit(90), "Viking 1      Sol 17924  10:15:54  LTST 09:27:28  (approximate)  ended 1982-11-11");
    EXPECT_EQ(viking.Fit(70), "Viking 1      Sol 17924  10:15:54  (approximate)  ended 1982-11-11");
    EXPECT_EQ(viking.Fit(60), "Viking 1      Sol 17924  10:15:54  (approximate)");
    EXPECT_EQ(viking.Fit(48), "Viking 1      Sol 17924  10:15:54  (approximate)");
    EXPECT_EQ(viking.Fit(40), "Viking 1      Sol 17924  10:15:54");
    const LineParts curiosity
        = MissionLineParts(*standardtime::FindMission("Curiosity"), standard, DegreeStyle::Ascii);
    // With neither a mark nor an end date to make room for, this line still has its LTST at 60
    // columns, where the one above has lost it: it takes 48 characters.
    EXPECT_EQ(curiosity.Fit(60), "Curiosity     Sol 5110   22:02:05  LTST 21:49:02");
    EXPECT_EQ(curiosity.Fit(40), "Curiosity     Sol 5110   22:02:05");
}

// The mission text of a site's line: the marks in brackets after the time.
TEST(MissionReport, MissionTextMarksTheApproximateAndTheEnded)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    // Works out the mission's clock at the later moment and gives both to MissionText. The name
    // has to be one that FindMission knows, as its result is used straight away.
    const auto text = [&](const char* name) {
        const standardtime::Mission& mission = *standardtime::FindMission(name);
        return MissionText(mission, standardtime::ComputeMissionTime(mission, standard));
    };
    // Two marks share one pair of brackets, and a mission with neither has no brackets at all. The
    // parts are one blank apart, without the padding of the landers' table.
    EXPECT_EQ(text("Viking 1"), "Sol 17924 10:15:54 (approximate, ended 1982-11-11)");
    EXPECT_EQ(text("Spirit"), "Sol 8164 23:52:16 (ended 2010-03-22)");
    EXPECT_EQ(text("Perseverance"), "Sol 2075 18:02:07");
    const standardtime::StandardTime early = standardtime::ComputeStandardTime(kWorkedExample);
    EXPECT_EQ(MissionText(*standardtime::FindMission("Spirit"),
                  standardtime::ComputeMissionTime(*standardtime::FindMission("Spirit"), early)),
        "before Sol 1");
    // Before the first sol the text is only that, with no brackets, though this mission has both
    // marks: they qualify a time, and there is none yet. The landers' table differs here and keeps
    // them.
    EXPECT_EQ(MissionText(*standardtime::FindMission("Zhurong"),
                  standardtime::ComputeMissionTime(*standardtime::FindMission("Zhurong"), early)),
        "before Sol 0");
}

}  // namespace
