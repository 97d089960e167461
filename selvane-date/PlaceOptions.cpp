#include "PlaceOptions.h"

#include "MissionReport.h"
#include "Text.h"
#include "Translate.h"
#include "standardtime/PlaceText.h"
#include "standardtime/Sites.h"

namespace selvane::date {

ResolvedPlace ResolvePlace(const PlaceArguments& arguments)
{
    if (arguments.site) {
        if (arguments.longitude || arguments.latitude)
            return {std::nullopt, Tr("--site brings its own coordinates; give either --site or --longitude")};
        if (arguments.site->empty())
            return {std::nullopt, Tr("--site needs a site's name (--site list shows them all)")};
        const standardtime::Site* site = standardtime::FindSite(*arguments.site);
        if (site == nullptr) {
            return {std::nullopt,
                Tr("--site: no site %1; the closest is '%2' (--site list shows them all)",
                    {Quoted(*arguments.site), standardtime::ClosestSite(*arguments.site).name})};
        }
        return {StandardPlace{std::string(site->name), site->eastLongitude, site->latitude}, {}};
    }
    // A bad value is named first: a user who adds the longitude should not meet
    // that error next.
    std::optional<double> latitude;
    if (arguments.latitude) {
        const standardtime::ParsedAngle parsed = standardtime::ParseLatitude(*arguments.latitude);
        if (!parsed.degrees)
            return {std::nullopt, "--latitude: " + parsed.error};
        latitude = parsed.degrees;
    }
    if (!arguments.longitude) {
        if (latitude)
            return {std::nullopt, Tr("--latitude needs a --longitude")};
        return {};
    }
    const standardtime::ParsedAngle longitude = standardtime::ParseLongitude(*arguments.longitude);
    if (!longitude.degrees)
        return {std::nullopt, "--longitude: " + longitude.error};
    return {StandardPlace{std::nullopt, *longitude.degrees, latitude}, {}};
}

namespace {

standardtime::SiteTime SiteTimeOf(const standardtime::StandardTime& standard, const StandardPlace& place)
{
    return standardtime::ComputeSiteTime(standard, place.eastLongitude, place.latitude.value_or(0));
}

// The lander whose site the place is; nullptr for a place given by its coordinates.
const standardtime::Mission* MissionOf(const StandardPlace& place)
{
    return place.name ? standardtime::FindMission(*place.name) : nullptr;
}

std::optional<standardtime::SolDaylight> DaylightOf(double t, const StandardPlace& place)
{
    if (!place.latitude)
        return std::nullopt;
    return standardtime::ComputeSolDaylight(t, place.eastLongitude, *place.latitude);
}

}  // namespace

std::vector<LineParts> StandardLineList(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(t);
    std::vector<LineParts> lines = {StandardLineParts(standard, style)};
    if (place) {
        std::string mission;
        if (const standardtime::Mission* lander = MissionOf(*place))
            mission = MissionText(*lander, standardtime::ComputeMissionTime(*lander, standard));
        std::string daylight;
        if (const std::optional<standardtime::SolDaylight> day = DaylightOf(t, *place))
            daylight = DaylightText(*day, place->eastLongitude, *place->latitude);
        lines.push_back(PlaceLineParts(*place, SiteTimeOf(standard, *place), style, mission, daylight));
    }
    if (missions) {
        for (const standardtime::Mission& mission : standardtime::Missions())
            lines.push_back(MissionLineParts(mission, standard, style));
    }
    return lines;
}

std::string StandardLines(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions)
{
    std::string text;
    for (const LineParts& line : StandardLineList(t, place, style, missions))
        text += line.Text() + '\n';
    return text;
}

std::string StandardJsonMembers(double t, const std::optional<StandardPlace>& place, bool missions)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(t);
    std::string members = ",\"standard\":" + FormatStandardJson(standard);
    if (place) {
        const std::optional<standardtime::SolDaylight> day = DaylightOf(t, *place);
        std::string extra
            = DaylightJsonMembers(day ? &*day : nullptr, place->eastLongitude, place->latitude.value_or(0));
        const standardtime::Mission* lander = MissionOf(*place);
        extra += ",\"mission\":"
            + (lander != nullptr ? FormatMissionJson(*lander, standard) : std::string("null"));
        members += ",\"site\":" + FormatPlaceJson(*place, SiteTimeOf(standard, *place), extra);
    }
    if (missions)
        members += ",\"missions\":" + FormatMissionsJson(standard);
    return members;
}

}  // namespace selvane::date
