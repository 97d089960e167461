#pragma once

#include "StandardReport.h"

#include <optional>
#include <string>
#include <vector>

namespace selvane::date {

// The texts of --site, --longitude and --latitude as given, each absent when not.
struct PlaceArguments {
    std::optional<std::string> site = std::nullopt;
    std::optional<std::string> longitude = std::nullopt;
    std::optional<std::string> latitude = std::nullopt;
};

struct ResolvedPlace {
    std::optional<StandardPlace> place;  // nothing when no place was asked for
    std::string error;                   // one line, without the program's name; empty when fine
};

// The place the arguments name. A site with coordinates of its own, a latitude without a
// longitude, a bad number and an unknown site (with the closest known name) are errors.
// "--site list" is the caller's to handle before.
ResolvedPlace ResolvePlace(const PlaceArguments& arguments);

// The lines --standard adds under Selvane's own at Unix time `t`: the standard line,
// the place's line when there is a place (with its sunrise and sunset when it has a
// latitude, and its mission clock when it is a lander's site), and with `missions` a
// line for each lander.
std::vector<LineParts> StandardLineList(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions = false);

// The same as text, each line with its line end.
std::string StandardLines(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions = false);

// `,"standard":{...}`, with a place `,"site":{...}` and with `missions`
// `,"missions":[...]`: members to add to the end of the command's JSON object.
std::string StandardJsonMembers(double t, const std::optional<StandardPlace>& place, bool missions = false);

}  // namespace selvane::date
