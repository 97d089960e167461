#pragma once

#include <string>

namespace selvane::standardtime {

// A time of sol in Mars hours as "HH:MM:SS": the second that has begun, cut and never
// rounded, as a clock shows it, so that the last second of a sol reads 23:59:59 and
// never 00:00:00 or 24:00:00 beside that sol's number. Every clock of MTC, LMST, LTST
// and the landers' mission times is written with it. A value outside 0 - 24 is taken
// modulo a sol (-1 second reads 23:59:59); one that is not a number, "--:--:--".
std::string TimeOfSolText(double marsHours);

}  // namespace selvane::standardtime
