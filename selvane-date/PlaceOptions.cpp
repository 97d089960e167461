#include "PlaceOptions.h"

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

}  // namespace selvane::date
