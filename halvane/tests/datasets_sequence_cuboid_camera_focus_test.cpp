// Narrowing the camera windows to the cameras that see the selected cuboid, on the real layout
// controller, and bringing the layout back when the selection ends.

#include "halvane/datasets/sequences/utils/cuboid_camera_focus_controller.h"
#include "halvane/datasets/sequences/utils/sequence_windows_layout_composer.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using halvane::sequences::camerasShowingCuboidProjection;
using halvane::sequences::CuboidCameraFocusController;
using halvane::sequences::CuboidWorldCorners;
using halvane::sequences::SequenceWindowsLayoutComposer;
using halvane::sequences::SequenceWindowsLayoutInputs;
using kestrum::common::CameraSensorId;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::LidarCameraImage;
using kestrum::common::MultiWindowElementId;
using kestrum::common::MultiWindowLayoutControllerCubit;

// Cameras at the origin: even ones look backwards (-Z), odd ones forwards (+Z).
std::vector<LidarCameraImage> focusCameras()
{
    std::vector<LidarCameraImage> cameras;
    for (int i = 0; i < 4; ++i) {
        LidarCameraImage camera;
        camera.sensorId = IndexCameraSensorId{i};
        camera.fx = camera.fy = 500;
        camera.cx = camera.cy = 500;
        if (i % 2 == 0)
            camera.heading = Eigen::Quaterniond(Eigen::AngleAxisd(M_PI, Eigen::Vector3d::UnitY()));
        cameras.push_back(camera);
    }
    return cameras;
}

// A 2 m cube centred 10 m along +Z, shifted sideways by `x`.
CuboidWorldCorners focusCuboidAhead(double x = 0)
{
    CuboidWorldCorners corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            Eigen::Vector3d(x + (i & 1 ? 1 : -1), i & 2 ? 1 : -1, 10 + (i & 4 ? 1 : -1));
    return corners;
}

MultiWindowElementId focusWindowId(int index)
{
    return MultiWindowElementId{CameraSensorId{IndexCameraSensorId{index}}};
}

class CuboidCameraFocusTest : public ::testing::Test
{
protected:
    CuboidCameraFocusTest()
        : cameras(focusCameras()), layout(composedFourCameraLayout()), focus(layout)
    {}

    kestrum::common::MultiWindowTreeNodePtr composedFourCameraLayout()
    {
        SequenceWindowsLayoutInputs inputs;
        inputs.cameras = cameras;
        inputs.has3dData = true;
        inputs.cameraContent = [](const CameraSensorId &) { return new QWidget; };
        inputs.lidarContent = [] { return new QWidget; };
        return SequenceWindowsLayoutComposer::buildMultiWindowLayout(inputs).root;
    }

    std::vector<MultiWindowElementId> trayIds() const
    {
        std::vector<MultiWindowElementId> ids;
        for (const auto &node : layout.state().tray)
            ids.push_back(node->definition().elementId());
        return ids;
    }

    QString layoutText() const
    {
        return kestrum::common::WindowsLayoutParamSerializer::toParamString(layout.state())
            .value_or(QString());
    }

    std::vector<LidarCameraImage> cameras;
    MultiWindowLayoutControllerCubit layout;
    CuboidCameraFocusController focus;
};

TEST_F(CuboidCameraFocusTest, CamerasThatSeeTheCuboidStayWithEqualRatesAndTheLayoutReturns)
{
    const QString before = layoutText();
    focus.onSelectionOrFrameChanged(cameras, focusCuboidAhead(), true, true);
    EXPECT_EQ(trayIds(), (std::vector<MultiWindowElementId>{focusWindowId(0), focusWindowId(2)}));
    const auto first = layout.nodeByElementId(focusWindowId(1));
    const auto third = layout.nodeByElementId(focusWindowId(3));
    ASSERT_TRUE(first && third);
    EXPECT_FALSE(first->definition().minimized());
    EXPECT_DOUBLE_EQ(first->rate(), third->rate());

    // A new frame keeps the focus and the cameras to restore.
    focus.onSelectionOrFrameChanged(cameras, focusCuboidAhead(0.5), true, true);
    EXPECT_EQ(trayIds().size(), 2u);

    focus.onSelectionOrFrameChanged(cameras, std::nullopt, true, false);
    EXPECT_TRUE(trayIds().empty());
    EXPECT_FALSE(focus.isFocusActive());
    EXPECT_EQ(layoutText(), before);
}

TEST_F(CuboidCameraFocusTest, ACameraMinimizedBeforeStaysMinimized)
{
    layout.moveToTrayByElementId(focusWindowId(3));
    focus.onSelectionOrFrameChanged(cameras, focusCuboidAhead(), true, true);
    EXPECT_EQ(layout.state().tray.size(), 2u) << "camera 3 comes out, 0 and 2 go in";
    EXPECT_FALSE(layout.nodeByElementId(focusWindowId(3))->definition().minimized());

    focus.onSelectionOrFrameChanged(cameras, std::nullopt, true, false);
    EXPECT_EQ(trayIds(), std::vector<MultiWindowElementId>{focusWindowId(3)});
}

TEST_F(CuboidCameraFocusTest, AllCamerasWhenTheCuboidHasNoBoxOrTheFocusIsOff)
{
    focus.onSelectionOrFrameChanged(cameras, focusCuboidAhead(), true, true);
    focus.onSelectionOrFrameChanged(cameras, focusCuboidAhead(), false, true);
    EXPECT_TRUE(trayIds().empty());
    EXPECT_TRUE(focus.isFocusActive());

    focus.onSelectionOrFrameChanged(cameras, focusCuboidAhead(), true, true);
    EXPECT_EQ(trayIds().size(), 2u);
    focus.onSelectionOrFrameChanged(cameras, std::nullopt, true, true);
    EXPECT_TRUE(trayIds().empty());
}

TEST(CamerasShowingCuboid, OverlapOfTheProjectedOutlineWithTheImage)
{
    auto cameras = focusCameras();
    cameras[1].cx = 0;
    EXPECT_EQ(camerasShowingCuboidProjection(cameras, focusCuboidAhead()),
              std::vector<CameraSensorId>{IndexCameraSensorId{3}})
        << "camera 1 has no principal point, 0 and 2 look away";
    // Far to the side: outside every image.
    EXPECT_TRUE(camerasShowingCuboidProjection(cameras, focusCuboidAhead(200)).empty());
    // Partly in the image: its outline reaches over the left edge.
    EXPECT_EQ(camerasShowingCuboidProjection(cameras, focusCuboidAhead(-10.5)),
              std::vector<CameraSensorId>{IndexCameraSensorId{3}});
}

} // namespace
