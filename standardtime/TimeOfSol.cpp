#include "TimeOfSol.h"

#include "base/Integers.h"

#include <cmath>

namespace selvane::standardtime {

std::string TimeOfSolText(double marsHours)
{
    if (!std::isfinite(marsHours))
        return "--:--:--";
    // fmod is exact: a value many sols from 0 keeps its time within the sol.
    double hours = std::fmod(marsHours, 24);
    if (hours < 0)
        hours += 24;
    // A whole second given in hours comes back from the product a hair short of it
    // (00:01:01 as 0.016944... hours gives 60.99999999999999 seconds), so a microsecond,
    // far below what a moment's Mars hours are known to, counts as that second. Just
    // under 24, or a tiny negative wrapped up, reaches 86400: still the sol's last second.
    auto seconds = static_cast<int>(hours * 3600 + 1e-6);
    if (seconds > 86399)
        seconds = 86399;
    const int parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    std::string text;
    for (const int part : parts) {
        if (!text.empty())
            text += ':';
        base::AppendTwoDigits(text, part);
    }
    return text;
}

}  // namespace selvane::standardtime
