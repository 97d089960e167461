#include "Missions.h"

#include "Sites.h"

#include <cmath>

namespace selvane::standardtime {
namespace {

// 2000-01-01 12:00:00 as Unix seconds. Taken on the TT scale, a moment's TT minus this
// is its ephemeris seconds past J2000 (TDB is within 2 ms of TT).
constexpr double kJ2000UnixSeconds = 946728000;
// The navigation teams' sol: 88775.244 ET seconds.
constexpr double kEphemerisSecondsPerSol = 88775.244;

// The published clocks are the LMST clock kernels of NASA's navigation and ancillary
// information facility: ET0 is the midnight that began the first sol, and the longitude
// the one the team planned for. The approximate clocks start at the landing as NSSDC
// (NASA's space science data archive) or the mission gives it; only its local sol
// matters, and each of these landings was hours from a local midnight.
constexpr Mission kMissions[] = {
    // Landed 1976-07-20 11:53:06 UTC (NSSDC); the landing sol was Sol 0.
    {"Viking 1", 0, MissionClock::Approximate, 312.05, 206711586},
    // Landed 1976-09-03 22:37:50 UTC (NSSDC); Sol 0.
    {"Viking 2", 0, MissionClock::Approximate, 134.26, 210638270},
    // Landed 1997-07-04 16:56:55 UTC (NSSDC); the landing sol was Sol 1.
    {"Pathfinder", 1, MissionClock::Approximate, 326.78, 868035415},
    // Landed 2004-01-04 04:35 UTC, as received on Earth (NASA/JPL); Sol 1.
    {"Spirit", 1, MissionClock::Approximate, 175.298, 1073190900},
    // Landed 2004-01-25 05:05 UTC, as received on Earth (NASA/JPL); Sol 1.
    {"Opportunity", 1, MissionClock::Approximate, 354.47, 1075007100},
    // Phoenix's kernel gives ET0 and calls the longitude the planned site without a
    // figure. 233.36 E is the longitude whose LMST (C-3) reads midnight at ET0 (233.356),
    // to the two decimals of the other clocks; done the same way, their ET0 give their
    // published longitudes to within 0.005 degrees.
    {"Phoenix", 0, MissionClock::Published, 233.36, 264970343.185},
    {"Curiosity", 0, MissionClock::Published, 137.42, 397446666.183},
    {"InSight", 0, MissionClock::Published, 135.97, 596481119.519},
    {"Perseverance", 0, MissionClock::Published, 77.43, 666894324.991},
    // Landed 2021-05-14 23:18 UTC (07:18 Beijing time on 15 May, as CNSA announced).
    // Which number the team gave the landing sol is not known here; Sol 0, as the
    // published clocks count.
    {"Zhurong", 0, MissionClock::Approximate, 109.925, 1621034280},
};

// The local Mars Sol Date at a longitude: its whole part counts local sols (LMST
// midnight to midnight), its fraction is the LMST.
double LocalSolDate(const StandardTime& standard, double eastLongitude)
{
    return standard.marsSolDate + NormalizeEastLongitude(eastLongitude) / 360;
}

MissionTime FromSols(double sols, int firstSol)
{
    MissionTime time;
    // A start is given to the millisecond and a moment as a double: a count a
    // microsecond short of a whole sol is that sol's start, not the end of the one before.
    const double whole = std::round(sols);
    if (std::abs(sols - whole) * kEphemerisSecondsPerSol < 1e-6)
        sols = whole;
    if (!(sols >= 0))
        return time;
    const double sol = std::floor(sols);
    time.sol = static_cast<std::int64_t>(sol) + firstSol;
    time.missionHours = (sols - sol) * 24;
    if (time.missionHours >= 24)
        time.missionHours = 0;
    return time;
}

}  // namespace

std::string_view MissionClockName(MissionClock clock)
{
    switch (clock) {
    case MissionClock::Published:
        return "published";
    case MissionClock::Approximate:
        return "approximate";
    }
    return "";
}

std::span<const Mission> Missions() { return kMissions; }

const Mission* FindMission(std::string_view name)
{
    const Site* site = FindSite(name);
    if (site == nullptr)
        return nullptr;
    for (const Mission& mission : kMissions) {
        if (mission.name == site->name)
            return &mission;
    }
    return nullptr;
}

MissionTime ComputeMissionTime(const Mission& mission, const StandardTime& standard)
{
    if (mission.clock == MissionClock::Published) {
        // The difference is taken before the TT offset is added: two times near 1e9
        // seconds keep their microseconds only as a difference.
        const double elapsed
            = (standard.unixSeconds - kJ2000UnixSeconds - mission.start) + standard.ttMinusUtc;
        return FromSols(elapsed / kEphemerisSecondsPerSol, mission.firstSol);
    }
    const double landingSol
        = std::floor(LocalSolDate(ComputeStandardTime(mission.start), mission.clockEastLongitude));
    return FromSols(LocalSolDate(standard, mission.clockEastLongitude) - landingSol, mission.firstSol);
}

}  // namespace selvane::standardtime
