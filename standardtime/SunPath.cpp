#include "SunPath.h"

#include "Angles.h"

#include <algorithm>
#include <cmath>

namespace selvane::standardtime {

namespace {

// A mean solar sol in SI seconds; UTC runs at that rate but for its leap seconds, which
// move a midnight by a second at the most and are found again below.
constexpr double kSecondsPerSol = kDaysPerSol * kSecondsPerDay;
constexpr double kSecondsPerMarsHour = kSecondsPerSol / 24;
// LTST midnights are found to a millisecond.
constexpr double kMidnightTolerance = 1e-3;

class Place {
public:
    Place(double eastLongitude, double latitude)
        : m_eastLongitude(eastLongitude)
        , m_latitude(latitude)
    {
    }

    SiteTime At(double time) const
    {
        return ComputeSiteTime(ComputeStandardTime(time), m_eastLongitude, m_latitude);
    }

private:
    double m_eastLongitude;
    double m_latitude;
};

// Mars hours from the nearest LTST midnight, -12 - 12.
double FromMidnight(double ltst) { return ltst >= 12 ? ltst - 24 : ltst; }

// The LTST midnight nearest `guess`: LTST runs at very nearly an hour a Mars hour, the
// equation of time changing it by less than a minute a sol, so each step comes a hundred
// times closer.
double MidnightNear(const Place& place, double guess)
{
    double time = guess;
    for (int step = 0; step < 8; ++step) {
        const double off = FromMidnight(place.At(time).localTrueSolarTime) * kSecondsPerMarsHour;
        time -= off;
        if (std::abs(off) < kMidnightTolerance)
            break;
    }
    return time;
}

struct Span {
    double start;
    double end;

    // The LTST of `time` in the span, 0 - 24 from its start: the clock's 0 - 24 unwrapped,
    // so that the first moments read just above 0 and the last just below 24, even where
    // the clock (its rounding at a midnight) says otherwise.
    double Ltst(double time, double clock) const
    {
        const double expected = (time - start) / (end - start) * 24;
        return std::clamp(clock + 24 * std::round((expected - clock) / 24), 0.0, 24.0);
    }
};

// The highest (or lowest) point between a and b, where the elevation turns once, by
// golden-section search to a second.
SunPathPoint TurningPoint(const Place& place, const Span& sol, double a, double b, bool highest)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    const auto elevation = [&place](double time) { return place.At(time).solarElevation; };
    const auto better = [highest](double x, double y) { return highest ? x > y : x < y; };
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double atC = elevation(c);
    double atD = elevation(d);
    while (b - a > 1) {
        if (better(atC, atD)) {
            b = d;
            d = c;
            atD = atC;
            c = b - ratio * (b - a);
            atC = elevation(c);
        } else {
            a = c;
            c = d;
            atC = atD;
            d = a + ratio * (b - a);
            atD = elevation(d);
        }
    }
    const double time = better(atC, atD) ? c : d;
    const SiteTime at = place.At(time);
    return {sol.Ltst(time, at.localTrueSolarTime), at.solarElevation};
}

}  // namespace

SunPath ComputeSunPath(double unixSeconds, double eastLongitude, double latitude, int samples)
{
    const Place place(eastLongitude, latitude);
    samples = std::max(samples, 2);

    // The sol's midnights, the first at or before the moment and the next after it; a
    // moment at a midnight, as found to its tolerance, begins the sol.
    const double ltst = place.At(unixSeconds).localTrueSolarTime;
    double start = MidnightNear(place, unixSeconds - ltst * kSecondsPerMarsHour);
    if (start > unixSeconds + kMidnightTolerance)
        start = MidnightNear(place, start - kSecondsPerSol);
    double end = MidnightNear(place, start + kSecondsPerSol);
    if (end <= unixSeconds + kMidnightTolerance) {
        start = end;
        end = MidnightNear(place, start + kSecondsPerSol);
    }
    const Span sol{start, end};

    SunPath path;
    path.solStart = start;
    path.solEnd = end;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(samples) + 1);
    path.points.reserve(static_cast<std::size_t>(samples) + 1);
    for (int i = 0; i <= samples; ++i) {
        const double time = i == samples ? end : start + (end - start) * i / samples;
        const SiteTime at = place.At(time);
        times.push_back(time);
        path.points.push_back({i == 0 ? 0
                : i == samples        ? 24
                                      : sol.Ltst(time, at.localTrueSolarTime),
            at.solarElevation});
    }

    // The elevation has one highest and one lowest point a sol; found between the
    // samples beside the highest (lowest) one.
    const auto extreme = [&](bool highest) {
        const auto found = highest
            ? std::max_element(path.points.begin(), path.points.end(),
                [](const SunPathPoint& a, const SunPathPoint& b) { return a.elevation < b.elevation; })
            : std::min_element(path.points.begin(), path.points.end(),
                [](const SunPathPoint& a, const SunPathPoint& b) { return a.elevation < b.elevation; });
        const auto i = static_cast<std::size_t>(found - path.points.begin());
        const double a = times[i == 0 ? 0 : i - 1];
        const double b = times[std::min(i + 1, times.size() - 1)];
        const SunPathPoint turn = TurningPoint(place, sol, a, b, highest);
        // Never worse than the sample it started from.
        return (highest ? turn.elevation >= found->elevation : turn.elevation <= found->elevation) ? turn
                                                                                                   : *found;
    };
    path.highest = extreme(true);
    path.lowest = extreme(false);

    const SolDaylight daylight = ComputeDaylightBetween(start, end, eastLongitude, latitude);
    path.daylight = daylight.daylight;
    if (daylight.sunrise)
        path.sunrise = sol.Ltst(*daylight.sunrise, place.At(*daylight.sunrise).localTrueSolarTime);
    if (daylight.sunset)
        path.sunset = sol.Ltst(*daylight.sunset, place.At(*daylight.sunset).localTrueSolarTime);
    return path;
}

}  // namespace selvane::standardtime
