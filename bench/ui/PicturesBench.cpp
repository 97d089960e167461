// What a screen that scales costs at the first frame: the clock's ten digits, the
// colon and the banner drawn for its pixels, once for each ratio (the window keeps
// them).
#include "BenchRunner.h"
#include "res/Artwork.h"
#include "res/Banner.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace selvane;

namespace {

void DigitsAndColon(benchmark::State& state)
{
    const double ratio = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state) {
        for (int digit = 0; digit <= 9; ++digit)
            benchmark::DoNotOptimize(artwork::DrawDigitAt(digit, ratio));
        benchmark::DoNotOptimize(artwork::DrawColonAt(ratio));
    }
}
BENCHMARK(DigitsAndColon)->Arg(125)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);

// The title set in the script face, then drawn; or, where the face is missing, the
// committed banner scaled.
void Banner(benchmark::State& state)
{
    const double ratio = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawBannerFor(ratio, QString::fromLatin1(artwork::TitleFamily)));
}
BENCHMARK(Banner)->Arg(125)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);

void BannerWithoutTheFace(benchmark::State& state)
{
    const double ratio = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawBannerFor(ratio, QStringLiteral("Selvane Missing Script")));
}
BENCHMARK(BannerWithoutTheFace)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

// Fonts need a GUI application, but no screen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return selvane::bench::RunBenchmarks(argc, argv);
}
