#pragma once

#include "Json.h"
#include "LineParts.h"
#include "StandardReport.h"
#include "standardtime/Daylight.h"
#include "standardtime/Missions.h"

#include <string>

// The landers' mission clocks and a place's sunrise and sunset as selvane-date shows
// them: text for people and JSON, every number written without the locale.
namespace selvane::date {

// "2026-12-21T14:06:40Z": Unix seconds rounded to the second.
std::string UtcText(double unixSeconds);

// "Sol 5089 14:02:11", "Sol 17530 14:02:11 (approximate)", "before Sol 0".
std::string MissionText(const standardtime::Mission& mission, const standardtime::MissionTime& time);

// One line of --missions, for the lander's own site:
// "Curiosity     Sol 5089   14:02:11  LTST 14:30:07  Sun 52.3° up". On a narrow
// terminal the "(approximate)" mark goes first, then the Sun, LTST and the name.
LineParts MissionLineParts(
    const standardtime::Mission& mission, const standardtime::StandardTime& standard, DegreeStyle style);
std::string FormatMissionLine(
    const standardtime::Mission& mission, const standardtime::StandardTime& standard, DegreeStyle style);

// Every lander's line, in the order of the sites, each with its line end.
std::string FormatMissionLines(const standardtime::StandardTime& standard, DegreeStyle style);

// {"name":..., "sol":..., "mission_time":..., ...}: one lander; and the array of all.
JsonObject MissionJson(const standardtime::Mission& mission, const standardtime::StandardTime& standard);
JsonArray MissionsJson(const standardtime::StandardTime& standard);

// "sunrise 2026-12-21T14:06:40Z (LTST 06:10:02), sunset 2026-12-22T02:04:10Z (LTST
// 17:55:12)", "polar day", "polar night"; a sol with only one of the two names the other
// as missing.
std::string DaylightText(const standardtime::SolDaylight& day, double eastLongitude, double latitude);

// Adds "sunrise_utc", "sunrise_ltst", "sunset_utc", "sunset_ltst" and "daylight" to the
// JSON site object; all null without a day (no latitude).
void AddDaylightMembers(
    JsonObject& json, const standardtime::SolDaylight* day, double eastLongitude, double latitude);

}  // namespace selvane::date
