#include "readout/Readout.h"

#include "platform/Translation.h"
#include "standardtime/Missions.h"
#include "standardtime/Sites.h"

#include <gtest/gtest.h>
#include <string>

using namespace selvane;
using namespace selvane::readout;

namespace {

constexpr double k20261222 = 1797897600;  // 2026-12-22 00:00:00 UTC
// 2025-03-01 18:37:00 UTC: Perseverance on its sol 1433, as its team published.
constexpr std::int64_t kPublishedSolMs = 1740854220000;

// The side is the text's: a Sun that reads 0.0 is on the horizon, whichever its sign.
TEST(Readout, TheSunsSideFollowsItsDegreesAsWritten)
{
    struct Row {
        double elevation;
        SunSide side;
        const char* degrees;
        const char* text;
    };
    const Row rows[] = {
        {52.34, SunSide::Above, "52.3", "52.3\u00b0 up"},
        {-4, SunSide::Below, "4.0", "4.0\u00b0 down"},
        {0.049, SunSide::OnHorizon, "0.0", "on the horizon"},
        {-0.049, SunSide::OnHorizon, "0.0", "on the horizon"},
        {-0.0, SunSide::OnHorizon, "0.0", "on the horizon"},
        {0.051, SunSide::Above, "0.1", "0.1\u00b0 up"},
        {-0.051, SunSide::Below, "0.1", "0.1\u00b0 down"},
        {-90, SunSide::Below, "90.0", "90.0\u00b0 down"},
    };
    for (const Row& row : rows) {
        const Sun sun = ReadSun(row.elevation);
        EXPECT_EQ(sun.side, row.side) << row.elevation;
        EXPECT_EQ(sun.degrees, row.degrees) << row.elevation;
        EXPECT_EQ(SunText(sun), row.text) << row.elevation;
    }
}

TEST(Readout, StandardFiguresWithLsCutToATenth)
{
    standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    const Standard figures = ReadStandard(standard);
    EXPECT_EQ(figures.mtc, "12:52:24");
    EXPECT_EQ(figures.marsSolDate, "54379.53640");
    EXPECT_EQ(figures.marsYear, "39");
    EXPECT_EQ(figures.solarLongitude, "39.0");
    EXPECT_EQ(figures.season, standardtime::Season::Spring);
    for (const auto& [ls, text] :
        {std::pair{359.99, "359.9"}, {39.06, "39.0"}, {0.0, "0.0"}, {0.09999, "0.0"}}) {
        standard.solarLongitude = ls;
        EXPECT_EQ(ReadStandard(standard).solarLongitude, text) << ls;
    }
}

// Whether a lander is asked for by its site or by its mission, it reads alike: its own
// clock, at its own site.
TEST(Readout, ALanderReadsAlikeByItsSiteAndByItsMission)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(k20261222);
    for (const standardtime::Mission& mission : standardtime::Missions()) {
        SCOPED_TRACE(mission.name);
        const standardtime::Site* site = standardtime::FindSite(mission.name);
        ASSERT_NE(site, nullptr);
        const Lander bySite = ReadLander(*site, standard);
        const Lander byMission = ReadLander(mission, standard);
        EXPECT_EQ(bySite.mission, &mission);
        EXPECT_EQ(bySite.sol, byMission.sol);
        EXPECT_EQ(bySite.missionTime, byMission.missionTime);
        EXPECT_EQ(bySite.ltst, byMission.ltst);
        EXPECT_EQ(bySite.solarElevation, byMission.solarElevation);
        EXPECT_EQ(bySite.approximate, mission.clock == standardtime::MissionClock::Approximate);
    }
    const Lander curiosity = ReadLander(*standardtime::FindMission("Curiosity"), standard);
    EXPECT_EQ(curiosity.sol, 5110);
    EXPECT_EQ(curiosity.missionTime, "22:02:05");
    EXPECT_EQ(curiosity.ltst, "21:49:02");
    EXPECT_EQ(ReadSun(curiosity.solarElevation).degrees, "56.0");

    // Before its landing a lander has no sol and no mission time, but a Sun and an LTST.
    const Lander early = ReadLander(
        *standardtime::FindMission("Perseverance"), standardtime::ComputeStandardTime(1590969600));
    EXPECT_FALSE(early.sol);
    EXPECT_EQ(early.missionTime, "");
    EXPECT_EQ(early.ltst.size(), 8U);
}

// Selvane's calendar counts whole seconds: the last millisecond of a second reads as its first.
TEST(Readout, SelvaneDateOfTheWholeSecond)
{
    for (const std::int64_t ms : {kPublishedSolMs, kPublishedSolMs + 999}) {
        const Selvane selvane = ReadSelvane(ms);
        EXPECT_EQ(selvane.date, "Moonsol 26 Quintus 81") << ms;
        EXPECT_EQ(selvane.marsSolDate, "53736.966") << ms;
        EXPECT_EQ(selvane.timeOfSol, "23:48:40") << ms;
    }
}

// The texts that speak a language are looked up in the catalogue's contexts of the
// readouts and of the seasons, and a translation may put the degrees anywhere.
TEST(Readout, TextsInTheUsersLanguage)
{
    runtime::SetMessageTranslator([](const char* context, std::string_view message) {
        if (std::string_view(context) == "Season")
            return std::string("(").append(message).append(")");
        if (std::string_view(context) != "Readout")
            return std::string(message);
        if (message == "%1\u00b0 up")
            return std::string("Sonne %1 Grad hoch");
        return std::string("<").append(message).append(">");
    });
    EXPECT_EQ(SunText(ReadSun(52.34)), "Sonne 52.3 Grad hoch");
    EXPECT_EQ(SunText(ReadSun(0)), "<on the horizon>");
    EXPECT_EQ(SeasonText(standardtime::Season::Autumn), "(northern autumn)");
    runtime::SetMessageTranslator(nullptr);
    EXPECT_EQ(SeasonText(standardtime::Season::Winter), "northern winter");
}

}  // namespace
