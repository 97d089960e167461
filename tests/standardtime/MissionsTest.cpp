#include "standardtime/Missions.h"

#include "standardtime/Sites.h"
#include "standardtime/StandardTime.h"
#include "standardtime/TimeOfSol.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

using namespace selvane;

namespace {

constexpr double kSolSeconds = 88775.244;

const standardtime::Mission& Named(std::string_view name)
{
    const standardtime::Mission* mission = standardtime::FindMission(name);
    EXPECT_NE(mission, nullptr) << name;
    return mission != nullptr ? *mission : standardtime::Missions().front();
}

standardtime::MissionTime At(std::string_view name, double unixSeconds)
{
    return standardtime::ComputeMissionTime(Named(name), standardtime::ComputeStandardTime(unixSeconds));
}

TEST(Missions, FollowTheSitesOneToOneAndCountApproximateClocksAtTheLanding)
{
    const auto sites = standardtime::Sites();
    const auto missions = standardtime::Missions();
    ASSERT_EQ(missions.size(), sites.size());
    for (std::size_t i = 0; i < sites.size(); ++i) {
        SCOPED_TRACE(std::string(sites[i].name));
        EXPECT_EQ(missions[i].name, sites[i].name);
        if (missions[i].clock == standardtime::MissionClock::Approximate)
            EXPECT_EQ(missions[i].clockEastLongitude, sites[i].eastLongitude);
        else  // a planned longitude is within a few kilometres of the landing
            EXPECT_NEAR(missions[i].clockEastLongitude, sites[i].eastLongitude, 1.0);
    }
    EXPECT_EQ(&Named("viking-1"), &missions[0]);
    EXPECT_EQ(&Named("PERSEVERANCE"), &missions[8]);
    EXPECT_EQ(standardtime::FindMission("Jezero"), nullptr);
    EXPECT_EQ(standardtime::FindMission(""), nullptr);
    EXPECT_EQ(standardtime::MissionClockName(standardtime::MissionClock::Published), "published");
    EXPECT_EQ(standardtime::MissionClockName(standardtime::MissionClock::Approximate), "approximate");
}

struct ClockStart {
    const char* name;
    double printedUtc;  // the UTC that the clock's kernel prints for its ET0
};

// Each published clock reads 00:00:00 on its first sol at its starting moment, and
// has no sol before it. The printed UTC is rounded, up to a few milliseconds either
// side of ET0, so the moment is taken 10 ms after it.
TEST(Missions, PublishedClocksStartAtMidnightOfTheirFirstSol)
{
    const ClockStart starts[] = {
        {"Phoenix", 1211698278.0},         // 2008-05-25T06:51:18
        {"Curiosity", 1344174599.0},       // 2012-08-05T13:49:59
        {"InSight", 1543209050.3356},      // 2018-11-26T05:10:50.3356
        {"Perseverance", 1613622255.8058}  // 2021-02-18T04:24:15.8058
    };
    for (const ClockStart& start : starts) {
        SCOPED_TRACE(start.name);
        const standardtime::Mission& mission = Named(start.name);
        EXPECT_EQ(mission.clock, standardtime::MissionClock::Published);
        const standardtime::MissionTime first = At(start.name, start.printedUtc + 0.01);
        ASSERT_TRUE(first.sol);
        EXPECT_EQ(*first.sol, mission.firstSol);
        EXPECT_EQ(standardtime::TimeOfSolText(first.missionHours), "00:00:00");

        const standardtime::MissionTime before = At(start.name, start.printedUtc - 1);
        EXPECT_FALSE(before.sol);
        EXPECT_EQ(before.missionHours, 0);

        // ET0 itself, turned into UTC here: exactly the start, not the sol before it.
        const double et0Utc = mission.start + 946728000 - standardtime::TtMinusUtc(start.printedUtc);
        const standardtime::MissionTime exact = At(start.name, et0Utc);
        ASSERT_TRUE(exact.sol);
        EXPECT_EQ(*exact.sol, mission.firstSol);
        EXPECT_LT(exact.missionHours, 1e-6);

        // A sol of 88775.244 ET seconds later: the next sol's midnight.
        const standardtime::MissionTime next = At(start.name, et0Utc + kSolSeconds + 0.001);
        EXPECT_EQ(next.sol, mission.firstSol + 1);
        EXPECT_EQ(standardtime::TimeOfSolText(next.missionHours), "00:00:00");
        const standardtime::MissionTime last = At(start.name, et0Utc + kSolSeconds - 0.01);
        EXPECT_EQ(last.sol, mission.firstSol);
        EXPECT_EQ(standardtime::TimeOfSolText(last.missionHours), "23:59:59");
    }
}

struct PublishedSol {
    const char* name;
    double unixSeconds;
    int sol;
    const char* note;
};

TEST(Missions, GiveTheSolNumbersTheTeamsPublished)
{
    const PublishedSol rows[] = {
        // The Curiosity team's own check: UT 2012-08-05 13:50:00 is 00:00 on Sol 0.
        {"Curiosity", 1344174600, 0, "2012-08-05T13:50:00"},
        // Sol 3000 began about 2021-01-13 01:13 UTC.
        {"Curiosity", 1610500380 - 120, 2999, "2021-01-13T01:11"},
        {"Curiosity", 1610500380 + 120, 3000, "2021-01-13T01:15"},
        // Perseverance was on sol 1037 on 2024-01-20 and on sol 1433 at 2025-03-01 18:37.
        {"Perseverance", 1705752000, 1037, "2024-01-20T12:00"},
        {"Perseverance", 1740854220, 1433, "2025-03-01T18:37"},
    };
    for (const PublishedSol& row : rows) {
        SCOPED_TRACE(row.note);
        EXPECT_EQ(At(row.name, row.unixSeconds).sol, row.sol);
    }
    EXPECT_EQ(standardtime::TimeOfSolText(At("Curiosity", 1344174600).missionHours), "00:00:00");
}

// The published clocks agree with the LMST of their longitude (C-3) to a few seconds.
TEST(Missions, PublishedMissionTimeIsTheLmstOfTheClocksLongitude)
{
    const double moment = 1797897600;  // 2026-12-22T00:00:00Z
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(moment);
    for (const standardtime::Mission& mission : standardtime::Missions()) {
        SCOPED_TRACE(std::string(mission.name));
        const double lmst
            = standardtime::ComputeSiteTime(standard, mission.clockEastLongitude, 0).localMeanSolarTime;
        const double difference = standardtime::ComputeMissionTime(mission, standard).missionHours - lmst;
        const double marsSeconds = std::remainder(difference, 24) * 3600;
        EXPECT_LT(std::abs(marsSeconds), mission.clock == standardtime::MissionClock::Published ? 3 : 1e-3);
    }
}

// The approximate clocks: the landing's local sol is the first sol, from its LMST
// midnight on; the sol before it has no number.
TEST(Missions, ApproximateClocksCountLocalSolsFromTheLandingSol)
{
    for (const standardtime::Mission& mission : standardtime::Missions()) {
        if (mission.clock != standardtime::MissionClock::Approximate)
            continue;
        SCOPED_TRACE(std::string(mission.name));
        const standardtime::StandardTime landing = standardtime::ComputeStandardTime(mission.start);
        const double lmst
            = standardtime::ComputeSiteTime(landing, mission.clockEastLongitude, 0).localMeanSolarTime;
        // Every landing was hours away from a midnight, so its sol is not in doubt.
        EXPECT_GT(lmst, 2);
        EXPECT_LT(lmst, 22);
        const standardtime::MissionTime atLanding = standardtime::ComputeMissionTime(mission, landing);
        EXPECT_EQ(atLanding.sol, mission.firstSol);
        EXPECT_NEAR(atLanding.missionHours, lmst, 1e-6);

        // From the landing back to the sol's midnight: 1.0274912517 s a Mars second.
        const double midnight = mission.start - lmst * 3600 * 1.0274912517;
        EXPECT_EQ(At(mission.name, midnight + 0.01).sol, mission.firstSol);
        EXPECT_FALSE(At(mission.name, midnight - 0.01).sol);
        EXPECT_EQ(At(mission.name, midnight + 10 * kSolSeconds + 0.01).sol, mission.firstSol + 10);
        EXPECT_EQ(At(mission.name, midnight + 10 * kSolSeconds - 0.01).sol, mission.firstSol + 9);
    }
    EXPECT_EQ(Named("Pathfinder").firstSol, 1);
    EXPECT_EQ(Named("Spirit").firstSol, 1);
    EXPECT_EQ(Named("Opportunity").firstSol, 1);
    EXPECT_EQ(Named("Viking 1").firstSol, 0);
    EXPECT_EQ(Named("Viking 2").firstSol, 0);
}

}  // namespace
