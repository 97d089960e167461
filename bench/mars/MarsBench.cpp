#include "mars/StandardTime.h"

#include <benchmark/benchmark.h>

namespace {

// One standard computation with every quantity and one place: what selvane-date
// --standard --site does once per line. The moment moves by a little more than an
// hour each time so that no argument repeats.
void BM_StandardTimeAndPlace(benchmark::State& state)
{
    double t = 1797897600;  // 2026-12-22 00:00:00 UTC
    for (auto _ : state) {
        const mars::StandardTime standard = mars::ComputeStandardTime(t);
        const mars::SiteTime site = mars::ComputeSiteTime(standard, 77.4509, 18.4446);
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
        benchmark::DoNotOptimize(mars::ComputeStandardTime(t));
        t += 3600.25;
    }
}
BENCHMARK(BM_StandardTime);

}  // namespace
