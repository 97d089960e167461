#include "Daylight.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace selvane::standardtime {
namespace {

// A mean solar sol in SI (TT) seconds: 1.0274912517 days (C-2).
constexpr double kSecondsPerSol = 1.0274912517 * 86400;
// The sol is sampled every 1/48 of a sol (about half an hour): the Sun's elevation has
// one highest and one lowest point a sol, so between samples it turns at most once.
constexpr int kSamples = 48;
// Crossings are refined to a millisecond; the Sun's elevation changes by at most about
// 0.004 degrees a second, far inside 0.01 degrees.
constexpr double kCrossingTolerance = 1e-3;

struct Sample {
    double time;       // Unix seconds
    double elevation;  // degrees
};

class Sky {
public:
    Sky(double eastLongitude, double latitude)
        : m_eastLongitude(eastLongitude)
        , m_latitude(latitude)
    {
    }

    Sample At(double time) const
    {
        return {time, ComputeSiteTime(ComputeStandardTime(time), m_eastLongitude, m_latitude).solarElevation};
    }

private:
    double m_eastLongitude;
    double m_latitude;
};

// The UTC moment that is `ttOffset` TT seconds after the moment `unixSeconds`: apart
// from the leap seconds between them, the two scales run together.
double UtcAfter(double unixSeconds, double ttOffset)
{
    const double tt = unixSeconds + TtMinusUtc(unixSeconds) + ttOffset;
    const double guess = tt - TtMinusUtc(unixSeconds + ttOffset);
    return tt - TtMinusUtc(guess);
}

// The turning point of the elevation between a and b (a highest point when `highest`),
// by golden-section search: where a Sun that grazes the horizon is above it (or below)
// for less than a sample's time, this is the only point that sees it.
Sample TurningPoint(const Sky& sky, double a, double b, bool highest)
{
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    const auto better = [highest](const Sample& x, const Sample& y) {
        return highest ? x.elevation > y.elevation : x.elevation < y.elevation;
    };
    Sample c = sky.At(b - ratio * (b - a));
    Sample d = sky.At(a + ratio * (b - a));
    while (b - a > 1) {
        if (better(c, d)) {
            b = d.time;
            d = c;
            c = sky.At(b - ratio * (b - a));
        } else {
            a = c.time;
            c = d;
            d = sky.At(a + ratio * (b - a));
        }
    }
    return better(c, d) ? c : d;
}

// The moment between two samples on either side of the horizon where the Sun's centre
// is on it, by bisection.
double Crossing(const Sky& sky, Sample below, Sample above)
{
    while (std::abs(above.time - below.time) > kCrossingTolerance) {
        const Sample middle = sky.At((below.time + above.time) / 2);
        (middle.elevation > 0 ? above : below) = middle;
    }
    return (below.time + above.time) / 2;
}

}  // namespace

std::string_view DaylightName(Daylight daylight)
{
    switch (daylight) {
    case Daylight::DayAndNight:
        return "day and night";
    case Daylight::PolarDay:
        return "polar day";
    case Daylight::PolarNight:
        return "polar night";
    }
    return "";
}

SolDaylight ComputeSolDaylight(double unixSeconds, double eastLongitude, double latitude)
{
    SolDaylight result;
    const StandardTime standard = ComputeStandardTime(unixSeconds);
    // The local Mars Sol Date: its fraction is the LMST, as a part of the sol.
    const double local = standard.marsSolDate + NormalizeEastLongitude(eastLongitude) / 360;
    const double intoSol = (local - std::floor(local)) * kSecondsPerSol;
    result.solStart = UtcAfter(unixSeconds, -intoSol);
    result.solEnd = UtcAfter(unixSeconds, kSecondsPerSol - intoSol);

    const Sky sky(eastLongitude, latitude);
    std::vector<Sample> samples;
    samples.reserve(kSamples + 3);
    for (int i = 0; i <= kSamples; ++i) {
        const double time = i == kSamples
            ? result.solEnd
            : result.solStart + (result.solEnd - result.solStart) * i / kSamples;
        samples.push_back(sky.At(time));
    }
    // Each turning point between the samples joins them, so that a short rise above the
    // horizon (or dip below it) around it is seen as two crossings.
    const std::size_t sampled = samples.size();
    for (std::size_t i = 1; i + 1 < sampled; ++i) {
        const double before = samples[i - 1].elevation;
        const double here = samples[i].elevation;
        const double after = samples[i + 1].elevation;
        if ((here >= before && here >= after) || (here <= before && here <= after))
            samples.push_back(TurningPoint(sky, samples[i - 1].time, samples[i + 1].time, here >= before));
    }
    std::sort(
        samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.time < b.time; });

    bool everUp = false;
    bool everDown = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool up = samples[i].elevation > 0;
        (up ? everUp : everDown) = true;
        if (i == 0 || up == (samples[i - 1].elevation > 0))
            continue;
        if (up && !result.sunrise)
            result.sunrise = Crossing(sky, samples[i - 1], samples[i]);
        else if (!up && !result.sunset)
            result.sunset = Crossing(sky, samples[i], samples[i - 1]);
    }
    if (!result.sunrise && !result.sunset)
        result.daylight = everUp && !everDown ? Daylight::PolarDay : Daylight::PolarNight;
    return result;
}

}  // namespace selvane::standardtime
