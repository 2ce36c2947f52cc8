// One chunk task of the sequence viewer's worker pool: the points of a 1 M-point frame inside
// the points chunk box (aim: under 10 ms per task).

#include <annotation_editor/editor_3d/workers/point_processing.h>
#include <kestrum_binary/half_float_utils.h>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr std::size_t kChunkFramePoints = 1'000'000;

const std::vector<std::uint16_t> &chunkFrameCodes()
{
    static const std::vector<std::uint16_t> codes = [] {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> spread(-80.0f, 80.0f);
        std::vector<float> positions(kChunkFramePoints * 3);
        for (float &value : positions)
            value = spread(random);
        std::vector<std::uint16_t> made(positions.size());
        kestrum::binary::HalfFloatUtils::toHalfFloats(positions.data(), made.data(),
                                                      positions.size());
        return made;
    }();
    return codes;
}

void pointsInsideTheChunkBox(benchmark::State &state)
{
    annotation_editor::PointProcessorDataServiceRequest request;
    request.points = annotation_editor::HalfFloatCodes(chunkFrameCodes());
    request.sensorPosition = {100, 50, 2};
    request.chunkMin = annotation_editor::WorldVector{80, 20, -5};
    request.chunkMax = annotation_editor::WorldVector{140, 90, 10};
    const annotation_editor::AsyncPointProcessorService service;
    for (auto _ : state)
        benchmark::DoNotOptimize(service.processPoints(request));
    state.SetItemsProcessed(state.iterations() * std::int64_t(kChunkFramePoints));
}
BENCHMARK(pointsInsideTheChunkBox)->Unit(benchmark::kMillisecond);

} // namespace
