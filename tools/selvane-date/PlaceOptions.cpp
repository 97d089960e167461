#include "PlaceOptions.h"

#include "mars/PlaceText.h"
#include "mars/Sites.h"

namespace selvane_date {

ResolvedPlace ResolvePlace(const PlaceArguments& arguments)
{
    if (arguments.site) {
        if (arguments.longitude || arguments.latitude)
            return {std::nullopt, "--site brings its own coordinates; give either --site or --longitude"};
        const mars::Site* site = mars::FindSite(*arguments.site);
        if (site == nullptr) {
            return {std::nullopt,
                "--site: no site " + mars::QuotedForMessage(*arguments.site) + "; the closest is '"
                    + std::string(mars::ClosestSite(*arguments.site).name)
                    + "' (--site list shows them all)"};
        }
        return {StandardPlace{std::string(site->name), site->eastLongitude, site->latitude}, {}};
    }
    if (arguments.latitude && !arguments.longitude)
        return {std::nullopt, "--latitude needs a --longitude"};
    if (!arguments.longitude)
        return {};

    const mars::ParsedAngle longitude = mars::ParseLongitude(*arguments.longitude);
    if (!longitude.degrees)
        return {std::nullopt, "--longitude: " + longitude.error};
    StandardPlace place{std::nullopt, *longitude.degrees, std::nullopt};
    if (arguments.latitude) {
        const mars::ParsedAngle latitude = mars::ParseLatitude(*arguments.latitude);
        if (!latitude.degrees)
            return {std::nullopt, "--latitude: " + latitude.error};
        place.latitude = latitude.degrees;
    }
    return {place, {}};
}

namespace {

mars::SiteTime SiteTimeOf(const mars::StandardTime& standard, const StandardPlace& place)
{
    return mars::ComputeSiteTime(standard, place.eastLongitude, place.latitude.value_or(0));
}

}  // namespace

std::string StandardLines(double t, const std::optional<StandardPlace>& place, DegreeStyle style)
{
    const mars::StandardTime standard = mars::ComputeStandardTime(t);
    std::string lines = FormatStandardLine(standard, style) + '\n';
    if (place)
        lines += FormatPlaceLine(*place, SiteTimeOf(standard, *place), style) + '\n';
    return lines;
}

std::string StandardJsonMembers(double t, const std::optional<StandardPlace>& place)
{
    const mars::StandardTime standard = mars::ComputeStandardTime(t);
    std::string members = ",\"standard\":" + FormatStandardJson(standard);
    if (place)
        members += ",\"site\":" + FormatPlaceJson(*place, SiteTimeOf(standard, *place));
    return members;
}

}  // namespace selvane_date
