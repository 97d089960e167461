// The place texts of selvane-date: --longitude and --latitude as numbers, --site as a
// name, and the three together as the command resolves them. The input is split at
// NUL bytes into the site, the longitude and the latitude.
#include "FuzzText.h"
#include "selvane-date/PlaceOptions.h"
#include "standardtime/PlaceText.h"

#include <cmath>

using namespace selvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const standardtime::ParsedAngle longitude = standardtime::ParseLongitude(text);
    if (longitude.degrees) {
        fuzz::Require(
            std::isfinite(*longitude.degrees) && *longitude.degrees >= 0 && *longitude.degrees < 360,
            "a longitude outside [0, 360)", text);
    } else {
        fuzz::RequireSafeLine(longitude.error);
    }
    const standardtime::ParsedAngle latitude = standardtime::ParseLatitude(text);
    if (latitude.degrees) {
        fuzz::Require(std::isfinite(*latitude.degrees) && std::fabs(*latitude.degrees) <= 90,
            "a latitude beyond a pole", text);
    } else {
        fuzz::RequireSafeLine(latitude.error);
    }

    const std::vector<std::string> parts = fuzz::SplitAtNul(data, size);
    date::PlaceArguments arguments;
    if (!parts[0].empty())
        arguments.site = parts[0];
    if (parts.size() > 1)
        arguments.longitude = parts[1];
    if (parts.size() > 2)
        arguments.latitude = parts[2];
    const date::ResolvedPlace resolved = date::ResolvePlace(arguments);
    if (!resolved.error.empty())
        fuzz::RequireSafeLine(resolved.error);
    else if (resolved.place)
        fuzz::Require(resolved.place->eastLongitude >= 0 && resolved.place->eastLongitude < 360,
            "a place outside [0, 360)", text);
    return 0;
}
