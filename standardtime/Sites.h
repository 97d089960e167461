#pragma once

#include <span>
#include <string_view>

namespace selvane::standardtime {

// A landing site with its published coordinates.
struct Site {
    std::string_view name;     // as the mission names it, e.g. "Perseverance"
    std::string_view region;   // where it is, e.g. "Jezero crater"
    double eastLongitude = 0;  // degrees east, 0 - 360
    double latitude = 0;       // planetocentric degrees, -90 - 90
};

// The known sites, in the order of their landings.
std::span<const Site> Sites();

// The site called `name`, compared without case and without spaces, hyphens or
// underscores ("viking-1", "Viking 1" and "VIKING1" are one site); nullptr when none.
const Site* FindSite(std::string_view name);

// The known site whose name, region or the region's first word is the fewest edits
// away from `name`, compared as FindSite compares; the earlier site on a tie.
const Site& ClosestSite(std::string_view name);

}  // namespace selvane::standardtime
