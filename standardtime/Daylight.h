#pragma once

#include "StandardTime.h"

#include <optional>
#include <string_view>

namespace selvane::standardtime {

enum class Daylight {
    DayAndNight,
    PolarDay,    // the Sun's centre stays above the horizon the whole local sol
    PolarNight,  // it stays below it
};

// "day and night", "polar day", "polar night"
std::string_view DaylightName(Daylight daylight);

// The Sun's rising and setting at a place during the local sol that holds a moment,
// the sol from one LMST midnight to the next: the moments when the Sun's centre crosses
// the horizon (elevation 0, no refraction), wherever they fall in the sol, its first and
// last minutes too. A sol in which the Sun only rises or only sets (near the start or
// end of a polar day) has just that one; one in which it crosses more than twice (a
// brief dip below the horizon around midnight at the edge of polar day, or the Sun
// circling the horizon near a pole at an equinox) has the first sunrise and the first
// sunset, which can come in either order.
struct SolDaylight {
    Daylight daylight = Daylight::DayAndNight;
    double solStart = 0;            // Unix seconds (UTC) of the LMST midnight that began the sol
    double solEnd = 0;              // and of the one that ends it
    std::optional<double> sunrise;  // Unix seconds (UTC)
    std::optional<double> sunset;   // Unix seconds (UTC)
};

// `unixSeconds` as for ComputeStandardTime; `eastLongitude` any value (taken modulo
// 360), `latitude` -90 - 90. The result holds for every moment from solStart to solEnd:
// a display needs it again only once the moment reaches solEnd (it costs about 0.1 ms).
SolDaylight ComputeSolDaylight(double unixSeconds, double eastLongitude, double latitude);

// The same for the span from `start` to `end` (Unix seconds), a sol or less: another
// reckoning of the local sol, from one LTST midnight to the next, has its sunrise and
// sunset too.
SolDaylight ComputeDaylightBetween(double start, double end, double eastLongitude, double latitude);

}  // namespace selvane::standardtime
