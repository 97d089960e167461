#include "MissionReport.h"

#include "base/FloorDivision.h"
#include "base/Gregorian.h"
#include "base/Integers.h"
#include "standardtime/Sites.h"
#include "standardtime/TimeOfSol.h"

#include <cmath>
#include <cstdint>

namespace selvane::date {
namespace {

void Pad(std::string& text, std::size_t width)
{
    if (text.size() < width)
        text.resize(width, ' ');
}

standardtime::SiteTime SiteOf(
    const standardtime::Mission& mission, const standardtime::StandardTime& standard)
{
    const standardtime::Site* site = standardtime::FindSite(mission.name);
    return site != nullptr ? standardtime::ComputeSiteTime(standard, site->eastLongitude, site->latitude)
                           : standardtime::ComputeSiteTime(standard, mission.clockEastLongitude, 0);
}

double LtstAt(double unixSeconds, double eastLongitude, double latitude)
{
    return standardtime::ComputeSiteTime(
        standardtime::ComputeStandardTime(unixSeconds), eastLongitude, latitude)
        .localTrueSolarTime;
}

}  // namespace

std::string UtcText(double unixSeconds)
{
    if (!std::isfinite(unixSeconds) || std::abs(unixSeconds) > 1e15)
        return "----------T--:--:--Z";
    const auto seconds = static_cast<std::int64_t>(std::round(unixSeconds));
    const std::int64_t days = base::FloorDiv(seconds, 86400);
    const std::int64_t inDay = base::FloorMod(seconds, 86400);
    const base::CivilDate date = base::CivilFromDays(days);
    std::string text = std::to_string(date.year);
    if (date.year >= 0 && date.year < 1000)
        text.insert(0, 4 - text.size(), '0');
    text += '-';
    base::AppendTwoDigits(text, date.month);
    text += '-';
    base::AppendTwoDigits(text, date.day);
    text += 'T';
    base::AppendTwoDigits(text, inDay / 3600);
    text += ':';
    base::AppendTwoDigits(text, inDay / 60 % 60);
    text += ':';
    base::AppendTwoDigits(text, inDay % 60);
    return text + 'Z';
}

std::string MissionText(const standardtime::Mission& mission, const standardtime::MissionTime& time)
{
    if (!time.sol)
        return "before Sol " + std::to_string(mission.firstSol);
    std::string text
        = "Sol " + std::to_string(*time.sol) + ' ' + standardtime::MissionTimeText(mission, time);
    std::string marks;
    if (mission.clock == standardtime::MissionClock::Approximate)
        marks = "approximate";
    if (!mission.ended.empty()) {
        marks += marks.empty() ? "ended " : ", ended ";
        marks += mission.ended;
    }
    if (!marks.empty())
        text += " (" + marks + ')';
    return text;
}

LineParts MissionLineParts(
    const standardtime::Mission& mission, const standardtime::StandardTime& standard, DegreeStyle style)
{
    // The order in which the parts are left out, first to last: the mark, the only
    // word on how far the count can be trusted, goes after everything but the name and
    // the clock itself.
    enum Rank { kSun, kTrueSolarTime, kEnded, kMark, kName, kMission };

    const standardtime::MissionTime time = standardtime::ComputeMissionTime(mission, standard);
    const standardtime::SiteTime site = SiteOf(mission, standard);
    LineParts line;
    std::string name(mission.name);
    Pad(name, 14);
    line.Add("", std::move(name), kName);
    if (time.sol) {
        std::string sol = "Sol " + std::to_string(*time.sol);
        Pad(sol, 9);
        line.Add("", sol + "  " + standardtime::MissionTimeText(mission, time), kMission);
    } else {
        std::string before = "before Sol " + std::to_string(mission.firstSol);
        Pad(before, 19);
        line.Add("", std::move(before), kMission);
    }
    line.Add("  ", "LTST " + standardtime::TimeOfSolText(site.localTrueSolarTime), kTrueSolarTime);
    // As on the place's line: a Sun within 0.05 degrees of the horizon is on it.
    const std::string elevation = Fixed(std::abs(site.solarElevation), 1);
    if (elevation == "0.0") {
        line.Add("  ", "Sun on the horizon", kSun);
    } else {
        std::string sun = "Sun " + elevation;
        sun += Degree(style);
        sun += site.solarElevation > 0 ? " up" : " down";
        line.Add("  ", std::move(sun), kSun);
    }
    // The older missions counted their own way; this count can be a sol off near midnight.
    if (mission.clock == standardtime::MissionClock::Approximate)
        line.Add("  ", "(approximate)", kMark);
    if (!mission.ended.empty())
        line.Add("  ", "ended " + std::string(mission.ended), kEnded);
    return line;
}

std::string FormatMissionLine(
    const standardtime::Mission& mission, const standardtime::StandardTime& standard, DegreeStyle style)
{
    return MissionLineParts(mission, standard, style).Text();
}

std::string FormatMissionLines(const standardtime::StandardTime& standard, DegreeStyle style)
{
    std::string lines;
    for (const standardtime::Mission& mission : standardtime::Missions())
        lines += FormatMissionLine(mission, standard, style) + '\n';
    return lines;
}

JsonObject MissionJson(const standardtime::Mission& mission, const standardtime::StandardTime& standard)
{
    const standardtime::MissionTime time = standardtime::ComputeMissionTime(mission, standard);
    const standardtime::SiteTime site = SiteOf(mission, standard);
    JsonObject json;
    json.Add("name", mission.name);
    if (time.sol) {
        json.Add("sol", *time.sol);
        json.Add("mission_time", standardtime::MissionTimeText(mission, time));
        json.Add("mission_hours", time.missionHours);
    } else {
        json.AddNull("sol");
        json.AddNull("mission_time");
        json.AddNull("mission_hours");
    }
    json.Add("first_sol", mission.firstSol);
    json.Add("clock", standardtime::MissionClockName(mission.clock));
    json.Add("clock_longitude", mission.clockEastLongitude);
    if (!mission.ended.empty())
        json.Add("ended", mission.ended);
    else
        json.AddNull("ended");
    json.Add("ltst", standardtime::TimeOfSolText(site.localTrueSolarTime));
    json.Add("ltst_hours", site.localTrueSolarTime);
    json.Add("solar_elevation", site.solarElevation);
    return json;
}

JsonArray MissionsJson(const standardtime::StandardTime& standard)
{
    JsonArray array;
    for (const standardtime::Mission& mission : standardtime::Missions())
        array.Add(MissionJson(mission, standard));
    return array;
}

std::string DaylightText(const standardtime::SolDaylight& day, double eastLongitude, double latitude)
{
    if (!day.sunrise && !day.sunset)
        return std::string(standardtime::DaylightName(day.daylight));
    const auto moment = [&](const char* name, const std::optional<double>& at) {
        if (!at)
            return std::string("no ") + name + " this sol";
        return std::string(name) + ' ' + UtcText(*at) + " (LTST "
            + standardtime::TimeOfSolText(LtstAt(*at, eastLongitude, latitude)) + ')';
    };
    return moment("sunrise", day.sunrise) + ", " + moment("sunset", day.sunset);
}

void AddDaylightMembers(
    JsonObject& json, const standardtime::SolDaylight* day, double eastLongitude, double latitude)
{
    const auto add = [&](const char* name, const std::optional<double>& at) {
        const std::string utc = std::string(name) + "_utc";
        const std::string ltst = std::string(name) + "_ltst";
        if (day == nullptr || !at) {
            json.AddNull(utc);
            json.AddNull(ltst);
            return;
        }
        json.Add(utc, UtcText(*at));
        json.Add(ltst, standardtime::TimeOfSolText(LtstAt(*at, eastLongitude, latitude)));
    };
    add("sunrise", day != nullptr ? day->sunrise : std::nullopt);
    add("sunset", day != nullptr ? day->sunset : std::nullopt);
    if (day != nullptr)
        json.Add("daylight", standardtime::DaylightName(day->daylight));
    else
        json.AddNull("daylight");
}

}  // namespace selvane::date
