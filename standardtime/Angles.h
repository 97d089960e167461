#pragma once

// Degrees, as the standard time's equations are written in them, and the lengths of a
// day and a sol; for the library's own sources.

#include <cmath>
#include <numbers>

namespace selvane::standardtime {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
inline constexpr double kSecondsPerDay = 86400;
// A mean solar sol in TT days (C-2).
inline constexpr double kDaysPerSol = 1.0274912517;

inline double Sin(double degrees) { return std::sin(degrees * kRadiansPerDegree); }
inline double Cos(double degrees) { return std::cos(degrees * kRadiansPerDegree); }
inline double Degrees(double radians) { return radians / kRadiansPerDegree; }

}  // namespace selvane::standardtime
