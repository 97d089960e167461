#include "BenchRunner.h"
#include "marstime/DayNightMap.h"
#include "marstime/MarsTimeWindow.h"
#include "marstime/SunPathView.h"
#include "platform/RuntimeClock.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>

using namespace selvane;
using namespace selvane::marstime;

namespace {

constexpr std::int64_t kStartMs = 1709290800000;  // 2024-03-01 11:00:00 UTC

// Seconds of the shown window with `view` below its readouts: the readouts of the next
// second, then the painting that follows.
template <typename View> void RunSeconds(benchmark::State& state, View* (MarsTimeWindow::*view)() const)
{
    QTemporaryDir config;
    std::int64_t now = kStartMs;
    runtime::ScopedClockMs clock([&now] { return now; });
    MarsTimeWindow window(config.filePath(QStringLiteral("selvane.conf")), QTimeZone::utc());
    window.resize(window.sizeHint());
    window.Views()->setCurrentWidget((window.*view)());
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        now += 1000;
        window.ShowMoment(now);
        QApplication::processEvents();
    }
}

// With the map, whose drawing is not part of a second, as it is not drawn again.
void BM_SecondOfTheWindow(benchmark::State& state) { RunSeconds(state, &MarsTimeWindow::Map); }
BENCHMARK(BM_SecondOfTheWindow)->Unit(benchmark::kMicrosecond);

// The same with the Sun's path in the map's place: its path is worked out once a sol,
// and its Sun drawn again every couple of minutes, so its second costs what the map's does.
void BM_SecondOfTheWindowWithTheSunsPath(benchmark::State& state)
{
    RunSeconds(state, &MarsTimeWindow::SunPath);
}
BENCHMARK(BM_SecondOfTheWindowWithTheSunsPath)->Unit(benchmark::kMicrosecond);

// One drawing of the map at a width, as after a pixel's move of the Sun or a resize.
void BM_MapDrawing(benchmark::State& state)
{
    DayNightMap map;
    const int width = static_cast<int>(state.range(0));
    map.resize(width, map.heightForWidth(width));
    map.SetChosenLanders({standardtime::FindSite("Curiosity"), standardtime::FindSite("Perseverance")});
    map.SetSubsolarPoint({137.4, -11.9});
    QImage image(map.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        map.render(&painter);
    }
}
BENCHMARK(BM_MapDrawing)->ArgName("width")->Arg(600)->Arg(1800)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The style the program itself runs with.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    return selvane::bench::RunBenchmarks(argc, argv);
}
