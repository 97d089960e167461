#pragma once

#include "StandardTime.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace selvane::standardtime {

// How a lander's sol count and mission time are known.
enum class MissionClock {
    // The navigation team's own clock: a linear function of ephemeris time.
    Published,
    // Counted here in LMST at the landing longitude from the landing sol; around the
    // local midnight it can be a sol off the mission's own count.
    Approximate,
};

// "published", "approximate"
std::string_view MissionClockName(MissionClock clock);

// One lander's mission clock: the LMST of one longitude, with sols numbered from the
// landing sol.
struct Mission {
    std::string_view name;  // as Sites() names the lander, e.g. "Curiosity"
    int firstSol = 0;       // the landing sol's number, 0 or 1
    MissionClock clock = MissionClock::Approximate;
    double clockEastLongitude = 0;  // degrees east, 0 - 360: the longitude whose LMST is the mission time
    // Published clocks: the ephemeris time (TDB, taken as TT) of the midnight that began
    // the first sol, seconds past J2000. Approximate clocks: the UTC Unix seconds of the
    // landing; the first sol is the local sol (LMST midnight to midnight) that holds it.
    double start = 0;
};

// The landers' clocks, in the order of Sites(); every entry names a site.
std::span<const Mission> Missions();

// The mission of the site called `name` (compared as FindSite compares); nullptr when
// the site has no mission clock or there is no such site.
const Mission* FindMission(std::string_view name);

// A lander's clock at one moment.
struct MissionTime {
    std::optional<std::int64_t> sol;  // the mission's sol number; none before its first sol
    double missionHours = 0;          // the mission time, Mars hours, 0 - 24; 0 before the first sol
};

MissionTime ComputeMissionTime(const Mission& mission, const StandardTime& standard);

}  // namespace selvane::standardtime
