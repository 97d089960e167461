#include "calendar/CalendarRecord.h"
#include "calendar/MarsDate.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

// One conversion of a clock value into the whole record, the work of a change of
// mode. The clock value moves by a day each time so that the year and month search
// does not always take the same path.
void BM_ComputeFromTime(benchmark::State& state)
{
    CCalendarRecord record;
    record.m_nMode = static_cast<int>(state.range(0));
    std::int64_t t = 896626897;
    for (auto _ : state) {
        record.ComputeFromTime(t);
        benchmark::DoNotOptimize(record.m_nSol);
        benchmark::DoNotOptimize(record.m_nSeconds);
        t += 86400;
    }
}
BENCHMARK(BM_ComputeFromTime)->Arg(ModeExtendedDay)->Arg(ModeTwentyHours)->Arg(ModeSlowSecond);

// The date part alone, the cost of the year and month search.
void BM_MarsDateOfSol(benchmark::State& state)
{
    int solNumber = 44227;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MarsDateOfSol(solNumber));
        solNumber = solNumber == 58317 ? 44227 : solNumber + 1;
    }
}
BENCHMARK(BM_MarsDateOfSol);

}  // namespace
