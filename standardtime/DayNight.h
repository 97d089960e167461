#pragma once

#include "StandardTime.h"

#include <vector>

// Where it is day and where night on Mars at one moment, as a map draws it: Mars taken
// as a sphere, the Sun as a point, no refraction. Elevations agree with ComputeSiteTime.
namespace selvane::standardtime {

struct SurfacePoint {
    double eastLongitude = 0;  // degrees east; 0 - 360 where a function gives one
    double latitude = 0;       // degrees, -90 - 90
};

// The point with the Sun overhead: the subsolar longitude and the Sun's declination.
SurfacePoint SubsolarPoint(const StandardTime& standard);

// The point opposite, where the Sun is straight below.
SurfacePoint Antipode(SurfacePoint point);

// The Sun's elevation at `place`, degrees (-90 - 90), when it stands over `subsolar`.
double SunElevationAt(SurfacePoint subsolar, SurfacePoint place);

// The line where the Sun stands at `elevation` degrees (0 the terminator, below 0 the
// edges of twilight), -90 < elevation < 90: a circle around the antisolar point, as
// `count` points in order around it. Longitudes are the antisolar point's plus an offset
// of at most 180 degrees either way, not reduced, so that a map can follow the line.
std::vector<SurfacePoint> SunElevationLine(SurfacePoint subsolar, double elevation, int count);

}  // namespace selvane::standardtime
