#include "standardtime/Daylight.h"
#include "standardtime/EarthMars.h"
#include "standardtime/Missions.h"
#include "standardtime/StandardTime.h"
#include "standardtime/SunPath.h"

#include <benchmark/benchmark.h>

using namespace selvane;

namespace {

// One standard computation with every quantity and one place: what selvane-date
// --standard --site does once per line. The moment moves by a little more than an
// hour each time so that no argument repeats.
void BM_StandardTimeAndPlace(benchmark::State& state)
{
    double t = 1797897600;  // 2026-12-22 00:00:00 UTC
    for (auto _ : state) {
        const standardtime::StandardTime standard = standardtime::ComputeStandardTime(t);
        const standardtime::SiteTime site = standardtime::ComputeSiteTime(standard, 77.4509, 18.4446);
        benchmark::DoNotOptimize(standard);
        benchmark::DoNotOptimize(site);
        t += 3600.25;
    }
}
BENCHMARK(BM_StandardTimeAndPlace);

// The place-free part alone.
void BM_StandardTime(benchmark::State& state)
{
    double t = 1797897600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(standardtime::ComputeStandardTime(t));
        t += 3600.25;
    }
}
BENCHMARK(BM_StandardTime);

// Every lander's sol and mission time at one moment: what selvane-date --missions
// computes for each line.
void BM_AllMissionTimes(benchmark::State& state)
{
    double t = 1797897600;
    for (auto _ : state) {
        const standardtime::StandardTime standard = standardtime::ComputeStandardTime(t);
        for (const standardtime::Mission& mission : standardtime::Missions())
            benchmark::DoNotOptimize(standardtime::ComputeMissionTime(mission, standard));
        t += 3600.25;
    }
}
BENCHMARK(BM_AllMissionTimes);

// The sunrise and sunset of one place's local sol; the result holds for the whole sol,
// so a clock that shows it needs this once a sol, not once a second.
void BM_SolDaylight(benchmark::State& state)
{
    double t = 1797897600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(standardtime::ComputeSolDaylight(t, 77.4509, 18.4446));
        t += 3600.25;
    }
}
BENCHMARK(BM_SolDaylight);

// The Sun's path through one place's sol, as the Mars Time window draws it: like the
// sunrise and sunset, once a sol (or when another lander is chosen).
void BM_SunPath(benchmark::State& state)
{
    double t = 1797897600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(standardtime::ComputeSunPath(t, 77.4509, 18.4446));
        t += 3600.25;
    }
}
BENCHMARK(BM_SunPath);

// Earth and Mars at one moment: the figures of selvane-date's Earth line, once a line.
void BM_EarthMars(benchmark::State& state)
{
    double t = 1797897600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(standardtime::ComputeEarthMars(standardtime::ComputeStandardTime(t)));
        t += 3600.25;
    }
}
BENCHMARK(BM_EarthMars);

// The conjunctions and oppositions around moments a synodic period and more apart, so
// that each is a search of its own and none is the remembered answer.
void BM_SolarAlignmentsSearched(benchmark::State& state)
{
    double t = 1797897600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(standardtime::FindSolarAlignments(t));
        t += 900.25 * 86400;
        if (t > 7e9)
            t -= 1e10;
    }
}
BENCHMARK(BM_SolarAlignmentsSearched);

// The same for moments a minute apart: the remembered answer, as a clock or a run of
// many moments asks.
void BM_SolarAlignmentsRemembered(benchmark::State& state)
{
    double t = 1797897600;
    for (auto _ : state) {
        benchmark::DoNotOptimize(standardtime::FindSolarAlignments(t));
        t += 60;
    }
}
BENCHMARK(BM_SolarAlignmentsRemembered);

}  // namespace
