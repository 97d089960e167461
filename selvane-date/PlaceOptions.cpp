#include "PlaceOptions.h"

#include "Text.h"
#include "Translate.h"
#include "standardtime/PlaceText.h"
#include "standardtime/Sites.h"

namespace selvane::date {

base::Result<std::optional<StandardPlace>> ResolvePlace(const PlaceArguments& arguments)
{
    if (arguments.site) {
        if (arguments.site->empty())
            return base::Failure{Tr("--site needs a site's name (--site list shows them all)")};
        const standardtime::Site* site = standardtime::FindSite(*arguments.site);
        if (site == nullptr) {
            // Translators: %1 is the user's text in quotes; %2 is a site's name, as
            // "Gale Crater" (kept in English).
            return base::Failure{Tr("--site: no site %1; the closest is '%2' (--site list shows them all)",
                {Quoted(*arguments.site), standardtime::ClosestSite(*arguments.site).name})};
        }
        return StandardPlace{std::string(site->name), site->eastLongitude, site->latitude};
    }
    std::optional<double> latitude;
    if (arguments.latitude) {
        const base::Result<double> parsed = standardtime::ParseLatitude(*arguments.latitude);
        if (!parsed)
            return base::Failure{Prefixed("--latitude", parsed.Error())};
        latitude = *parsed;
    }
    if (!arguments.longitude)
        return std::nullopt;
    const base::Result<double> longitude = standardtime::ParseLongitude(*arguments.longitude);
    if (!longitude)
        return base::Failure{Prefixed("--longitude", longitude.Error())};
    return StandardPlace{std::nullopt, *longitude, latitude};
}

}  // namespace selvane::date
