// The lidar-to-lidar calibration polyline modifier: owning frames of control points, points
// moved from their recorded positions, the 100 ms burst on the injected clock and its drop on
// close.

#include "annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h"
#include "annotation_editor/tests/lidar_polyline_test_support.h"
#include "kestrum_core/time/clock.h"

#include <Eigen/Geometry>

#include <gtest/gtest.h>

#include <chrono>
#include <numbers>

using namespace annotation_editor;
using namespace lidar_polyline_test;
using kestrum::common::LidarFrame;
using namespace std::chrono_literals;

namespace {

// A frame whose sensor sits at the position looking along +x (or the given heading).
LidarFrame calibrationFrame(int index, const Eigen::Vector3d &sensor,
                            const Eigen::Quaterniond &heading = Eigen::Quaterniond::Identity())
{
    LidarFrame frame;
    frame.index = index;
    frame.frameKey = {QStringLiteral("f%1").arg(index), index};
    frame.data.sensor = kestrum::common::LidarSensor(sensor, sensor, heading, heading);
    return frame;
}

LidarToLidarCalibrationByFrame
shiftOfFrame(int frameIndex, const Eigen::Vector3d &delta,
             const Eigen::Quaterniond &rotation = Eigen::Quaterniond::Identity())
{
    LidarToLidarFrameCalibrationParams params;
    params.positionDelta = delta;
    params.rotation = rotation;
    return {{frameIndex, params}};
}

Eigen::Vector3d pointPosition(const LidarToLidarCalibrationPolylineModifier &modifier,
                              std::size_t figure, std::size_t point)
{
    const auto &p = modifier.state().currentPolylines.at(figure)->polyline().points().at(point);
    return {p.x(), p.y(), p.z()};
}

// Frames 0 (sensor at the origin) and 1 (sensor at x 10), both looking along +x; one polyline
// with a point at x 5 (owned by frame 0: frame 1 looks away from it) and one at x 12 (frame 1).
class CalibrationModifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modifier = std::make_unique<LidarToLidarCalibrationPolylineModifier>(clock);
        QObject::connect(modifier.get(), &kestrum::core::StateHolder::stateChanged, &context,
                         [this] {
                             if (modifier->state().currentPolylines != lastPolylines) {
                                 lastPolylines = modifier->state().currentPolylines;
                                 ++polylineChanges;
                             }
                         });
        modifier->onFramesLoaded({calibrationFrame(0, {0, 0, 0}), calibrationFrame(1, {10, 0, 0})});
        polyline = makePolyline({{5, 0, 0}, {12, 0, 0}}, {0, 1});
        modifier->init({makeFigure(polyline)}, modifier->state().frames[0]);
        polylineChanges = 0;
    }

    kestrum::core::ManualClock clock;
    QObject context;
    std::unique_ptr<LidarToLidarCalibrationPolylineModifier> modifier;
    PointCloudPolyline polyline = makeSquare();
    std::vector<std::shared_ptr<const PointCloudPolylineFigure>> lastPolylines;
    int polylineChanges = 0;
};

} // namespace

TEST_F(CalibrationModifierTest, InitRecordsOwningFramesAndSelectionPicksTheirPoints)
{
    EXPECT_TRUE(modifier->state().active);
    modifier->setSelectedFrame(modifier->state().frames[1]);
    EXPECT_EQ(modifier->state().pointsToTransform, (QSet<QUuid>{polyline.points()[1].uid()}));
    modifier->setSelectedFrame(calibrationFrame(7, {}));
    EXPECT_TRUE(modifier->state().pointsToTransform.isEmpty());
    modifier->setSelectedFrame(std::nullopt);
    EXPECT_TRUE(modifier->state().pointsToTransform.isEmpty());
}

TEST_F(CalibrationModifierTest, ChangesFiftyMillisecondsApartApplyOnceAHundredAfterTheLast)
{
    modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(0, {1, 0, 0}), {});
    clock.advance(50ms);
    modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(0, {2, 0, 0}), {});
    clock.advance(99ms);
    EXPECT_EQ(polylineChanges, 0);
    clock.advance(1ms);
    EXPECT_EQ(polylineChanges, 1);
    EXPECT_TRUE(pointPosition(*modifier, 0, 0).isApprox(Eigen::Vector3d(7, 0, 0)));
    EXPECT_TRUE(pointPosition(*modifier, 0, 1).isApprox(Eigen::Vector3d(12, 0, 0)))
        << "frame 1 has no change";
}

TEST_F(CalibrationModifierTest, ChangesAHundredAndFiftyMillisecondsApartApplyTwice)
{
    modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(0, {1, 0, 0}), {});
    clock.advance(150ms);
    modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(0, {3, 0, 0}), {});
    clock.advance(150ms);
    EXPECT_EQ(polylineChanges, 2);
    EXPECT_TRUE(pointPosition(*modifier, 0, 0).isApprox(Eigen::Vector3d(8, 0, 0)))
        << "from the recorded position, not added up";
}

TEST_F(CalibrationModifierTest, RotationTurnsAboutTheOwningSensorAndMissingParamsRestore)
{
    const Eigen::Quaterniond quarter(
        Eigen::AngleAxisd(std::numbers::pi / 2, Eigen::Vector3d::UnitZ()));
    modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(1, {0, 0, 1}, quarter), {});
    clock.advance(100ms);
    // (12 - 10, 0, 0) turned by the inverse quarter turn is (0, -2, 0); plus the sensor and d.
    EXPECT_TRUE(pointPosition(*modifier, 0, 1).isApprox(Eigen::Vector3d(10, -2, 1)));

    const struct
    {
        const char *name;
        std::optional<LidarToLidarCalibrationByFrame> latest;
    } restoring[] = {{"no parameters for the frame", shiftOfFrame(4, {9, 9, 9})},
                     {"no latest calibration", std::nullopt}};
    for (const auto &c : restoring) {
        SCOPED_TRACE(c.name);
        modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(1, {0, 0, 1}, quarter), {});
        clock.advance(100ms);
        modifier->onLidarToLidarCalibrationChanged(c.latest, {});
        clock.advance(100ms);
        EXPECT_TRUE(pointPosition(*modifier, 0, 1).isApprox(Eigen::Vector3d(12, 0, 0)));
    }
}

TEST_F(CalibrationModifierTest, ClosingDropsAQueuedChange)
{
    modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(0, {1, 0, 0}), {});
    modifier->close();
    clock.advance(200ms);
    EXPECT_EQ(polylineChanges, 0);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(CalibrationModifierOwnership, TiesGoToTheLaterFrameAndPointsBehindEverySensorStay)
{
    kestrum::core::ManualClock clock;
    LidarToLidarCalibrationPolylineModifier modifier(clock);
    modifier.onFramesLoaded({calibrationFrame(3, {0, 1, 0}), calibrationFrame(5, {0, -1, 0})});
    const auto tie = modifier.getClosestFrameSensorToPoint({4, 0, 0});
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->frameKey.index, 5);

    // Behind both sensors and no frame 0 loaded: no owner, never moved.
    const auto behind = makePolyline({{-4, 0, 0}}, {});
    EXPECT_FALSE(modifier.getClosestFrameSensorToPoint({-4, 0, 0}));
    modifier.init({makeFigure(behind)}, modifier.state().frames[0]);
    modifier.onLidarToLidarCalibrationChanged(shiftOfFrame(3, {1, 1, 1}), {});
    clock.advance(100ms);
    const auto &moved = modifier.state().currentPolylines[0]->polyline().points()[0];
    EXPECT_EQ(Eigen::Vector3d(moved.x(), moved.y(), moved.z()), Eigen::Vector3d(-4, 0, 0));

    // With frame 0 loaded it owns whatever no other sensor faces.
    modifier.onFramesLoaded({calibrationFrame(0, {0, 1, 0}), calibrationFrame(5, {0, -1, 0})});
    const auto fallback = modifier.getClosestFrameSensorToPoint({-4, 0, 0});
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->frameKey.index, 0);
}

TEST_F(CalibrationModifierTest, PointsAddedAfterInitNeverMove)
{
    // Polyline edits grow the shared point list that the current figures read.
    (void)polyline.addPoint(nullptr, 6, 0, 0);
    ASSERT_EQ(modifier->state().currentPolylines[0]->polyline().points().size(), 3u);
    modifier->onLidarToLidarCalibrationChanged(shiftOfFrame(0, {1, 0, 0}), {});
    clock.advance(100ms);
    EXPECT_TRUE(pointPosition(*modifier, 0, 0).isApprox(Eigen::Vector3d(6, 0, 0)));
    EXPECT_TRUE(pointPosition(*modifier, 0, 2).isApprox(Eigen::Vector3d(6, 0, 0)));
}
