#include "MissionReport.h"

#include "base/FloorDivision.h"
#include "base/Gregorian.h"
#include "base/Integers.h"
#include "readout/Readout.h"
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

double LtstAt(double unixSeconds, double eastLongitude, double latitude)
{
    return standardtime::ComputeSiteTime(
        standardtime::ComputeStandardTime(unixSeconds), eastLongitude, latitude)
        .localTrueSolarTime;
}

}  // namespace

std::string IsoUtcText(double unixSeconds)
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

    const readout::Lander lander = readout::ReadLander(mission, standard);
    LineParts line;
    std::string name(mission.name);
    Pad(name, 14);
    line.Add("", std::move(name), kName);
    if (lander.sol) {
        std::string sol = "Sol " + std::to_string(*lander.sol);
        Pad(sol, 9);
        line.Add("", sol + "  " + lander.missionTime, kMission);
    } else {
        std::string before = "before Sol " + std::to_string(mission.firstSol);
        Pad(before, 19);
        line.Add("", std::move(before), kMission);
    }
    line.Add("  ", "LTST " + lander.ltst, kTrueSolarTime);
    const readout::Sun sunAt = readout::ReadSun(lander.solarElevation);
    if (sunAt.side == readout::SunSide::OnHorizon) {
        line.Add("  ", "Sun on the horizon", kSun);
    } else {
        std::string sun = "Sun " + sunAt.degrees;
        sun += Degree(style);
        sun += sunAt.side == readout::SunSide::Above ? " up" : " down";
        line.Add("  ", std::move(sun), kSun);
    }
    // The older missions counted their own way; this count can be a sol off near midnight.
    if (lander.approximate)
        line.Add("  ", "(approximate)", kMark);
    if (!mission.ended.empty())
        line.Add("  ", "ended " + std::string(mission.ended), kEnded);
    return line;
}

JsonObject MissionJson(const standardtime::Mission& mission, const standardtime::StandardTime& standard)
{
    const readout::Lander lander = readout::ReadLander(mission, standard);
    JsonObject json;
    json.Add("name", mission.name);
    if (lander.sol) {
        json.Add("sol", *lander.sol);
        json.Add("mission_time", lander.missionTime);
        json.Add("mission_hours", lander.missionHours);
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
    json.Add("ltst", lander.ltst);
    json.Add("ltst_hours", lander.ltstHours);
    json.Add("solar_elevation", lander.solarElevation);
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
        return std::string(name) + ' ' + IsoUtcText(*at) + " (LTST "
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
        json.Add(utc, IsoUtcText(*at));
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
