// The ground state of a sequence page: the calibration stamp, applying and clearing a saved
// surface, and reconstruction on a build without an engine.

#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"

#include "kestrum_common/ground/ground_surface.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using halvane::sequences::GroundReconstructionCubit;
using halvane::sequences::GroundReconstructionState;
using kestrum::common::GroundReconstructionParams;
using kestrum::common::GroundSurface;
using kestrum::common::GroundVisualizationMode;
using kestrum::common::LidarSensor;

std::shared_ptr<const GroundSurface> groundStateSurface(GroundSurface::Heights heights,
                                                        int cols = 2, int rows = 1)
{
    return std::make_shared<const GroundSurface>(
        cols, rows, 0.0, 0.0, 1.0,
        std::make_shared<const GroundSurface::Heights>(std::move(heights)));
}

LidarSensor groundStateSensor(double calibratedX, double rawX = 0.0)
{
    return LidarSensor(Eigen::Vector3d(rawX, 2, 3), Eigen::Vector3d(calibratedX, 2, 3),
                       Eigen::Quaterniond::Identity(), Eigen::Quaterniond(0.5, 0.5, 0.5, 0.5));
}

TEST(GroundCalibrationStamp, FollowsOnlyCalibratedPoses)
{
    EXPECT_EQ(GroundReconstructionCubit::calibrationStampForSensors({}),
              QStringLiteral("811c9dc5"));
    const std::vector<LidarSensor> base{groundStateSensor(1.0), groundStateSensor(2.0)};
    const QString stamp = GroundReconstructionCubit::calibrationStampForSensors(base);
    EXPECT_EQ(stamp, stamp.toLower());
    EXPECT_FALSE(stamp.startsWith(QLatin1Char('0')));

    const std::vector<LidarSensor> rawMoved{groundStateSensor(1.0, 9.0),
                                            groundStateSensor(2.0, -4.0)};
    EXPECT_EQ(GroundReconstructionCubit::calibrationStampForSensors(rawMoved), stamp);
    const std::vector<LidarSensor> calibratedMoved{groundStateSensor(1.0),
                                                   groundStateSensor(2.001)};
    EXPECT_NE(GroundReconstructionCubit::calibrationStampForSensors(calibratedMoved), stamp);
    const std::vector<LidarSensor> reordered{groundStateSensor(2.0), groundStateSensor(1.0)};
    EXPECT_NE(GroundReconstructionCubit::calibrationStampForSensors(reordered), stamp);
}

TEST(GroundReconstructionState, AppliesASavedSurface)
{
    GroundReconstructionCubit cubit;
    GroundReconstructionParams params;
    params.cellSize = 0.5;
    cubit.updateParams(params);
    cubit.showWithMode(GroundVisualizationMode::solid);
    cubit.reconstruct({}); // leaves an error the saved surface clears

    const auto allNan = groundStateSurface(
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()});
    cubit.applySavedSurface(allNan, QStringLiteral("abc"), true);
    const GroundReconstructionState &state = cubit.state();
    EXPECT_EQ(state.surface, allNan);
    EXPECT_TRUE(state.hasSurface());
    EXPECT_EQ(state.observedCells, 0);
    EXPECT_FALSE(state.visible);
    EXPECT_TRUE(state.stale);
    EXPECT_EQ(state.savedCalibrationStamp, QStringLiteral("abc"));
    EXPECT_FALSE(state.error);
    EXPECT_EQ(state.params, params);
    EXPECT_EQ(state.visualizationMode, GroundVisualizationMode::solid);

    const auto observed = groundStateSurface({1.0f, std::numeric_limits<float>::quiet_NaN()});
    cubit.applySavedSurface(observed, QString(), false, true);
    EXPECT_EQ(cubit.state().observedCells, 1);
    EXPECT_TRUE(cubit.state().visible);
    EXPECT_FALSE(cubit.state().stale);

    for (const auto &empty : {std::shared_ptr<const GroundSurface>(), groundStateSurface({}, 0, 0),
                              groundStateSurface({}, 2, 1)}) {
        const GroundReconstructionState before = cubit.state();
        cubit.applySavedSurface(empty, QStringLiteral("x"), true);
        EXPECT_EQ(cubit.state(), before);
    }
}

TEST(GroundReconstructionState, ClearSurfaceKeepsOnlyParamsAndMode)
{
    GroundReconstructionCubit cubit;
    bool published = false;
    QObject context;
    auto subscription =
        cubit.listen(&context, [&](const GroundReconstructionState &) { published = true; });
    cubit.clearSurface();
    EXPECT_EQ(cubit.state(), GroundReconstructionState{});
    QCoreApplication::processEvents();
    EXPECT_FALSE(published) << "clearing the initial state published a state";

    GroundReconstructionParams params;
    params.rigidness = 7;
    cubit.updateParams(params);
    cubit.showWithMode(GroundVisualizationMode::translucent);
    cubit.applySavedSurface(groundStateSurface({1.0f, 2.0f}), QStringLiteral("s"), true, true);
    cubit.clearSurface();
    GroundReconstructionState expected;
    expected.params = params;
    expected.visualizationMode = GroundVisualizationMode::translucent;
    EXPECT_EQ(cubit.state(), expected);

    // An error alone is reason enough to clear.
    cubit.reconstruct({});
    ASSERT_TRUE(cubit.state().error);
    cubit.clearSurface();
    EXPECT_FALSE(cubit.state().error);
}

TEST(GroundReconstructionState, ReconstructReportsMissingFramesAndMissingEngine)
{
    GroundReconstructionCubit cubit;
    cubit.reconstruct({});
    EXPECT_EQ(cubit.state().error, QStringLiteral("No frames loaded"));
    EXPECT_FALSE(cubit.state().isProcessing);

    std::vector<GroundReconstructionState> seen;
    QObject context;
    auto subscription = cubit.listen(
        &context, [&](const GroundReconstructionState &state) { seen.push_back(state); });
    const std::vector<kestrum::common::LidarFrame> frames(2);
    cubit.reconstruct(frames);
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isProcessing);
    EXPECT_FALSE(seen[0].error);
    EXPECT_FALSE(seen[1].isProcessing);
    EXPECT_EQ(seen[1].error, QStringLiteral("Ground reconstruction requires WASM (web build)."));
    EXPECT_FALSE(seen[1].surface);
}

TEST(GroundReconstructionState, VisibilityPublishesOnlyChanges)
{
    GroundReconstructionCubit cubit;
    cubit.setVisible(true);
    EXPECT_TRUE(cubit.state().visible);
    cubit.setVisible(false);
    cubit.showWithMode(GroundVisualizationMode::wireframe);
    EXPECT_TRUE(cubit.state().visible);
    EXPECT_EQ(cubit.state().visualizationMode, GroundVisualizationMode::wireframe);

    const auto edited = groundStateSurface({3.0f, 4.0f});
    cubit.applySavedSurface(groundStateSurface({1.0f, 2.0f}), QStringLiteral("old"), true);
    cubit.applyEditedSurface(edited);
    EXPECT_EQ(cubit.state().surface, edited);
    EXPECT_EQ(cubit.state().observedCells, 2);
    EXPECT_TRUE(cubit.state().visible);
    EXPECT_TRUE(cubit.state().stale);
    EXPECT_EQ(cubit.state().savedCalibrationStamp, QStringLiteral("old"));
}

} // namespace
