#pragma once

#include "StandardReport.h"
#include "base/Result.h"

#include <optional>
#include <string_view>

namespace selvane::date {

// The texts of --site, --longitude and --latitude as given, each absent when not.
struct PlaceArguments {
    std::optional<std::string_view> site = std::nullopt;
    std::optional<std::string_view> longitude = std::nullopt;
    std::optional<std::string_view> latitude = std::nullopt;
};

// The place the arguments name: the site when one is given, otherwise the longitude with
// its latitude; nothing without either. A bad number and an unknown site (with the
// closest known name) are errors. How the options go together (a site with coordinates,
// a latitude without a longitude, "--site list") is the command's rules' to check before
// and after (ParseArguments).
base::Result<std::optional<StandardPlace>> ResolvePlace(const PlaceArguments& arguments);

}  // namespace selvane::date
