#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/navigation/focus_on_cuboid.h"
#include "halvane/datasets/sequences/view/windows/sequence_window_layout.h"
#include "halvane/datasets/sequences/view/windows/sequence_chunk_points_processing.h"
#include "halvane/datasets/sequences/view/windows/sequence_image_space_viewports.h"

#include "testing/test_helpers.h"

#include <annotation_editor/editor_3d/workers/asynchronous_points_processor.h>
#include <kestrum_binary/half_float_utils.h>
#include <kestrum_binary/typed_array.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/multi_windows/multi_window_layout_controller.h>
#include <kestrum_core/time/clock.h>

#include <QCoreApplication>

#include <Eigen/Core>

#include <cmath>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

namespace {

using halvane::sequences::ChunkPointsVisualizationMode;
using kestrum::common::LidarFrameKey;
using namespace std::chrono_literals;

TEST(SequenceImageSpaceViewports, CamerasChangedTogetherAreReportedOnceThenForgotten)
{
    kestrum::core::ManualClock clock;
    std::vector<halvane::CameraViewports> reports;
    const kestrum::common::CameraSensorId front = kestrum::common::IndexCameraSensorId{0};
    const kestrum::common::CameraSensorId back = kestrum::common::IndexCameraSensorId{1};
    halvane::sequences::SequenceImageSpaceViewports viewports(
        clock, {{front, QRectF(0, 0, 1, 1)}},
        [&reports](const auto &map) { reports.push_back(map); });
    EXPECT_EQ(viewports.viewportOf(front), QRectF(0, 0, 1, 1)) << "from the page address";

    viewports.onViewportChanged(front, QRectF(1, 1, 2, 2));
    clock.advance(300ms);
    viewports.onViewportChanged(back, QRectF(5, 5, 2, 2));
    clock.advance(499ms);
    EXPECT_TRUE(reports.empty());
    clock.advance(1ms);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              (halvane::CameraViewports{{front, QRectF(1, 1, 2, 2)}, {back, QRectF(5, 5, 2, 2)}}));
    EXPECT_FALSE(viewports.viewportOf(front).has_value()) << "a rebuilt window gets no viewport";
}

kestrum::common::LidarFrame chunkFrame(int index, std::vector<float> positions)
{
    auto frame = kestrum::common::LidarFrame::withKey({QStringLiteral("c%1").arg(index), index});
    auto points = kestrum::binary::TypedArray::create(
        kestrum::binary::KestrumBinaryType::float16LikeArray, qint64(positions.size()));
    kestrum::binary::HalfFloatUtils::toHalfFloats(
        positions.data(), points->as<std::uint16_t>().data(), positions.size());
    frame.data.points = points;
    return frame;
}

TEST(SequenceChunkPointsProcessing, EachFrameOnceAndChunkModeAfterTheLast)
{
    const auto first = chunkFrame(0, {1, 1, 1, 20, 1, 1, 5, 5, 5});
    const auto second = chunkFrame(1, {50, 1, 1, 2, 2, 2});
    for (const bool hideOutside : {true, false}) {
        SCOPED_TRACE(hideOutside);
        annotation_editor::AsynchronousPointsProcessor processor;
        halvane::sequences::ChunkPointsVisualizationCubit chunkPoints;
        halvane::sequences::SequenceChunkPointsProcessing processing(
            processor, chunkPoints, kestrum::common::Box3{{0, 0, 0}, {10, 10, 10}}, hideOutside);
        processing.onFramesShown(kestrum::common::LidarSequence({first, second}, {0, 1}));
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return chunkPoints.state().chunkPointIndicesPerFrame.size() == 2; }));
        EXPECT_EQ(chunkPoints.state().chunkPointIndicesPerFrame.at(first.frameKey),
                  (std::vector<int>{0, 2}));
        EXPECT_EQ(chunkPoints.state().chunkPointIndicesPerFrame.at(second.frameKey),
                  (std::vector<int>{1}));
        EXPECT_EQ(chunkPoints.state().mode, hideOutside ? ChunkPointsVisualizationMode::chunk
                                                        : ChunkPointsVisualizationMode::map);

        // A later build with another streamed frame processes only that one.
        const auto third = chunkFrame(2, {3, 3, 3});
        processing.onFramesShown(kestrum::common::LidarSequence({first, second, third}, {0, 2}));
        EXPECT_EQ(processing.processedFrames().size(), 3u);
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return chunkPoints.state().chunkPointIndicesPerFrame.size() == 3; }));
        EXPECT_EQ(chunkPoints.state().frameKeys.size(), 3u);
    }
}

TEST(SequenceChunkPointsProcessing, ResultsAfterTheViewerIsGoneAreDropped)
{
    annotation_editor::AsynchronousPointsProcessor processor;
    halvane::sequences::ChunkPointsVisualizationCubit chunkPoints;
    {
        halvane::sequences::SequenceChunkPointsProcessing processing(
            processor, chunkPoints, kestrum::common::Box3{{0, 0, 0}, {10, 10, 10}}, false);
        processing.onFramesShown(
            kestrum::common::LidarSequence({chunkFrame(0, {1, 1, 1})}, {0, 0}));
    }
    QCoreApplication::processEvents();
    (void)testing_support::waitUntil([] { return false; }, 200);
    EXPECT_TRUE(chunkPoints.state().chunkPointIndicesPerFrame.empty());
}

TEST(SequenceChunkPointsProcessing, ChunkModeWaitsForTheEndOfTheLoading)
{
    const auto first = chunkFrame(0, {1, 1, 1, 20, 1, 1});
    annotation_editor::AsynchronousPointsProcessor processor;
    halvane::sequences::ChunkPointsVisualizationCubit chunkPoints;
    halvane::sequences::SequenceChunkPointsProcessing processing(
        processor, chunkPoints, kestrum::common::Box3{{0, 0, 0}, {10, 10, 10}}, true);

    // Every frame shown so far has its points, but more frames are coming.
    processing.onFramesShown(kestrum::common::LidarSequence({first}, {0, 1}), false);
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return chunkPoints.state().chunkPointIndicesPerFrame.size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(chunkPoints.state().mode, ChunkPointsVisualizationMode::map);

    // The loading ends without another frame (the last one failed): chunk mode, nothing
    // processed again.
    processing.onFramesShown(kestrum::common::LidarSequence({first}, {0, 1}), true);
    EXPECT_EQ(chunkPoints.state().mode, ChunkPointsVisualizationMode::chunk);
    EXPECT_EQ(processing.processedFrames().size(), 1u);
    processing.onFramesShown(kestrum::common::LidarSequence({first}, {0, 1}), true);
    EXPECT_EQ(chunkPoints.state().mode, ChunkPointsVisualizationMode::chunk)
        << "switched on once, not toggled back";
}

TEST(FocusOnCuboid, CameraLooksAtTheCuboidFromTwiceItsLargestSide)
{
    struct Case
    {
        const char *name;
        Eigen::Vector3d center;
        Eigen::Vector3d size;
        std::optional<kestrum::common::pointcloud::SceneVector3> sensorPosition;
        Eigen::Vector3d worldCenter;
    };
    const std::vector<Case> cases = {
        {"frame cuboid at the origin of the world", {10, -2, 1}, {4, 2, 1.5}, std::nullopt,
         {10, -2, 1}},
        {"tallest side decides", {0, 0, 0}, {1, 2, 6}, std::nullopt, {0, 0, 0}},
        {"sensor away from the world origin", {1, 1, 0}, {2, 2, 2},
         kestrum::common::pointcloud::SceneVector3(100, 50, 2), {101, 51, 2}},
        {"no size: the camera on the cuboid", {3, 4, 5}, {0, 0, 0}, std::nullopt, {3, 4, 5}},
    };
    const double pitch = -std::numbers::pi / 8;
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
        fields.px = entry.center.x();
        fields.py = entry.center.y();
        fields.pz = entry.center.z();
        fields.dx = entry.size.x();
        fields.dy = entry.size.y();
        fields.dz = entry.size.z();
        fields.sensorWorldPosition = entry.sensorPosition;
        if (entry.sensorPosition)
            fields.sensorWorldHeading = kestrum::common::pointcloud::SceneQuaternion::Identity();
        const kestrum::common::pointcloud::PointCloudCuboid cuboid(fields);

        const auto pose = halvane::sequences::cameraPoseFocusingOnCuboid(cuboid);
        const double distance = 2 * entry.size.maxCoeff();
        // Behind the cuboid along x and above it, looking down at it.
        const Eigen::Vector3d expected =
            entry.worldCenter +
            distance * Eigen::Vector3d(-std::cos(pitch), 0, -std::sin(pitch));
        // World positions are kept in single precision.
        EXPECT_LT((pose.position - expected).norm(), 1e-4)
            << pose.position.transpose() << " vs " << expected.transpose();
        EXPECT_NEAR(pose.rotation.pitch, pitch, 1e-12);
        EXPECT_EQ(pose.rotation.yaw, 0);
        EXPECT_EQ(pose.rotation.roll, 0);
    }
}

} // namespace

namespace {

halvane::sequences::LidarSequenceDataLoaderState
layoutLoaderState(std::vector<std::pair<int, halvane::sequences::FrameLoadStatus>> statuses)
{
    halvane::sequences::LidarSequenceDataLoaderState state;
    std::vector<kestrum::common::LidarFrame> frames;
    for (const auto &[index, status] : statuses) {
        const LidarFrameKey key{QStringLiteral("w%1").arg(index), index};
        state.frameLoadStatuses.set(key, status);
        if (status != halvane::sequences::FrameLoadStatus::success)
            continue;
        auto frame = kestrum::common::LidarFrame::withKey(key);
        for (int camera = 0; camera < 2; ++camera) {
            kestrum::common::LidarCameraImage image;
            image.sensorId = kestrum::common::IndexCameraSensorId{camera};
            frame.data.cameraImages.push_back(image);
        }
        frames.push_back(frame);
    }
    state.lidarSequenceData = kestrum::common::LidarSequence(frames);
    return state;
}

halvane::sequences::SequenceWindowLayoutInputs layoutInputs(halvane::EditorLayoutType type)
{
    halvane::sequences::SequenceWindowLayoutInputs inputs;
    inputs.objectsGridAllowed = true;
    inputs.has3dData = true;
    inputs.editorLayoutType = type;
    inputs.cameraContent = [](const kestrum::common::CameraSensorId &) { return new QWidget; };
    inputs.lidarContent = [] { return new QWidget; };
    inputs.objectsGridContent = [] { return new QWidget; };
    return inputs;
}

TEST(SequenceWindowLayout, TheGridLayoutOpensTheObjectsGridFullScreen)
{
    using halvane::sequences::FrameLoadStatus;
    const auto loader =
        layoutLoaderState({{0, FrameLoadStatus::error}, {1, FrameLoadStatus::success}});
    const QString grid = QStringLiteral("cuboidGrid");

    const auto inGrid = halvane::sequences::createSequenceWindowLayoutController(
        loader, layoutInputs(halvane::EditorLayoutType::cuboidsGrid));
    EXPECT_TRUE(inGrid->isFullScreen(grid));
    EXPECT_TRUE(inGrid->state().tray.empty());
    EXPECT_NE(inGrid->nodeByElementId(
                  kestrum::common::CameraSensorId{kestrum::common::IndexCameraSensorId{1}}),
              nullptr)
        << "the cameras of the first successfully loaded frame";

    const auto inWindows = halvane::sequences::createSequenceWindowLayoutController(
        loader, layoutInputs(halvane::EditorLayoutType::windows));
    EXPECT_FALSE(inWindows->isFullScreen(grid));
    EXPECT_EQ(inWindows->state().tray.size(), 1u) << "the grid starts in the tray";

    halvane::sequences::EditorLayoutCubit editorLayout(halvane::EditorLayoutType::cuboidsGrid);
    halvane::sequences::exitSequenceCuboidsGrid(*inGrid, editorLayout);
    EXPECT_FALSE(inGrid->isFullScreen(grid));
    EXPECT_EQ(inGrid->state().tray.size(), 1u);
    EXPECT_EQ(editorLayout.state().editorLayoutType, halvane::EditorLayoutType::windows);
}

TEST(SequenceWindowLayout, NoSuccessfullyLoadedFrameFails)
{
    using halvane::sequences::FrameLoadStatus;
    const auto loader =
        layoutLoaderState({{0, FrameLoadStatus::error}, {1, FrameLoadStatus::pending}});
    EXPECT_THROW((void)halvane::sequences::createSequenceWindowLayoutController(
                     loader, layoutInputs(halvane::EditorLayoutType::windows)),
                 std::logic_error);
}

} // namespace
