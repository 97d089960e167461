#include "Daylight.h"

#include "Angles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace selvane::standardtime {
namespace {

// A mean solar sol in SI (TT) seconds.
constexpr double kSecondsPerSol = kDaysPerSol * kSecondsPerDay;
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
        // Far from 1970 neighbouring doubles lie further apart than the tolerance.
        const double half = (below.time + above.time) / 2;
        if (half == below.time || half == above.time)
            break;
        const Sample middle = sky.At(half);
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
    const StandardTime standard = ComputeStandardTime(unixSeconds);
    const double local = LocalSolDate(standard, eastLongitude);
    const double intoSol = (local - std::floor(local)) * kSecondsPerSol;
    return ComputeDaylightBetween(UtcAfter(unixSeconds, -intoSol),
        UtcAfter(unixSeconds, kSecondsPerSol - intoSol), eastLongitude, latitude);
}

SolDaylight ComputeDaylightBetween(double start, double end, double eastLongitude, double latitude)
{
    SolDaylight result;
    result.solStart = start;
    result.solEnd = end;

    const Sky sky(eastLongitude, latitude);
    // One sample more on either side of the sol, so that the sol's first and last
    // samples have neighbours too: near polar day the Sun's lowest point, and near
    // polar night its highest, falls close to a local midnight, at the very edges of
    // the sol, where a brief dip below the horizon (or rise above it) lies between the
    // sol's first two samples or its last two.
    const double step = (result.solEnd - result.solStart) / kSamples;
    std::vector<Sample> around;
    around.reserve(kSamples + 3);
    for (int i = -1; i <= kSamples + 1; ++i)
        around.push_back(sky.At(i == kSamples ? result.solEnd : result.solStart + step * i));
    std::vector<Sample> samples(around.begin() + 1, around.end() - 1);
    // Each turning point joins the samples, so that a short rise above the horizon (or
    // dip below it) around it is seen as two crossings; one beyond the sol's ends leaves
    // the elevation inside the sol monotonic up to the first (or from the last) sample.
    for (std::size_t i = 1; i + 1 < around.size(); ++i) {
        const double before = around[i - 1].elevation;
        const double here = around[i].elevation;
        const double after = around[i + 1].elevation;
        if ((here >= before && here >= after) || (here <= before && here <= after)) {
            const Sample turn = TurningPoint(sky, around[i - 1].time, around[i + 1].time, here >= before);
            if (turn.time > result.solStart && turn.time < result.solEnd)
                samples.push_back(turn);
        }
    }
    std::sort(
        samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.time < b.time; });

    // Between two neighbouring samples the elevation now only rises or only falls, so
    // each change of side is one crossing and there is no other. A sol with more than
    // two reports the first sunrise and the first sunset in it.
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
