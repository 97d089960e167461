#include "Missions.h"

#include "Sites.h"
#include "TimeOfSol.h"
#include "base/Integers.h"

#include <algorithm>
#include <cmath>

namespace selvane::standardtime {
namespace {

// The navigation teams' sol: 88775.244 ET seconds.
constexpr double kEphemerisSecondsPerSol = 88775.244;

// The published clocks are the clock kernels of NASA's navigation and ancillary
// information facility: ET0 is the midnight that began the first sol, at the longitude
// the team planned for (LMST), or at the landing site for the hybrid solar time of the
// 2004 rovers, which begins a few local minutes before true solar midnight and then
// runs at the mean rate. The longitude given for a clock whose kernel names none is the
// one whose LMST (C-3) reads midnight at ET0, to two decimals; done the same way, the
// LMST kernels' ET0 give their published longitudes to within 0.005 degrees.
constexpr Mission kMissions[] = {
    // Lander Local Time from midnight of Sol 0 at 1976-07-19 19:39:54.04 UTC, as the
    // Viking time system of JAXA's seismology archive gives it (TT - UTC was 47.184 s):
    // the landing, 1976-07-20 11:53:06 UTC, is 16:13:11.96, published as 16:13. The
    // team's sol was 88775.241 to 88775.25 seconds; a few seconds apart over its mission.
    {"Viking 1", 0, MissionClock::Approximate, SolReckoning::LanderLocalTime, 312.05, -740074758.776,
        kEphemerisSecondsPerSol, "1982-11-11"},
    // Sol 0 from 1976-09-03 12:48:45.07 UTC: the landing at 22:37:50 is 09:49:04.93,
    // published as 09:49:05.
    {"Viking 2", 0, MissionClock::Approximate, SolReckoning::LanderLocalTime, 134.26, -736125027.746,
        kEphemerisSecondsPerSol, "1980-04-11"},
    // The team told local true solar time; landed 1997-07-04 16:56:55 UTC (NSSDC), about
    // 3 a.m. local solar time, on Sol 1.
    {"Pathfinder", 1, MissionClock::Approximate, SolReckoning::TrueSolar, 326.78, 868035415,
        kEphemerisSecondsPerSol, "1997-09-27"},
    // The ALST kernel of the EP55A2 site: true LST0 of Sol 1's midnight less 10 local
    // minutes, at the older rate of 1.02749127 ET seconds a Mars second.
    {"Spirit", 1, MissionClock::Published, SolReckoning::Linear, 165.02, 126409039.0, 88775.245728,
        "2010-03-22"},
    // The HLST kernel of the TM20B3 site, version 2: true LST0 of Sol 1's midnight less 13
    // local minutes.
    {"Opportunity", 1, MissionClock::Published, SolReckoning::Linear, 344.73, 128229003.0,
        kEphemerisSecondsPerSol, "2018-06-10"},
    // Phoenix's kernel calls the longitude the planned site without a figure.
    {"Phoenix", 0, MissionClock::Published, SolReckoning::Linear, 233.36, 264970343.185,
        kEphemerisSecondsPerSol, "2008-11-02"},
    {"Curiosity", 0, MissionClock::Published, SolReckoning::Linear, 137.42, 397446666.183,
        kEphemerisSecondsPerSol, ""},
    {"InSight", 0, MissionClock::Published, SolReckoning::Linear, 135.97, 596481119.519,
        kEphemerisSecondsPerSol, "2022-12-15"},
    {"Perseverance", 0, MissionClock::Published, SolReckoning::Linear, 77.43, 666894324.991,
        kEphemerisSecondsPerSol, ""},
    // Landed 2021-05-14 23:18 UTC (07:18 Beijing time on 15 May, as CNSA announced). No
    // clock of the team's is published; the landing sol is Sol 0, as the other clocks
    // count. Last heard from when it went into its planned hibernation, 2022-05-18.
    {"Zhurong", 0, MissionClock::Approximate, SolReckoning::MeanSolar, 109.925, 1621034280,
        kEphemerisSecondsPerSol, "2022-05-18"},
};

// The same counted in true solar sols: its fraction is the LTST (C-4). The equation of
// time changes far slower than a sol a sol, so the count only grows.
double TrueSolDate(const StandardTime& standard, double eastLongitude)
{
    return LocalSolDate(standard, eastLongitude) + standard.equationOfTime / 360;
}

// `hoursPerSol`: 24 for Mars hours, or the sol's length in Earth hours.
MissionTime FromSols(double sols, int firstSol, double hoursPerSol)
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
    const double fraction = sols - sol;
    time.missionHours = fraction < 1 ? fraction * hoursPerSol : 0;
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
    switch (mission.reckoning) {
    case SolReckoning::Linear:
    case SolReckoning::LanderLocalTime: {
        // Ephemeris seconds past J2000 (TDB is within 2 ms of TT). The difference is
        // taken before the TT offset is added: two times near 1e9 seconds keep their
        // microseconds only as a difference.
        const double elapsed
            = (standard.unixSeconds - kJ2000UnixSeconds - mission.start) + standard.ttMinusUtc;
        const double hoursPerSol = mission.reckoning == SolReckoning::Linear ? 24 : mission.solSeconds / 3600;
        return FromSols(elapsed / mission.solSeconds, mission.firstSol, hoursPerSol);
    }
    case SolReckoning::TrueSolar: {
        const double landingSol
            = std::floor(TrueSolDate(ComputeStandardTime(mission.start), mission.clockEastLongitude));
        return FromSols(TrueSolDate(standard, mission.clockEastLongitude) - landingSol, mission.firstSol, 24);
    }
    case SolReckoning::MeanSolar:
        break;
    }
    const double landingSol
        = std::floor(LocalSolDate(ComputeStandardTime(mission.start), mission.clockEastLongitude));
    return FromSols(LocalSolDate(standard, mission.clockEastLongitude) - landingSol, mission.firstSol, 24);
}

std::string MissionTimeText(const Mission& mission, const MissionTime& time)
{
    if (mission.reckoning != SolReckoning::LanderLocalTime)
        return TimeOfSolText(time.missionHours);
    if (!std::isfinite(time.missionHours))
        return "--:--:--";
    // As TimeOfSolText: the second that has begun, a microsecond short of it counting.
    const auto last = static_cast<long>(mission.solSeconds);
    auto seconds = static_cast<long>(std::max(time.missionHours, 0.0) * 3600 + 1e-6);
    if (seconds > last)
        seconds = last;
    const long parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    std::string text;
    for (const long part : parts) {
        if (!text.empty())
            text += ':';
        base::AppendTwoDigits(text, part);
    }
    return text;
}

}  // namespace selvane::standardtime
