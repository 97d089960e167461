#pragma once

#include "StandardReport.h"
#include "base/Result.h"

#include <optional>
#include <string>

namespace selvane::date {

// The texts of --site, --longitude and --latitude as given, each absent when not.
struct PlaceArguments {
    std::optional<std::string> site = std::nullopt;
    std::optional<std::string> longitude = std::nullopt;
    std::optional<std::string> latitude = std::nullopt;
};

// The place the arguments name, nothing when they name none. A site with coordinates of its own, a latitude
// without a longitude, a bad number and an unknown site (with the closest known name) are errors.
// "--site list" is the caller's to handle before.
base::Result<std::optional<StandardPlace>> ResolvePlace(const PlaceArguments& arguments);

}  // namespace selvane::date
