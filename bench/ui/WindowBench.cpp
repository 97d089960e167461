#include "BenchRunner.h"
#include "platform/ResourceModule.h"
#include "platform/RuntimeClock.h"
#include "platform/TimerService.h"
#include "platform/qt/Window.h"
#include "res/Resources.h"
#include "tests/support/Watchdog.h"
#include "ui/SelvaneDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr std::int64_t kWorkedExample = 896626897;  // 1998-05-31 15:01:37 UTC

// A kB figure of /proc/self/status, such as "VmRSS", or -1.
long StatusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Starts the peak resident size afresh from the current one, so that the peak after a
// run shows that run's growth; false where the kernel does not allow it.
bool ResetPeakRss()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

int ModeButton(int mode)
{
    switch (mode) {
    case ModeTwentyHours:
        return IDC_MODE_TWENTY_HOURS;
    case ModeSlowSecond:
        return IDC_MODE_SLOW_SECOND;
    default:
        return IDC_MODE_EXTENDED_DAY;
    }
}

// The real main window on virtual time, its clock started at the worked example.
class Window {
public:
    // Opens the window, clicks the button of `mode` and runs `body` inside the
    // window's modal loop, then closes it.
    void Run(int mode, const std::function<void()>& body)
    {
        // A simulated sol takes seconds; the watchdog only guards against a stuck loop.
        selvane::testsupport::Watchdog watchdog(std::chrono::seconds(600));
        QTimer::singleShot(0, qApp, [&] {
            static_cast<QAbstractButton*>(selvane::platform::WidgetOf(dlg.GetDlgItem(ModeButton(mode))))
                ->click();
            body();
            dlg.EndDialog(IDCANCEL);
        });
        dlg.DoModal();
    }

    // One timer message at the next deadline, as the window gets it.
    void Tick() { timers.AdvanceToNextDeadline(); }

    VirtualTimerService timers;
    ScopedTimerService useTimers{timers};
    // The computer's clock runs with virtual time, as the window's check expects of it.
    selvane::runtime::ScopedClockMs clock{[this] {
        return kWorkedExample * 1000
            + std::chrono::duration_cast<std::chrono::milliseconds>(timers.Now()).count();
    }};
    CSelvaneDlg dlg;
};

// One tick through the window: OnTimer's tick, UpdateData(FALSE) and ShowClockDigits.
// The repaint this schedules is left to the next benchmark, which includes it.
void BM_WindowTick(benchmark::State& state)
{
    Window window;
    window.Run(static_cast<int>(state.range(0)), [&] {
        for (auto _ : state)
            window.Tick();
    });
}
BENCHMARK(BM_WindowTick)->ArgName("mode")->Arg(ModeExtendedDay)->Arg(ModeTwentyHours)->Arg(ModeSlowSecond);

// The same tick followed by the event processing it causes: the changed fields and
// digit pictures repaint into the offscreen backing store.
void BM_WindowTickAndPaint(benchmark::State& state)
{
    Window window;
    window.Run(static_cast<int>(state.range(0)), [&] {
        QApplication::processEvents();
        for (auto _ : state) {
            window.Tick();
            QApplication::processEvents();
        }
    });
}
BENCHMARK(BM_WindowTickAndPaint)
    ->ArgName("mode")
    ->Arg(ModeExtendedDay)
    ->Arg(ModeTwentyHours)
    ->Arg(ModeSlowSecond);

// A whole sol of timer messages through the window, from the worked example to the
// same time of the next sol. Pictures must not pile up and memory must stay flat;
// `paint` also repaints after every tick.
void SimulatedSol(benchmark::State& state, bool paint)
{
    Window window;
    window.Run(static_cast<int>(state.range(0)), [&] {
        // Warm up: a first sol change fills what is cached for good (glyphs, names).
        const int firstSol = window.dlg.m_nSolNumber;
        while (window.dlg.m_nSolNumber == firstSol)
            window.Tick();
        QApplication::processEvents();

        std::int64_t ticks = 0;
        int picturesBefore = 0;
        int picturesAfter = 0;
        long rssBefore = 0;
        long rssAfter = 0;
        long peakAfter = 0;
        bool peakReset = false;
        for (auto _ : state) {
            picturesBefore = GetLivePictureCount();
            peakReset = ResetPeakRss();
            rssBefore = StatusKb("VmRSS");
            const long peakBefore = StatusKb("VmHWM");
            const int sol = window.dlg.m_nSolNumber;
            const TimeOfSol start = window.dlg.Time();
            do {
                window.Tick();
                if (paint)
                    QApplication::processEvents();
                ++ticks;
            } while (window.dlg.m_nSolNumber == sol || !(window.dlg.Time() == start));
            QApplication::processEvents();
            picturesAfter = GetLivePictureCount();
            rssAfter = StatusKb("VmRSS");
            peakAfter = StatusKb("VmHWM");
            if (!peakReset)
                rssBefore = peakBefore;
        }
        state.counters["ticks/s"]
            = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
        state.counters["ticks/sol"]
            = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
        state.counters["pictures_before"] = picturesBefore;
        state.counters["pictures_after"] = picturesAfter;
        // Growth of the peak resident size over the sol, and of the resident size at its end.
        state.counters["peak_rss_growth_kB"] = static_cast<double>(peakAfter - rssBefore);
        state.counters["rss_growth_kB"] = static_cast<double>(rssAfter - rssBefore);
        if (!peakReset)
            state.SetLabel("peak growth counted from the process's earlier peak");
    });
}

void BM_SimulatedSol(benchmark::State& state) { SimulatedSol(state, false); }
BENCHMARK(BM_SimulatedSol)
    ->ArgName("mode")
    ->Arg(ModeExtendedDay)
    ->Arg(ModeTwentyHours)
    ->Arg(ModeSlowSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SimulatedSolPainted(benchmark::State& state) { SimulatedSol(state, true); }
BENCHMARK(BM_SimulatedSolPainted)
    ->ArgName("mode")
    ->Arg(ModeExtendedDay)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The style the program itself runs with.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    AfxSetResourceModule(SelvaneResources());

    return selvane::bench::RunBenchmarks(argc, argv);
}
