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
    const base::Result<double> longitude = standardtime::ParseLongitude(text);
    if (longitude) {
        fuzz::Require(std::isfinite(*longitude) && *longitude >= 0 && *longitude < 360,
            "a longitude outside [0, 360)", text);
    } else {
        fuzz::RequireSafeLine(longitude.Error());
    }
    const base::Result<double> latitude = standardtime::ParseLatitude(text);
    if (latitude) {
        fuzz::Require(
            std::isfinite(*latitude) && std::fabs(*latitude) <= 90, "a latitude beyond a pole", text);
    } else {
        fuzz::RequireSafeLine(latitude.Error());
    }

    const std::vector<std::string> parts = fuzz::SplitAtNul(data, size);
    date::PlaceArguments arguments;
    if (!parts[0].empty())
        arguments.site = parts[0];
    if (parts.size() > 1)
        arguments.longitude = parts[1];
    if (parts.size() > 2)
        arguments.latitude = parts[2];
    const auto resolved = date::ResolvePlace(arguments);
    if (!resolved)
        fuzz::RequireSafeLine(resolved.Error());
    else if (const std::optional<date::StandardPlace>& place = *resolved)
        fuzz::Require(
            place->eastLongitude >= 0 && place->eastLongitude < 360, "a place outside [0, 360)", text);
    return 0;
}
