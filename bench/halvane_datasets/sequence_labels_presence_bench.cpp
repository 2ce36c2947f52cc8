// The segmentation work of opening a labelled sequence over 200 frames of 120 k points: the
// frame presence of every instance, the instance registry with its stuff remap table, and the
// figure with the remap applied (aim: presence and remap under 100 ms).

#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/view/annotations/sequence_labels_to_figures.h"

#include <annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h>

#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/segmentation/labels_loader_state.h>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kPresenceFrames = 200;
constexpr std::size_t kPresencePoints = 120'000;

struct PresenceFixture
{
    kestrum::common::LabelsLoaderState labels;
    kestrum::common::LidarSequence loaded;
    std::vector<halvane::sequences::SequenceKnownLabel> knownLabels;
};

const PresenceFixture &presenceFixture()
{
    static const PresenceFixture fixture = [] {
        using kestrum::common::ListBasedSegmentationData;
        PresenceFixture made;
        std::mt19937 random(11);
        kestrum::common::LabelsByFrameKey byFrame;
        std::vector<kestrum::common::LidarFrame> frames;
        for (int frame = 0; frame < kPresenceFrames; ++frame) {
            const kestrum::common::LidarFrameKey key{QStringLiteral("f%1").arg(frame), frame};
            auto categories =
                std::make_shared<ListBasedSegmentationData::LabelArray>(kPresencePoints);
            auto ids =
                std::make_shared<ListBasedSegmentationData::InstanceIdArray>(kPresencePoints);
            for (std::size_t point = 0; point < kPresencePoints; ++point) {
                // Category 1 is stuff and gets a new instance per frame; others are tracked
                // objects.
                const auto category = static_cast<std::uint8_t>(random() % 8);
                (*categories)[point] = category;
                (*ids)[point] = category == 1 ? static_cast<std::uint16_t>(1000 + frame)
                                              : static_cast<std::uint16_t>(random() % 300);
            }
            byFrame.emplace(key, ListBasedSegmentationData(categories, ids));
            made.labels.instanceMapByFrameKey[key] = {{1000 + frame, QStringLiteral("road")},
                                                      {1, QStringLiteral("car")}};
            auto loadedFrame = kestrum::common::LidarFrame::withKey(key);
            loadedFrame.data.points = kestrum::binary::TypedArray::create(
                kestrum::binary::KestrumBinaryType::float16LikeArray, qint64(kPresencePoints * 3));
            frames.push_back(std::move(loadedFrame));
        }
        made.labels.labels.data = std::move(byFrame);
        made.loaded = kestrum::common::LidarSequence(std::move(frames));
        halvane::sequences::SequenceKnownLabel road;
        road.code = 1;
        made.knownLabels = {road};
        return made;
    }();
    return fixture;
}

void framePresenceOverTheSequence(benchmark::State &state)
{
    const auto &fixture = presenceFixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            halvane::sequences::SequenceLabelsToFigures::framePresence(fixture.labels));
    state.SetItemsProcessed(state.iterations() * kPresenceFrames * std::int64_t(kPresencePoints));
}
BENCHMARK(framePresenceOverTheSequence)->Unit(benchmark::kMillisecond);

void instanceRegistryWithStuffRemapTable(benchmark::State &state)
{
    const auto &fixture = presenceFixture();
    for (auto _ : state) {
        halvane::sequences::SequenceLabelsToFigures converter;
        benchmark::DoNotOptimize(
            converter.buildInstanceRegistry(fixture.labels, fixture.knownLabels));
    }
    state.SetItemsProcessed(state.iterations() * kPresenceFrames * std::int64_t(kPresencePoints));
}
BENCHMARK(instanceRegistryWithStuffRemapTable)->Unit(benchmark::kMillisecond);

// The figure: label arrays copied, instance ids copied with the stuff remap applied.
void remappedSegmentationFigure(benchmark::State &state)
{
    const auto &fixture = presenceFixture();
    halvane::sequences::SequenceLabelsToFigures converter;
    (void)converter.buildInstanceRegistry(fixture.labels, fixture.knownLabels);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            converter.createSegmentationFigure(fixture.labels, fixture.loaded));
    state.SetItemsProcessed(state.iterations() * kPresenceFrames * std::int64_t(kPresencePoints));
}
BENCHMARK(remappedSegmentationFigure)->Unit(benchmark::kMillisecond);

} // namespace
