// The 3D viewer controller's camera operations: rotation gestures and their limits, orbiting
// and snapping, zoom steps, projection switches, sensor following and the clamped values.

#include "annotation_editor/editor_3d/controller/viewer_3d_camera_math.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "editor_3d_counting_repository.h"
#include "editor_3d_test_cameras.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_core/time/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace annotation_editor;

namespace {

constexpr double kPi = std::numbers::pi;
const QPointF kCentre(50, 50);

// A controller whose focus point finder sees the ground plane z = 0 through the test camera:
// a drag starting at the viewport centre orbits the world origin.
class ControllerCameraTest : public ::testing::Test
{
protected:
    void makeController(const Eigen::Vector3d &position, Rotation rotation = {})
    {
        Viewer3dControllerCubit::Options options;
        options.initialCameraRotation = rotation;
        controller = std::make_unique<Viewer3dControllerCubit>(
            std::vector<VisualizationModePtr>{NeutralVisualizationMode::white()}, finder, position,
            settings.repository, NeutralVisualizationMode::white(), clock, options);
    }
    void initializeScene(std::shared_ptr<NavigationRaycasting> navigation =
                             std::make_shared<XYPlaneNavigationRaycasting>(0.0f))
    {
        controller->onSceneInitialized(&cameras, Rotation{}, std::move(navigation));
    }
    [[nodiscard]] const CameraState &camera() const { return controller->state().cameraState; }

    editor_3d_test::TempSettings settings;
    editor_3d_test::TestCamerasProvider cameras;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    std::unique_ptr<Viewer3dControllerCubit> controller;
};

} // namespace

TEST_F(ControllerCameraTest, RotationsWaitForTheSceneAndPitchStopsAtTheLimitWithoutADeadZone)
{
    makeController(Eigen::Vector3d(0, 0, 5));
    controller->rotateCamera(0.3);
    EXPECT_EQ(camera().rotation, Rotation{}) << "ignored before the scene exists";

    initializeScene(std::make_shared<NoNavigationRaycasting>());
    EXPECT_EQ(camera().initialRotation, Rotation{});
    controller->onBeforeRotateCamera(kCentre);
    for (int i = 0; i < 3; ++i)
        controller->rotateCamera(1.0);
    EXPECT_DOUBLE_EQ(camera().rotation.pitch, kPi / 2);
    // Turning back starts at once: the gesture's accumulated pitch stopped at the limit.
    controller->rotateCamera(-0.5);
    EXPECT_DOUBLE_EQ(camera().rotation.pitch, kPi / 2 - 0.5);
    controller->onAfterRotateCamera();

    // Outside a gesture each turn starts from the current state.
    controller->rotateCamera(-0.1, 0.2);
    EXPECT_DOUBLE_EQ(camera().rotation.pitch, kPi / 2 - 0.6);
    EXPECT_DOUBLE_EQ(camera().rotation.yaw, 0.2);
}

TEST_F(ControllerCameraTest, OrbitKeepsTheDistanceAndTurnsTheCameraWithItsOffset)
{
    makeController(Eigen::Vector3d(-10, 0, 0));
    initializeScene();
    controller->onBeforeRotateCamera(kCentre);
    controller->rotateCamera(0, 0.1);
    // Orbiting reverses and amplifies the input: yaw -0.24.
    EXPECT_NEAR(camera().rotation.yaw, -0.24, 1e-12);
    EXPECT_NEAR(camera().position.norm(), 10, 1e-9);
    const double offsetAngle = std::atan2(camera().position.y(), camera().position.x());
    EXPECT_NEAR(offsetAngle - kPi, -0.24, 1e-9) << "the offset turned by the camera's yaw change";

    controller->rotateCamera(0, 0, 0, 0.5);
    EXPECT_NEAR(camera().position.norm(), 15, 1e-9) << "a pinch scales the orbit distance";
    controller->onAfterRotateCamera();

    // In the top-down mode pitch and roll input is dropped: only the vertical axis turns.
    controller->changeCameraProjectionMode(TopDownOrthographicCameraProjectionMode{});
    controller->setCameraPosition(3.0, 0.0, 20.0);
    const double yawBefore = camera().rotation.yaw;
    controller->onBeforeRotateCamera(kCentre);
    controller->rotateCamera(0.4, 0.2, 0.3);
    EXPECT_DOUBLE_EQ(camera().rotation.pitch, -kPi / 2);
    EXPECT_DOUBLE_EQ(camera().rotation.roll, 0);
    EXPECT_NEAR(camera().rotation.yaw, yawBefore - 0.48, 1e-12);
    EXPECT_NEAR(camera().position.z(), 20, 1e-9);
    EXPECT_NEAR(camera().position.head<2>().norm(), 3, 1e-9);
}

TEST_F(ControllerCameraTest, OrbitingAPointOfInterestSnapsWithinTwoDegreesOfAFace)
{
    struct Case
    {
        const char *name;
        double yaw;
        double pitchInput;
        bool snaps;
        double expectedYaw;
    };
    const Case cases[] = {
        // 0.01 input orbits by 0.024 rad (1.4 degrees): within 2 degrees of the face plane.
        {"small drag snaps onto the face", 0, 0.01, true, 0},
        {"larger drag does not snap", 0, 0.05, false, 0},
        {"wrapped yaw survives the snap", 2 * kPi, 0.01, true, 2 * kPi},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeController(Eigen::Vector3d(-10, 0, 0), Rotation{0, c.yaw, 0});
        initializeScene();
        OrthographicCameraProjectionModeWithPoi poi;
        controller->changeCameraProjectionMode(poi);
        ASSERT_TRUE(camera().position.isApprox(Eigen::Vector3d(-10, 0, 0), 1e-9));
        controller->onBeforeRotateCamera(kCentre);
        controller->rotateCamera(c.pitchInput);
        if (c.snaps) {
            EXPECT_EQ(camera().position.z(), 0);
            EXPECT_NEAR(camera().rotation.pitch, 0, 1e-7);
        } else {
            EXPECT_GT(std::abs(camera().position.z()), 1);
            EXPECT_NEAR(camera().rotation.pitch, -0.12, 1e-6);
        }
        EXPECT_DOUBLE_EQ(camera().rotation.yaw, c.expectedYaw);
    }
}

TEST_F(ControllerCameraTest, ZoomStepsOfTheOrthographicModes)
{
    makeController(Eigen::Vector3d(0, 0, 50));
    initializeScene();
    OrthographicCameraProjectionModeWithPoi poi;
    poi.poiPosition = scene::Vec3(0, 0, 40);
    controller->changeCameraProjectionMode(poi);
    const auto zoom = [this] {
        return std::get<OrthographicCameraProjectionModeWithPoi>(
                   controller->state().cameraProjectionMode)
            .zoom;
    };
    controller->moveCameraInCameraDirection(std::nullopt, 5);
    EXPECT_DOUBLE_EQ(zoom(), 1.1);
    controller->moveCameraInPointDirection(Eigen::Vector3d::Zero(), -5);
    EXPECT_DOUBLE_EQ(zoom(), 1.1 * 0.9);
    int published = 0;
    QObject::connect(controller.get(), &kestrum::core::StateHolder::stateChanged,
                     [&published] { ++published; });
    controller->moveCameraInCameraDirection(std::nullopt, 0);
    EXPECT_EQ(published, 0) << "a zero step changes nothing";

    TopDownOrthographicCameraProjectionMode topDown;
    topDown.topPoi = scene::Vec3(0, 10, 0);
    topDown.bottomPoi = scene::Vec3(0, -10, 0);
    controller->changeCameraProjectionMode(topDown);
    EXPECT_TRUE(camera().position.isApprox(Eigen::Vector3d(0, 0, 40)));
    EXPECT_DOUBLE_EQ(camera().rotation.pitch, -kPi / 2);
    const auto topDownMode = [this] {
        return std::get<TopDownOrthographicCameraProjectionMode>(
            controller->state().cameraProjectionMode);
    };
    // Zooming out fully: the zoom stops at 0.01 and the camera moves away by the whole offset.
    controller->moveCameraInPointDirection(Eigen::Vector3d(10, 4, 0), -1);
    EXPECT_DOUBLE_EQ(topDownMode().zoom, 0.01);
    EXPECT_TRUE(camera().position.isApprox(Eigen::Vector3d(-10, -4, 40)));
    EXPECT_EQ(topDownMode().topPoi, topDown.topPoi);

    // Zooming in by half toward the point under the cursor moves half the way to it.
    controller->moveCameraInCameraDirection(kCentre, 0.5);
    EXPECT_DOUBLE_EQ(topDownMode().zoom, 0.015);
    EXPECT_TRUE(camera().position.isApprox(Eigen::Vector3d(-5, -2, 40), 1e-5));
}

TEST_F(ControllerCameraTest, ClampedFieldOfViewAndPointScale)
{
    makeController(Eigen::Vector3d::Zero());
    struct Case
    {
        double degrees;
        double expected;
    };
    for (const Case c : {Case{5, 10}, Case{170, 120}, Case{75, 75}}) {
        controller->updatePrimaryPerspectiveCameraFOV(c.degrees);
        EXPECT_EQ(camera().primaryPerspectiveCameraFOV, c.expected) << c.degrees;
    }
    controller->changeLidarPointScale(0.01);
    EXPECT_DOUBLE_EQ(controller->state().lidarPointScale, 0.1);
    controller->changeLidarPointScale(1000 * 1000);
    EXPECT_DOUBLE_EQ(controller->state().lidarPointScale, 200);
    controller->changeLidarPointScale(0.5);
    EXPECT_DOUBLE_EQ(controller->state().lidarPointScale, 100);

    int published = 0;
    QObject::connect(controller.get(), &kestrum::core::StateHolder::stateChanged,
                     [&published] { ++published; });
    controller->enableCameraMove();
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(controller->state().allowCameraMove);
}

TEST_F(ControllerCameraTest, MovesInTheHorizontalFrameAndTowardPointsWithoutPassingThem)
{
    makeController(Eigen::Vector3d::Zero(), Rotation{0.5, kPi / 2, 0});
    controller->moveCamera(2, 1, 3);
    // Facing +Y: forward is +Y and left is -X whatever the pitch; top is world-vertical.
    EXPECT_TRUE(camera().position.isApprox(Eigen::Vector3d(-1, 2, 3), 1e-12));

    controller->setCameraPosition(0.0, 0.0, 0.0);
    controller->moveCameraInPointDirection(Eigen::Vector3d(10, 0, 0), 0.5);
    EXPECT_EQ(camera().position, Eigen::Vector3d(5, 0, 0));
    controller->moveCameraInPointDirection(Eigen::Vector3d(10, 0, 0), 1.0);
    EXPECT_EQ(camera().position, Eigen::Vector3d(5, 0, 0)) << "would reach the point";
    controller->moveCameraInPointDirection(Eigen::Vector3d(5.5, 0, 0), 0.1);
    EXPECT_EQ(camera().position, Eigen::Vector3d(5, 0, 0)) << "closer than one unit";
    controller->moveCameraInPointDirection(Eigen::Vector3d(5.5, 0, 0), -2);
    EXPECT_EQ(camera().position, Eigen::Vector3d(4, 0, 0)) << "moving away is always taken";
}

TEST_F(ControllerCameraTest, FollowingASensorKeepsTheRelativePoseAndZeroesRoll)
{
    makeController(Eigen::Vector3d(-10, 0, 2), Rotation{0.1, 0, 0.3});
    const kestrum::common::LidarSensor still(Eigen::Vector3d(1, 1, 0), Eigen::Vector3d(1, 1, 0),
                                             Eigen::Quaterniond::Identity(),
                                             Eigen::Quaterniond::Identity());
    controller->followSensorChange(still, still);
    EXPECT_TRUE(camera().position.isApprox(Eigen::Vector3d(-10, 0, 2)));
    EXPECT_EQ(camera().rotation, (Rotation{0.1, 0, 0}));

    // The sensor moves to (5, 0, 0) and turns a quarter to the left.
    const Eigen::Quaterniond quarterTurn(Eigen::AngleAxisd(kPi / 2, Eigen::Vector3d::UnitZ()));
    const kestrum::common::LidarSensor origin(Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero(),
                                              Eigen::Quaterniond::Identity(),
                                              Eigen::Quaterniond::Identity());
    const kestrum::common::LidarSensor turned(Eigen::Vector3d(5, 0, 0), Eigen::Vector3d(5, 0, 0),
                                              quarterTurn, quarterTurn);
    controller->setCameraRotation(0.0);
    controller->setCameraPosition(-10.0, 0.0, 2.0);
    controller->followSensorChange(origin, turned);
    EXPECT_TRUE(camera().position.isApprox(Eigen::Vector3d(5, -10, 2), 1e-9))
        << camera().position.transpose();
    EXPECT_NEAR(camera().rotation.yaw, kPi / 2, 1e-12);
}

TEST(Viewer3dCameraMath, QuaternionAnglesAndLookAt)
{
    // Yaw about Z, then pitch about Y, then roll about X.
    const Eigen::Quaterniond q = Eigen::AngleAxisd(0.7, Eigen::Vector3d::UnitZ()) *
                                 Eigen::AngleAxisd(0.2, Eigen::Vector3d::UnitY()) *
                                 Eigen::AngleAxisd(-0.3, Eigen::Vector3d::UnitX());
    const Rotation angles = camera_math::quaternionToEulerRotation(q, Rotation{1, 1, 1});
    EXPECT_NEAR(angles.pitch, 1.2, 1e-12);
    EXPECT_NEAR(angles.yaw, 1.7, 1e-12);
    EXPECT_NEAR(angles.roll, 0.7, 1e-12);

    const Rotation look =
        camera_math::lookAt(Eigen::Vector3d(0, 0, 0), Eigen::Vector3d(0, 1, 1), 1.5, 0.2);
    EXPECT_NEAR(look.pitch, kPi / 4, 1e-12);
    EXPECT_NEAR(look.yaw, kPi / 2, 1e-12);
    EXPECT_EQ(look.roll, 0.2);
    EXPECT_EQ(camera_math::lookAt({0, 0, 0}, {0, 1, 0}, 1.2, 0).yaw, 1.2) << "0.37 away: kept";

    // Looking straight down the pitch axis still comes from the yaw, never a zero vector.
    const Eigen::Vector3d axis = camera_math::horizontalPitchAxis(Rotation{-kPi / 2, 0, 0});
    EXPECT_TRUE(axis.isApprox(Eigen::Vector3d(0, 1, 0)));
}
