#include "EarthMars.h"

#include "Angles.h"

#include <cmath>

namespace selvane::standardtime {
namespace {

constexpr double kDaysPerCentury = 36525;
constexpr double kArcsecondsPerDegree = 3600;

// An angle reduced to [-180, 180).
double Wrap(double degrees) { return degrees - 360 * std::floor((degrees + 180) / 360); }

EclipticPosition Minus(const EclipticPosition& a, const EclipticPosition& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Dot(const EclipticPosition& a, const EclipticPosition& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double Length(const EclipticPosition& a) { return std::sqrt(Dot(a, a)); }

// The angle between two directions, well conditioned near 0 and 180 degrees too.
double AngleBetween(const EclipticPosition& a, const EclipticPosition& b)
{
    const EclipticPosition cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return Degrees(std::atan2(Length(cross), Dot(a, b)));
}

double Elongation(const EclipticPosition& earth, const EclipticPosition& mars)
{
    return AngleBetween(EclipticPosition{-earth.x, -earth.y, -earth.z}, Minus(mars, earth));
}

// The two planets at a moment given in Unix seconds.
struct Planets {
    EclipticPosition earth;
    EclipticPosition mars;
};

EclipticPosition MarsPositionAt(
    double daysSinceJ2000, double heliocentricLongitude, double heliocentricDistance);

// Only Mars's place of the standard time: the searches below need it at some fifty
// moments.
Planets PlanetsAt(double unixSeconds)
{
    const MarsOrbit orbit = ComputeMarsOrbit(unixSeconds);
    return {EarthPosition(orbit.daysSinceJ2000),
        MarsPositionAt(orbit.daysSinceJ2000, orbit.heliocentricLongitude, orbit.heliocentricDistance)};
}

// How far Mars's heliocentric longitude is ahead of Earth's, degrees, -180 - 180: 0 at
// an opposition, ±180 at a conjunction. Earth's faster orbit makes it fall all the time,
// by 0.32 to 0.58 degrees a day.
double MarsLead(const Planets& p)
{
    return Degrees(
        std::atan2(p.earth.x * p.mars.y - p.earth.y * p.mars.x, p.earth.x * p.mars.x + p.earth.y * p.mars.y));
}

constexpr double kMeanSynodicDays = 779.94;
constexpr double kMeanLeadRate = 360 / kMeanSynodicDays;  // degrees a day
constexpr int kMostSteps = 16;

enum class Alignment { Conjunction, Opposition };

double LeadAt(Alignment alignment) { return alignment == Alignment::Conjunction ? 180 : 0; }

// The moment near `guess` at which Mars's lead over Earth is that of the alignment, by
// the secant method: the lead falls nearly evenly, so a few steps find it to the second.
double LeadCrossing(double guess, Alignment alignment)
{
    const double target = LeadAt(alignment);
    double t0 = guess;
    double f0 = Wrap(MarsLead(PlanetsAt(t0)) - target);
    double t1 = t0 + f0 / kMeanLeadRate * kSecondsPerDay;
    for (int step = 0; step < kMostSteps; ++step) {
        const double f1 = Wrap(MarsLead(PlanetsAt(t1)) - target);
        if (f1 == f0 || std::fabs(t1 - t0) < 0.5)
            break;
        const double next = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = next;
    }
    return t1;
}

// The turn of the elongation next to a crossing of the lead, where the two nearly meet
// (the latitudes of the planets move it by less than a day): Newton's method on the
// cosine of the elongation, which is smooth there even when the least elongation is
// nearly 0, with its derivatives from differences a few hours apart.
double ElongationTurn(double start)
{
    constexpr double kSpan = 0.25 * kSecondsPerDay;
    const auto cosine = [](double t) {
        const Planets p = PlanetsAt(t);
        return Dot(EclipticPosition{-p.earth.x, -p.earth.y, -p.earth.z}, Minus(p.mars, p.earth))
            / (Length(p.earth) * Length(Minus(p.mars, p.earth)));
    };
    double t = start;
    for (int step = 0; step < kMostSteps; ++step) {
        const double before = cosine(t - kSpan);
        const double here = cosine(t);
        const double after = cosine(t + kSpan);
        const double curvature = before - 2 * here + after;
        if (curvature == 0)
            break;
        // Kept within a day: the turn is never farther from the crossing.
        const double shift = std::fmin(
            std::fmax(-kSpan * (after - before) / (2 * curvature), -kSecondsPerDay), kSecondsPerDay);
        t += shift;
        if (!(std::fabs(shift) >= 1))
            break;
    }
    return t;
}

// Whole seconds, so that every search finds an event at the same moment whatever it
// started from, and a moment on the second of an event is that event's.
double AlignmentNear(double guess, Alignment alignment)
{
    return std::round(ElongationTurn(LeadCrossing(guess, alignment)));
}

constexpr double kMeanSynodicSeconds = kMeanSynodicDays * kSecondsPerDay;

// The latest alignment at or before `t`, where Mars's lead is `lead`, and the first after it.
void Bracket(double t, double lead, Alignment alignment, double& before, double& after)
{
    const double ahead = Wrap(lead - LeadAt(alignment) - 180) + 180;  // degrees still to fall, 0 - 360
    after = AlignmentNear(t + ahead / kMeanLeadRate * kSecondsPerDay, alignment);
    // The turn and the crossing can lie on either side of `t`; a step of a synodic
    // period either way finds the neighbour.
    for (int step = 0; step < 3 && after <= t; ++step)
        after = AlignmentNear(after + kMeanSynodicSeconds, alignment);
    before = AlignmentNear(after - kMeanSynodicSeconds, alignment);
    for (int step = 0; step < 3 && before > t; ++step) {
        after = before;
        before = AlignmentNear(before - kMeanSynodicSeconds, alignment);
    }
}

}  // namespace

EclipticPosition EarthPosition(double daysSinceJ2000)
{
    const double t = daysSinceJ2000 / kDaysPerCentury;

    // Meeus 25.2 - 25.5: the Sun's geometric longitude in the mean ecliptic and equinox
    // of date, and its distance; Earth is opposite it.
    const double meanLongitude = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double meanAnomaly = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
    const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
    // sin 2M and sin 3M from sin M and cos M, as the same numbers to rounding.
    const double sinM = Sin(meanAnomaly);
    const double cosM = Cos(meanAnomaly);
    const double center = (1.914602 - 0.004817 * t - 0.000014 * t * t) * sinM
        + (0.019993 - 0.000101 * t) * 2 * sinM * cosM + 0.000289 * sinM * (3 - 4 * sinM * sinM);
    const double trueAnomaly = meanAnomaly + center;
    const double r = 1.000001018 * (1 - e * e) / (1 + e * Cos(trueAnomaly));
    const double longitudeOfDate = meanLongitude + center + 180;

    // Meeus 21.5, from the ecliptic of date (epoch t) back to J2000 (t' = -t); the
    // latitude of date is 0. The ecliptic's own motion gives Earth a latitude of up to
    // 0.013 degrees in the ecliptic of J2000 a century away, which the elongation of a
    // close opposition feels.
    const double back = -t;
    const double eta = ((47.0029 - 0.06603 * t + 0.000598 * t * t) * back
                           + (-0.03302 + 0.000598 * t) * back * back + 0.000060 * back * back * back)
        / kArcsecondsPerDegree;
    const double pi = 174.876384
        + (3289.4789 * t + 0.60622 * t * t - (869.8089 + 0.50491 * t) * back + 0.03536 * back * back)
            / kArcsecondsPerDegree;
    const double p = ((5029.0966 + 2.22226 * t - 0.000042 * t * t) * back
                         + (1.11113 - 0.000042 * t) * back * back - 0.000006 * back * back * back)
        / kArcsecondsPerDegree;
    // Meeus's A, B and C, with tan(p + Π - λ) = A / B and sin β = C, taken as a direction
    // and turned by p + Π: the position without working out λ and β themselves.
    const double u = pi - longitudeOfDate;
    const double a = Cos(eta) * Sin(u);
    const double b = Cos(u);
    const double c = Sin(eta) * Sin(u);
    const double turn = p + pi;
    return {r * (Cos(turn) * b + Sin(turn) * a), r * (Sin(turn) * b - Cos(turn) * a), r * c};
}

namespace {

EclipticPosition MarsPositionAt(
    double daysSinceJ2000, double heliocentricLongitude, double heliocentricDistance)
{
    // Standish's Table 1 (mean ecliptic and equinox of J2000): the inclination and the
    // longitude of the ascending node, and the latitude of a point of the orbit's plane
    // at ecliptic longitude l.
    const double t = daysSinceJ2000 / kDaysPerCentury;
    const double inclination = 1.84969142 - 0.00813131 * t;
    const double node = 49.55953891 - 0.29257343 * t;
    const double l = heliocentricLongitude;
    const double tanLatitude = std::tan(inclination * kRadiansPerDegree) * Sin(l - node);
    const double cosLatitude = 1 / std::sqrt(1 + tanLatitude * tanLatitude);
    const double r = heliocentricDistance;
    return {r * cosLatitude * Cos(l), r * cosLatitude * Sin(l), r * cosLatitude * tanLatitude};
}

}  // namespace

EclipticPosition MarsPosition(const StandardTime& standard)
{
    return MarsPositionAt(
        standard.daysSinceJ2000, standard.heliocentricLongitude, standard.heliocentricDistance);
}

EarthMars ComputeEarthMars(const StandardTime& standard)
{
    EarthMars result;
    result.earth = EarthPosition(standard.daysSinceJ2000);
    result.mars = MarsPosition(standard);
    result.distance = Length(Minus(result.mars, result.earth));
    result.lightTime = result.distance * kLightSecondsPerAu;
    result.solarElongation = Elongation(result.earth, result.mars);
    return result;
}

double SolarElongation(double unixSeconds)
{
    const Planets p = PlanetsAt(unixSeconds);
    return Elongation(p.earth, p.mars);
}

SolarAlignments FindSolarAlignments(double unixSeconds)
{
    thread_local SolarAlignments last{};
    thread_local bool known = false;
    if (known && last.conjunctionBefore <= unixSeconds && unixSeconds < last.conjunctionAfter
        && last.oppositionBefore <= unixSeconds && unixSeconds < last.oppositionAfter)
        return last;
    SolarAlignments found;
    const double lead = MarsLead(PlanetsAt(unixSeconds));
    Bracket(unixSeconds, lead, Alignment::Conjunction, found.conjunctionBefore, found.conjunctionAfter);
    Bracket(unixSeconds, lead, Alignment::Opposition, found.oppositionBefore, found.oppositionAfter);
    last = found;
    known = true;
    return found;
}

}  // namespace selvane::standardtime
