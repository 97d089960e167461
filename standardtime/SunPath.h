#pragma once

#include "Daylight.h"

#include <optional>
#include <vector>

namespace selvane::standardtime {

// A point of the Sun's path across a local sol.
struct SunPathPoint {
    double ltst = 0;       // LTST, Mars hours, 0 - 24
    double elevation = 0;  // of the Sun's centre, degrees, -90 - 90
};

// The Sun's elevation at a place through the local true solar sol that holds a moment,
// from one LTST midnight to the next, as a chart draws it: the Sun's path at the place
// with its rising and setting and its highest and lowest points.
struct SunPath {
    double solStart = 0;  // Unix seconds (UTC) of the LTST midnight that began the sol
    double solEnd = 0;    // and of the one that ends it
    // Evenly in time from solStart to solEnd, the first at LTST 0 and the last at 24:
    // LTST runs a little unevenly (the equation of time), so their LTSTs only nearly are.
    std::vector<SunPathPoint> points;
    Daylight daylight = Daylight::DayAndNight;
    // As ComputeDaylightBetween finds them in this sol, as LTST.
    std::optional<double> sunrise;
    std::optional<double> sunset;
    SunPathPoint highest;
    SunPathPoint lowest;
};

// `unixSeconds` as for ComputeStandardTime, `eastLongitude` any value (taken modulo 360),
// `latitude` -90 - 90, `samples` the number of steps between the points (at least 2).
// It holds for every moment from solStart to solEnd: a display needs it again only once
// the moment leaves that span (it costs about half a millisecond).
SunPath ComputeSunPath(double unixSeconds, double eastLongitude, double latitude, int samples = 240);

}  // namespace selvane::standardtime
