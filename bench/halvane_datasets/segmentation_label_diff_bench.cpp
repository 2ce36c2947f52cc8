// The per-frame work of a segmentation submit on a 200 k-point frame (the category diff and the
// work-tracking metrics) beside a memcmp of the same bytes, the floor for one pass.

#include "halvane/datasets/sequences/repository/segmentation_work_tracking.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

constexpr std::size_t kFramePoints = 200'000;

struct LabelDiffFrame
{
    std::vector<std::uint8_t> base;
    std::vector<std::uint8_t> annotated;
    std::vector<std::uint16_t> instanceIds;
};

const LabelDiffFrame &labelDiffFrame()
{
    static const LabelDiffFrame frame = [] {
        LabelDiffFrame made;
        std::mt19937 random(7);
        made.base.resize(kFramePoints);
        made.instanceIds.resize(kFramePoints);
        for (std::size_t i = 0; i < kFramePoints; ++i) {
            made.base[i] = static_cast<std::uint8_t>(random() % 12);
            made.instanceIds[i] = static_cast<std::uint16_t>(random() % 40);
        }
        made.annotated = made.base;
        for (std::size_t i = 0; i < kFramePoints; i += 50)
            made.annotated[i] = static_cast<std::uint8_t>((made.annotated[i] + 1) % 12);
        return made;
    }();
    return frame;
}

// An unchanged frame: memcmp reads every byte (it stops at the first difference). Called
// through a volatile pointer so that the compiler cannot fold or hoist the call.
void labelDiffMemcmp(benchmark::State &state)
{
    const auto &frame = labelDiffFrame();
    const std::vector<std::uint8_t> same = frame.base;
    int (*volatile compare)(const void *, const void *, std::size_t) = &std::memcmp;
    for (auto _ : state)
        benchmark::DoNotOptimize(compare(frame.base.data(), same.data(), kFramePoints));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramePoints));
}

void labelDiffCategories(benchmark::State &state)
{
    const auto &frame = labelDiffFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            halvane::sequences::calculateDiffCategories(&frame.base, frame.annotated));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramePoints));
}

void labelDiffMetrics(benchmark::State &state)
{
    const auto &frame = labelDiffFrame();
    const bool withInstances = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(halvane::sequences::calculateMetrics(
            frame.annotated, withInstances ? &frame.instanceIds : nullptr));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramePoints));
}

void labelDiffPlusMetrics(benchmark::State &state)
{
    const auto &frame = labelDiffFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            halvane::sequences::calculateDiffCategories(&frame.base, frame.annotated));
        benchmark::DoNotOptimize(halvane::sequences::calculateMetrics(frame.annotated, nullptr));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramePoints));
}

} // namespace

BENCHMARK(labelDiffMemcmp);
BENCHMARK(labelDiffCategories);
BENCHMARK(labelDiffMetrics)->Arg(0)->Arg(1);
BENCHMARK(labelDiffPlusMetrics);
