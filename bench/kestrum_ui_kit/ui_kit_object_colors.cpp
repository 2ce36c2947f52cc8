// Object colour lookups run for every object on every repaint of annotation lists and scenes.
#include "kestrum_ui_kit/colors/ui_kit_colors_for_objects.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using kestrum::ui_kit::UIKitColorsForObjects;

std::vector<QString> names(bool known)
{
    std::vector<QString> result;
    for (int i = 0; i < 256; ++i)
        result.push_back(
            known ? (i % 2 ? QStringLiteral("vehicle.car") : QStringLiteral("Human.Pedestrian"))
                  : QStringLiteral("track-%1").arg(i));
    return result;
}

void fromNameKnown(benchmark::State &state)
{
    const auto input = names(true);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(UIKitColorsForObjects::fromName(input[i++ & 255]).rgba());
}
BENCHMARK(fromNameKnown);

void fromNameHashed(benchmark::State &state)
{
    const auto input = names(false);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(UIKitColorsForObjects::fromName(input[i++ & 255]).rgba());
}
BENCHMARK(fromNameHashed);

void classificationValue(benchmark::State &state)
{
    const auto input = names(false);
    const QString classification = QStringLiteral("lane_color");
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            UIKitColorsForObjects::colorForClassificationValue(classification, input[i++ & 255])
                .rgba());
}
BENCHMARK(classificationValue);

} // namespace
