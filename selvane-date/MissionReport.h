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

// "2026-12-21T14:06:40Z": Unix seconds rounded to the second, in ISO 8601.
std::string IsoUtcText(double unixSeconds);

// "Sol 5089 14:02:11", "Sol 8164 23:52:16 (ended 2010-03-22)", "Sol 17924 10:15:54
// (approximate, ended 1982-11-11)", "before Sol 0" ("before Sol 1" for a count from 1).
std::string MissionText(const standardtime::Mission& mission, const standardtime::MissionTime& time);

// One line of --missions, for the lander's own site:
// "Curiosity     Sol 5089   14:02:11  LTST 14:30:07  Sun 52.3° up", then "(approximate)"
// and "ended 1982-11-11" where they apply. On a narrow terminal the Sun goes first, then
// LTST, the end's date, "(approximate)" and the name.
LineParts MissionLineParts(
    const standardtime::Mission& mission, const standardtime::StandardTime& standard, DegreeStyle style);

// {"name":..., "sol":..., "mission_time":..., ..., "ended":...}: one lander; and the
// array of all.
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
