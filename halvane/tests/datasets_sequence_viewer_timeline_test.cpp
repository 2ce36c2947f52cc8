#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/timeline/sequence_timeline_inputs.h"
#include "halvane/i18n/s.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>

#include <QUuid>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using halvane::DatasetSequenceDetailPageMode;
using halvane::sequences::SequenceTimelineInputs;
using kestrum::common::FrameSelectionAndVisibilityControllerCubit;
using kestrum::common::LidarFrame;
using kestrum::common::LidarFrameKey;

LidarFrameKey timelineFrameKey(int index)
{
    return {QStringLiteral("t%1").arg(index), index};
}

// Loaded frames with the given sequence indices, in a sequence range 0..9.
struct TimelineFixture
{
    explicit TimelineFixture(std::vector<int> indices, std::optional<int> selected = std::nullopt)
    {
        std::vector<LidarFrame> frames;
        for (int index : indices)
            frames.push_back(LidarFrame::withKey(timelineFrameKey(index)));
        sequence = std::make_shared<const kestrum::common::LidarSequence>(
            frames, kestrum::common::IndicesInclusiveRange{0, 9});
        selection = std::make_unique<FrameSelectionAndVisibilityControllerCubit>(
            std::vector<LidarFrameKey>{}, kestrum::common::IndicesInclusiveRange{0, 9});
        selection->onLoadedFramesChanged(sequence, std::nullopt);
        if (selected)
            selection->goToFrameWithKey(timelineFrameKey(*selected));
    }

    [[nodiscard]] SequenceTimelineInputs inputs() const
    {
        SequenceTimelineInputs inputs(selection->state());
        inputs.loadedFrames = sequence;
        return inputs;
    }

    std::shared_ptr<const kestrum::common::LidarSequence> sequence;
    std::unique_ptr<FrameSelectionAndVisibilityControllerCubit> selection;
    halvane::S texts;
};

TEST(SequenceTimeline, ProgressOfTheSelectedFrame)
{
    const struct
    {
        const char *name;
        std::vector<int> frames;
        std::optional<int> selected;
        double progress;
        int index;
    } cases[] = {
        {"no frames", {}, std::nullopt, 0, 0},
        {"one frame", {0}, 0, 0, 0},
        {"three frames, the last selected", {0, 1, 2}, 2, 1, 2},
        {"five frames, the middle selected", {0, 1, 2, 3, 4}, 2, 0.5, 2},
        {"nothing selected", {0, 1, 2}, std::nullopt, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TimelineFixture fixture(c.frames, c.selected);
        const auto state =
            halvane::sequences::sequenceTimelineState(fixture.inputs(), fixture.texts);
        EXPECT_DOUBLE_EQ(state.progress, c.progress);
        EXPECT_EQ(state.currentFrameIndex, c.index);
        EXPECT_EQ(state.totalFrames, int(c.frames.size()));
        EXPECT_EQ(state.hasSelectedFrame, c.selected.has_value());
    }
}

TEST(SequenceTimeline, FrameCellsShowSelectionCuboidsAndLabelErrors)
{
    TimelineFixture fixture({0, 1, 2}, 1);
    auto inputs = fixture.inputs();
    auto cells = halvane::sequences::sequenceTimelineFrames(inputs, fixture.texts);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[1].isSelected);
    EXPECT_EQ(cells[2].label, QStringLiteral("2"));
    for (const auto &cell : cells) {
        EXPECT_FALSE(cell.hasCuboid) << "no cuboid editor";
        EXPECT_FALSE(cell.loadError.has_value()) << "no labels loader";
    }

    kestrum::common::pointcloud::PointCloudCuboid::Fields sized;
    sized.uniqueSize = true;
    halvane::sequences::SequenceTimelineCuboidEditor editor;
    editor.selectedObjectCuboids.emplace();
    editor.selectedObjectCuboids->emplace(timelineFrameKey(2),
                                          kestrum::common::pointcloud::PointCloudCuboid(sized));
    editor.activeFrame = timelineFrameKey(0);
    inputs.cuboidEditor = editor;
    kestrum::common::LabelsLoaderState labels;
    labels.errorsByFrameKey[timelineFrameKey(0)] = {QUrl(QStringLiteral("https://h/f0"))};
    labels.errorsByFrameKey[timelineFrameKey(2)] = {QUrl(QStringLiteral("https://h/f2"))};
    labels.retryingKeys = {timelineFrameKey(2)};
    inputs.labels = labels;
    cells = halvane::sequences::sequenceTimelineFrames(inputs, fixture.texts);
    EXPECT_TRUE(cells[0].isActiveFrame);
    EXPECT_FALSE(cells[0].hasCuboid);
    EXPECT_TRUE(cells[2].hasCuboid);
    EXPECT_TRUE(cells[2].hasUniqueSize);
    ASSERT_TRUE(cells[0].loadError.has_value());
    EXPECT_EQ(cells[0].loadError->message, QStringLiteral("Failed to load labels"));
    EXPECT_EQ(cells[0].loadError->retryLabel, QStringLiteral("Retry"));
    EXPECT_FALSE(cells[0].isRetrying);
    EXPECT_FALSE(cells[1].loadError.has_value());
    EXPECT_TRUE(cells[2].isRetrying);
}

TEST(SequenceTimeline, CuboidMarksOnlyInTheCuboidModes)
{
    using Mode = DatasetSequenceDetailPageMode;
    for (const auto mode :
         {Mode::viewer, Mode::editorSegmentation, Mode::editorCuboid, Mode::viewerCuboid,
          Mode::polylinesEditor, Mode::calibrationEditor, Mode::groundEditor}) {
        SCOPED_TRACE(int(mode));
        const auto config = halvane::sequences::sequenceTimelineConfig(mode);
        EXPECT_EQ(config.showCuboidIndicators,
                  mode == Mode::editorCuboid || mode == Mode::viewerCuboid);
        EXPECT_FALSE(config.showTimelineSlider);
        EXPECT_TRUE(config.showFrameStrip);
    }
}

TEST(SequenceTimeline, FrameJumpRefusesFramesThatAreNotLoaded)
{
    TimelineFixture fixture({0, 3, 5}, 0);
    kestrum::common::TimelineFrameJumpActivation activation;
    const auto config = halvane::sequences::sequenceFrameJumpConfig(
        *fixture.selection, [&] { return fixture.sequence; }, &activation,
        [] { return halvane::S(); });
    EXPECT_EQ(config.validate(4), std::optional<QString>(QStringLiteral("Frame 4 is not loaded")));
    EXPECT_EQ(config.validate(5), std::nullopt);
    config.onJumpToFrame(4);
    EXPECT_EQ(fixture.selection->state().selectedFrameState.frame()->frameKey.index, 0)
        << "an unloaded frame does not move the selection";
    config.onJumpToFrame(5);
    EXPECT_EQ(fixture.selection->state().selectedFrameState.frame()->frameKey.index, 5);
}

TEST(SequenceTimeline, ShowAllTwiceWithoutHiddenFramesTogglesMapMode)
{
    TimelineFixture fixture({0, 1, 2}, 0);
    std::vector<bool> limits;
    const auto limit = [&limits](bool value) { limits.push_back(value); };
    ASSERT_TRUE(fixture.selection->state().frameVisibilityState.list().any([](auto v) {
        return v == kestrum::common::FrameVisibility::hidden;
    })) << "selecting a frame hides the others";
    halvane::sequences::showAllSequenceFrames(*fixture.selection, limit);
    EXPECT_FALSE(fixture.selection->state().isMapMode);
    EXPECT_FALSE(fixture.selection->state().frameVisibilityState.list().any(
        [](auto v) { return v == kestrum::common::FrameVisibility::hidden; }));
    halvane::sequences::showAllSequenceFrames(*fixture.selection, limit);
    EXPECT_TRUE(fixture.selection->state().isMapMode);
    halvane::sequences::showAllSequenceFrames(*fixture.selection, limit);
    EXPECT_FALSE(fixture.selection->state().isMapMode);
    EXPECT_EQ(limits, (std::vector<bool>{false, true, false}));
}

TEST(SequenceTimeline, CallbacksActOnTheFrameAtThePosition)
{
    TimelineFixture fixture({0, 1, 2}, 0);
    std::vector<std::string> calls;
    halvane::sequences::SequenceTimelineActions actions;
    actions.selection = fixture.selection.get();
    actions.isolateFrame = [&](const LidarFrame &f) {
        calls.push_back("isolate " + std::to_string(f.index));
    };
    actions.cameraToFrame = [&](const LidarFrame &f) {
        calls.push_back("camera " + std::to_string(f.index));
    };
    actions.toggleCameraLock = [&] { calls.push_back("lock"); };

    auto callbacks =
        halvane::sequences::sequenceTimelineCallbacks(fixture.sequence, false, actions);
    EXPECT_FALSE(callbacks.onToggleCameraLock) << "not offered without a selected frame";
    EXPECT_FALSE(callbacks.onCuboidIndicatorTap) << "no cuboid editor";
    EXPECT_FALSE(callbacks.onRetryFrame) << "no labels loader";
    callbacks.onIsolateFrame(2);
    callbacks.onFocusFrameCamera(1);
    callbacks.onIsolateFrame(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"isolate 2", "camera 1"}));

    callbacks.onFrameTap(1); // hidden by the selection of frame 0: shown
    EXPECT_EQ(fixture.selection->state().frameVisibilityState.list().getAtFrameIndex(1),
              kestrum::common::FrameVisibility::visible);
    callbacks.onFrameTap(1);
    EXPECT_EQ(fixture.selection->state().frameVisibilityState.list().getAtFrameIndex(1),
              kestrum::common::FrameVisibility::hidden);

    actions.makeActiveFrame = [&](const LidarFrameKey &k) {
        calls.push_back("active " + std::to_string(k.index));
    };
    calls.clear();
    callbacks = halvane::sequences::sequenceTimelineCallbacks(fixture.sequence, true, actions);
    callbacks.onCuboidIndicatorTap(1);
    callbacks.onToggleCameraLock();
    EXPECT_EQ(calls, (std::vector<std::string>{"active 1", "isolate 1", "lock"}));
}

TEST(SequenceTimeline, CocEventsAndTheMissingCropWarning)
{
    const auto sequenceWith = [](std::optional<nlohmann::ordered_json> coc) {
        halvane::sequences::Frame::Fields frameFields;
        frameFields.frameKey = timelineFrameKey(0);
        std::vector<halvane::sequences::Frame> frames{
            halvane::sequences::Frame(frameFields, std::nullopt, std::nullopt)};
        halvane::sequences::SequenceDetail::Fields fields;
        fields.uid = QUuid::createUuid();
        fields.allFrames = std::make_shared<const std::vector<halvane::sequences::Frame>>(frames);
        fields.frames = frames;
        if (coc)
            fields.metadata = halvane::sequences::SequenceDetail::Metadata{
                {QStringLiteral("coc_timeline"), kestrum::api::JsonValue(*coc)}};
        return halvane::sequences::SequenceDetail(fields);
    };
    EXPECT_TRUE(halvane::sequences::sequenceCocTimelineEvents(sequenceWith(std::nullopt)).empty());
    EXPECT_TRUE(
        halvane::sequences::sequenceCocTimelineEvents(sequenceWith(nlohmann::ordered_json("x")))
            .empty());
    const auto events =
        halvane::sequences::sequenceCocTimelineEvents(sequenceWith(nlohmann::ordered_json::parse(
            R"([{"start_frame": 1, "end_frame": 4, "longitudinal": "brake", "lateral": "none",
            "coc_effect_on_ego_behavior": "slows"}, {"start_frame": "x"}])")));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].startFrame, 1);
    EXPECT_EQ(events[0].cocEffectOnEgoBehavior, QStringLiteral("slows"));

    const QString owner = QStringLiteral("ombrel-");
    const struct
    {
        const char *name;
        std::optional<bool> staff;
        bool hasCrop;
        std::optional<QString> ownerName;
        bool shown;
    } cases[] = {
        {"staff, no crop data, the crop customer", true, false, QStringLiteral("ombrel-eu"), true},
        {"not signed in", std::nullopt, false, QStringLiteral("ombrel-eu"), false},
        {"not staff", false, false, QStringLiteral("ombrel-eu"), false},
        {"crop data present", true, true, QStringLiteral("ombrel-eu"), false},
        {"another owner", true, false, QStringLiteral("acme"), false},
        {"owner unknown", true, false, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(halvane::sequences::shouldShowMissingCropDataWarning(c.staff, c.hasCrop,
                                                                       c.ownerName, owner),
                  c.shown);
    }
}

} // namespace
