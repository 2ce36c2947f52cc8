// Per-frame costs of the kit's animated decorations: one simulation step of the holiday layers,
// one confetti frame and one paint of the hover dot grid over a navigation panel's area.
#include "kestrum_ui_kit/decorations/confetti_emitter.h"
#include "kestrum_ui_kit/decorations/new_year_simulation.h"
#include "kestrum_ui_kit/decorations/snowfall_simulation.h"
#include "kestrum_ui_kit/decorations/ui_kit_animated_hover_grid.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace kestrum::ui_kit;

void SnowfallStep(benchmark::State &state)
{
    SnowfallSimulation snow({static_cast<int>(state.range(0)), 5, 18, 0.3, 1.2}, 1);
    snow.initialize(QSizeF(1920, 1080));
    for (auto _ : state) {
        snow.step(QSizeF(1920, 1080));
        benchmark::DoNotOptimize(snow.flakes().data());
    }
}
BENCHMARK(SnowfallStep)->Arg(15)->Arg(1000);

void NewYearStep(benchmark::State &state)
{
    NewYearSimulation sky(45, 25, 1);
    sky.initialize(QSizeF(1920, 1080));
    for (int i = 0; i < 2000; ++i) // a sky in full swing
        sky.step(QSizeF(1920, 1080));
    for (auto _ : state) {
        sky.step(QSizeF(1920, 1080));
        benchmark::DoNotOptimize(sky.confetti().data());
    }
}
BENCHMARK(NewYearStep);

void ConfettiFrame(benchmark::State &state)
{
    ConfettiEmitter emitter(1);
    for (int i = 0; i < 40; ++i)
        emitter.burst(QPointF(640, 0));
    for (auto _ : state) {
        emitter.frame(QPointF(640, 0), QSizeF(1280, 720), 1.0 / 60.0, true);
        benchmark::DoNotOptimize(emitter.particles().data());
    }
}
BENCHMARK(ConfettiFrame);

void HoverGridDotColours(benchmark::State &state)
{
    // The colour work of one paint of a 250 x 1080 panel (17 x 72 dots).
    const QColor rest = QColor::fromRgba(0x80E8E8E8);
    const QColor glow = QColor::fromRgba(0xFFA422E1);
    for (auto _ : state) {
        QRgb sum = 0;
        for (int i = 0; i < 72; ++i)
            for (int j = 0; j < 17; ++j)
                sum ^= UIKitAnimatedHoverGrid::dotColor(
                           rest, glow, std::hypot(j * 15 - 120.0, i * 15 - 300.0), 100, 1)
                           .rgba();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(HoverGridDotColours);

} // namespace
