#include "Readout.h"

#include "base/Decimal.h"
#include "base/FloorDivision.h"
#include "calendar/CalendarTables.h"
#include "calendar/MarsDate.h"
#include "platform/Translation.h"
#include "standardtime/TimeOfSol.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace selvane::readout {
namespace {

// The catalogue's context of the texts below.
constexpr const char* kContext = "Readout";

// `message` in the user's language with its %1 replaced by `argument`.
std::string TranslatedWith(const char* message, std::string_view argument)
{
    std::string text = runtime::Translated(kContext, message);
    const std::size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

Lander Read(const standardtime::Mission* mission, const standardtime::SiteTime& site,
    const standardtime::StandardTime& standard)
{
    Lander lander;
    lander.mission = mission;
    lander.ltst = standardtime::TimeOfSolText(site.localTrueSolarTime);
    lander.ltstHours = site.localTrueSolarTime;
    lander.solarElevation = site.solarElevation;
    if (mission == nullptr)
        return lander;
    lander.approximate = mission->clock == standardtime::MissionClock::Approximate;
    const standardtime::MissionTime time = standardtime::ComputeMissionTime(*mission, standard);
    lander.sol = time.sol;
    if (time.sol) {
        lander.missionTime = standardtime::MissionTimeText(*mission, time);
        lander.missionHours = time.missionHours;
    }
    return lander;
}

}  // namespace

std::string Fixed(double value, int decimals)
{
    char text[400];
    const auto result = base::FixedChars(text, text + sizeof text, value, decimals);
    if (result.ec != std::errc())
        return "nan";
    return {text, result.ptr};
}

Sun ReadSun(double elevation)
{
    Sun sun;
    sun.degrees = Fixed(std::abs(elevation), 1);
    if (sun.degrees != "0.0")
        sun.side = elevation > 0 ? SunSide::Above : SunSide::Below;
    return sun;
}

Standard ReadStandard(const standardtime::StandardTime& standard)
{
    Standard readout;
    readout.mtc = standardtime::TimeOfSolText(standard.coordinatedMarsTime);
    readout.marsSolDate = Fixed(standard.marsSolDate, 5);
    readout.marsYear = std::to_string(standard.marsYear);
    readout.solarLongitude = Fixed(std::floor(standard.solarLongitude * 10) / 10, 1);
    readout.season = standard.season;
    return readout;
}

Lander ReadLander(const standardtime::Site& site, const standardtime::StandardTime& standard)
{
    return Read(standardtime::FindMission(site.name),
        standardtime::ComputeSiteTime(standard, site.eastLongitude, site.latitude), standard);
}

Lander ReadLander(const standardtime::Mission& mission, const standardtime::StandardTime& standard)
{
    const standardtime::Site* site = standardtime::FindSite(mission.name);
    return Read(&mission,
        site != nullptr ? standardtime::ComputeSiteTime(standard, site->eastLongitude, site->latitude)
                        : standardtime::ComputeSiteTime(standard, mission.clockEastLongitude, 0),
        standard);
}

Selvane ReadSelvane(std::int64_t unixMs)
{
    const std::int64_t wholeSeconds = base::FloorDiv(unixMs, std::int64_t{1000});
    const double marsSolDate = MarsSolDateAt(wholeSeconds);
    const int solNumber = SolNumberOf(marsSolDate);
    const MarsDate date = MarsDateOfSol(solNumber);
    Selvane readout;
    readout.date = std::string(g_weeksolNames[date.weeksol]) + ' ' + std::to_string(date.sol) + ' '
        + g_monthNames[date.month - 1] + ' ' + std::to_string(date.year);
    readout.marsSolDate = Fixed(marsSolDate, 3);
    const TimeOfSol time = TimeOfSolAt(marsSolDate, solNumber, ModeExtendedDay).value_or(TimeOfSol{});
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
    readout.timeOfSol = text;
    return readout;
}

std::string SeasonText(standardtime::Season season)
{
    return runtime::Translated("Season", standardtime::SeasonName(season));
}

std::string SunText(const Sun& sun)
{
    switch (sun.side) {
    case SunSide::OnHorizon:
        return runtime::Translated(kContext, TRANSLATABLE("Readout", "on the horizon"));
    case SunSide::Above:
        return TranslatedWith(TRANSLATABLE("Readout", "%1\u00b0 up"), sun.degrees);
    case SunSide::Below:
        return TranslatedWith(TRANSLATABLE("Readout", "%1\u00b0 down"), sun.degrees);
    }
    return {};
}

}  // namespace selvane::readout
