// The JSON form of stored object masks at camera resolution (4096 x 3000): writing the runs of
// a mask, reading a stored file's text back into a mask, and the copy every loader caller gets.
// Masks are many small discs (stripes of runs) so the run list is long.

#include "kestrum_common/mask/object_mask_annotation_data.h"
#include "kestrum_common/mask/object_mask_file_reader.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <memory>

using kestrum::common::ObjectMaskAnnotationData;
using kestrum::common::ObjectMaskFileReader;
using kestrum::common::SegmentationMask2D;

namespace {

constexpr std::int64_t kWidth = 4096;
constexpr std::int64_t kHeight = 3000;

// `count` x `count` discs of radius 8 spread over the image.
ObjectMaskAnnotationData spottedMask(std::int64_t count)
{
    auto mask = std::make_shared<SegmentationMask2D>(SegmentationMask2D::empty(kHeight, kWidth));
    for (std::int64_t i = 0; i < count; ++i)
        for (std::int64_t j = 0; j < count; ++j)
            mask->fillCircle(20 + i * (kWidth - 40) / count, 20 + j * (kHeight - 40) / count, 8);
    return ObjectMaskAnnotationData(mask, std::nullopt);
}

void ObjectMaskToJsonText(benchmark::State &state)
{
    const auto data = spottedMask(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = data.toJson().dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["json_bytes"] = double(bytes);
    state.counters["runs"] = double(data.mask()->toRle().size());
}

// Parsing the whole text into a JSON tree first (as inline annotation data is read).
void ObjectMaskFromJsonText(benchmark::State &state)
{
    const auto source = spottedMask(state.range(0));
    const std::string text = "[" + source.toJson().dump() + "]"; // a stored mask file
    for (auto _ : state) {
        const auto json = nlohmann::ordered_json::parse(text);
        auto data = ObjectMaskAnnotationData::fromJson(json.front());
        benchmark::DoNotOptimize(data.mask().get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    // Per run, so that sizes compare: the read should cost the same per run at every size.
    const double runs = double(source.mask()->toRle().size());
    state.counters["runs"] = runs;
    state.counters["per_run"] =
        benchmark::Counter(runs * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The loader's read of a stored mask file: one pass, runs straight into the mask.
void ObjectMaskFromStoredFile(benchmark::State &state)
{
    const auto source = spottedMask(state.range(0));
    const std::string text = "[" + source.toJson().dump() + "]";
    for (auto _ : state) {
        auto data = ObjectMaskFileReader::read(text);
        benchmark::DoNotOptimize(data->mask().get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    const double runs = double(source.mask()->toRle().size());
    state.counters["runs"] = runs;
    state.counters["per_run"] =
        benchmark::Counter(runs * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ObjectMaskIsolatedCopy(benchmark::State &state)
{
    const auto data = spottedMask(state.range(0));
    for (auto _ : state) {
        auto copy = data.isolatedCopy();
        benchmark::DoNotOptimize(copy.mask().get());
    }
}

} // namespace

// Wall time on a busy machine stretches the long cases far more than the short ones (they
// outlast a scheduling slice); compare CPU times.
BENCHMARK(ObjectMaskToJsonText)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectMaskFromJsonText)->Arg(10)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectMaskFromStoredFile)->Arg(10)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectMaskIsolatedCopy)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);
