// Segmentation masks at camera resolution (4096 x 3000) with 1 %, 30 % and 100 % of the
// pixels set (a disc, a larger disc, the whole image).

#include "kestrum_common/mask/segmentation_mask_2d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using kestrum::common::Point2d;
using kestrum::common::SegmentationMask2D;

namespace {

constexpr std::int64_t kWidth = 4096;
constexpr std::int64_t kHeight = 3000;
constexpr std::int64_t kPixels = kWidth * kHeight;
constexpr std::int64_t kCentreX = kWidth / 2;
constexpr std::int64_t kCentreY = kHeight / 2;

// A mask with `percent` of its pixels set, expanded to tiles.
SegmentationMask2D filledMask(std::int64_t percent)
{
    if (percent >= 100) {
        auto mask = SegmentationMask2D::full(kHeight, kWidth);
        (void)mask.isSet(0, 0);
        return mask;
    }
    auto mask = SegmentationMask2D::empty(kHeight, kWidth);
    const auto radius = static_cast<std::int64_t>(
        std::sqrt(double(kPixels) * double(percent) / 100.0 / std::numbers::pi));
    mask.fillCircle(kCentreX, kCentreY, radius);
    return mask;
}

std::vector<std::int64_t> filledRuns(std::int64_t percent)
{
    return filledMask(percent).toRle();
}

void setPixelsProcessed(benchmark::State &state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPixels);
}

void RleToRaster(benchmark::State &state)
{
    const auto runs = filledRuns(state.range(0));
    for (auto _ : state) {
        auto mask = SegmentationMask2D::fromRle(kHeight, runs, kWidth);
        benchmark::DoNotOptimize(mask.isSet(kCentreX, kCentreY));
    }
    setPixelsProcessed(state);
}

void RasterToRle(benchmark::State &state)
{
    const auto mask = filledMask(state.range(0));
    for (auto _ : state) {
        auto runs = mask.toRle();
        benchmark::DoNotOptimize(runs.data());
    }
    setPixelsProcessed(state);
}

void OutlinesFromRuns(benchmark::State &state)
{
    const auto runs = filledRuns(state.range(0));
    for (auto _ : state) {
        auto mask = SegmentationMask2D::fromRle(kHeight, runs, kWidth);
        benchmark::DoNotOptimize(mask.toPath().rects.data());
        benchmark::DoNotOptimize(mask.toBoundaryPath().rects.data());
    }
    setPixelsProcessed(state);
}

void OutlinesFromTiles(benchmark::State &state)
{
    auto mask = filledMask(state.range(0));
    for (auto _ : state) {
        // Two real changes drop every cache, the bounding box included.
        mask.setPixel(0, 0, !mask.isSet(0, 0));
        mask.setPixel(0, 0, !mask.isSet(0, 0));
        benchmark::DoNotOptimize(mask.toPath().rects.data());
        benchmark::DoNotOptimize(mask.toBoundaryPath().rects.data());
    }
    setPixelsProcessed(state);
}

// One stroke of 100 dabs of radius 20 across the image, then the outlines rebuilt.
void BrushStroke(benchmark::State &state)
{
    auto mask = filledMask(state.range(0));
    (void)mask.boundingBox();
    std::int64_t offset = 0;
    for (auto _ : state) {
        mask.freezePathCache();
        for (int dab = 0; dab < 100; ++dab)
            mask.fillCircle(500 + dab * 30, 300 + (offset + dab * 7) % 2400, 20);
        mask.unfreezePathCache();
        benchmark::DoNotOptimize(mask.toPath().rects.data());
        benchmark::DoNotOptimize(mask.toBoundaryPath().rects.data());
        offset += 13;
    }
}

// A 256-gon covering about 30 % of the image.
void PolygonFill(benchmark::State &state)
{
    std::vector<Point2d> polygon;
    for (int i = 0; i < 256; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / 256.0;
        polygon.push_back(
            {kCentreX + 1083.0 * std::cos(angle), kCentreY + 1083.0 * std::sin(angle)});
    }
    auto base = filledMask(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto mask = base.copy();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mask.fillPolygon(polygon));
    }
}

// The filled shape with 40 small holes punched into it.
void HoleFill(benchmark::State &state)
{
    auto base = filledMask(state.range(0));
    for (int hole = 0; hole < 40; ++hole)
        base.clearCircle(kCentreX - 100 + (hole % 8) * 25, kCentreY - 60 + (hole / 8) * 25, 5);
    for (auto _ : state) {
        state.PauseTiming();
        auto mask = base.copy();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mask.fillHoles());
    }
}

void Dilated25(benchmark::State &state)
{
    auto mask = filledMask(state.range(0));
    for (auto _ : state) {
        auto grown = mask.dilated(25);
        benchmark::DoNotOptimize(grown.tileCount());
    }
}

void LabelAnchor(benchmark::State &state)
{
    auto base = filledMask(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto mask = base.copy();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mask.labelAnchor());
    }
}

void ErodeDilate(benchmark::State &state)
{
    auto mask = filledMask(state.range(0));
    for (auto _ : state) {
        mask.erode();
        mask.dilate();
    }
}

} // namespace

#define FILL_LEVELS ->Arg(1)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond)
BENCHMARK(RleToRaster) FILL_LEVELS;
BENCHMARK(RasterToRle) FILL_LEVELS;
BENCHMARK(OutlinesFromRuns) FILL_LEVELS;
BENCHMARK(OutlinesFromTiles) FILL_LEVELS;
BENCHMARK(BrushStroke) FILL_LEVELS;
BENCHMARK(PolygonFill) FILL_LEVELS;
BENCHMARK(HoleFill) FILL_LEVELS;
BENCHMARK(Dilated25) FILL_LEVELS;
BENCHMARK(LabelAnchor) FILL_LEVELS;
BENCHMARK(ErodeDilate) FILL_LEVELS;
