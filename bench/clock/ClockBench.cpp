#include "clock/ClockDigits.h"
#include "clock/MarsClock.h"
#include "platform/RuntimeClock.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

constexpr std::int64_t kWorkedExample = 896626897;

// The window's digit row without a window: the digits shown go nowhere.
class NullDigits : public CClockDigits {
public:
    int pictures = 0;

private:
    void ShowDigit(int, int) override { ++pictures; }
};

// What the window does for one timer message: one tick, checked against a computer's
// clock that agrees with the count (checked = 1) or, as before the check, not, then
// the digits.
void BM_TickAndShowDigits(benchmark::State& state)
{
    CMarsClock clock;
    NullDigits digits;
    const selvane::runtime::ScopedClockMs computerClock(
        [&] { return clock.CountedTimeMs() + clock.Period(); });
    clock.StartClock(static_cast<int>(state.range(0)), kWorkedExample);
    const bool checked = state.range(1) != 0;
    for (auto _ : state) {
        if (checked)
            clock.CheckedTick();
        else
            clock.Tick();
        digits.ShowClockDigits(clock.m_nHours, clock.m_nMinutes, clock.m_nSeconds);
    }
    benchmark::DoNotOptimize(digits.pictures);
    state.counters["pictures/tick"]
        = benchmark::Counter(static_cast<double>(digits.pictures) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TickAndShowDigits)
    ->ArgNames({"mode", "checked"})
    ->ArgsProduct({{ModeExtendedDay, ModeTwentyHours, ModeSlowSecond}, {0, 1}});

// The reading of the real wall clock that each checked tick makes.
void BM_CurrentTimeMs(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(selvane::runtime::CurrentTimeMs());
}
BENCHMARK(BM_CurrentTimeMs);

// A whole sol of timer messages, from 00:00:00 to 00:00:00 of the next sol.
void BM_SimulatedSol(benchmark::State& state)
{
    CMarsClock clock;
    NullDigits digits;
    clock.StartClock(static_cast<int>(state.range(0)), kWorkedExample);
    clock.m_nHours = 0;
    clock.m_nMinutes = 0;
    clock.m_nSeconds = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const int solNumber = clock.m_nSolNumber;
        while (clock.m_nSolNumber == solNumber) {
            clock.Tick();
            digits.ShowClockDigits(clock.m_nHours, clock.m_nMinutes, clock.m_nSeconds);
            ++ticks;
        }
    }
    benchmark::DoNotOptimize(digits.pictures);
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["ticks/sol"]
        = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SimulatedSol)
    ->Arg(ModeExtendedDay)
    ->Arg(ModeTwentyHours)
    ->Arg(ModeSlowSecond)
    ->Unit(benchmark::kMillisecond);

}  // namespace
