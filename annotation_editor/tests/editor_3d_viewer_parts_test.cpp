// The 3D viewer's render throttle, cursor-ray hush, joysticks and side-view frame.

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/views/viewer_3d_joysticks.h"
#include "annotation_editor/editor_3d/views/viewer_3d_side_views_overlay.h"
#include "annotation_editor/editor_3d/views/viewer_3d_timing.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace annotation_editor;
using std::chrono::milliseconds;

TEST(Viewer3dRenderThrottle, RendersAtMostOncePer33Milliseconds)
{
    kestrum::core::ManualClock clock;
    Viewer3dRenderThrottle throttle(clock);
    EXPECT_TRUE(throttle.tryAccept(false));
    clock.advance(milliseconds(20));
    EXPECT_FALSE(throttle.tryAccept(false));
    clock.advance(milliseconds(13));
    qint64 acceptedAt = 0;
    EXPECT_TRUE(throttle.tryAccept(false, &acceptedAt)) << "33 ms after the last accepted step";
    EXPECT_EQ(acceptedAt, clock.monotonicMs());
    clock.advance(milliseconds(1));
    EXPECT_TRUE(throttle.tryAccept(true)) << "the first render after ready skips the check";
    // A wall clock stepped back does not stall it.
    clock.setWallClock(clock.now().addSecs(-3600));
    clock.advance(milliseconds(33));
    EXPECT_TRUE(throttle.tryAccept(false));
}

TEST(Viewer3dCursorRayHush, HoverWaits200MillisecondsAfterACameraMove)
{
    kestrum::core::ManualClock clock;
    Viewer3dCursorRayHush hush(clock);
    EXPECT_TRUE(hush.hoverAllowed());
    hush.onCameraMoved();
    clock.advance(milliseconds(199));
    EXPECT_FALSE(hush.hoverAllowed());
    clock.advance(milliseconds(1));
    EXPECT_TRUE(hush.hoverAllowed());
}

TEST(Viewer3dJoysticks, MovementBoostsFromTick31AtFullDeflection)
{
    EXPECT_EQ(viewer_3d_joysticks::movementSpeed({0, -1}, 0), 3);
    EXPECT_EQ(viewer_3d_joysticks::movementSpeed({0, -1}, 30), 3);
    EXPECT_EQ(viewer_3d_joysticks::movementSpeed({0, -1}, 31), 16);
    EXPECT_EQ(viewer_3d_joysticks::movementSpeed({0, -0.9}, 100), 3) << "not full deflection";

    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    Viewer3dControllerCubit controller({NeutralVisualizationMode::white()}, finder,
                                       Eigen::Vector3d::Zero(), settings.repository,
                                       NeutralVisualizationMode::white(), clock);
    // Knob up: forward (+x at yaw 0).
    viewer_3d_joysticks::applyMovement(controller, {0, -1}, 31);
    EXPECT_NEAR(controller.state().cameraState.position.x(), 16 * 0.033, 1e-12);
}

TEST(Viewer3dSideViewsOverlay, DrawsTheColumnLineAtSevenTenthsOfTheWidth)
{
    Viewer3dSideViewsOverlay overlay;
    overlay.resize(400, 300);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor border = kestrum::ui_kit::UIKitColor::getBorderColor(&overlay);
    EXPECT_EQ(image.pixelColor(280, 150).rgb(), border.rgb());
    EXPECT_EQ(image.pixelColor(279, 150).alpha(), 0);
    EXPECT_EQ(image.pixelColor(350, 90).rgb(), border.rgb()) << "first view's bottom line";
    EXPECT_EQ(image.pixelColor(100, 90).alpha(), 0) << "the lines stay in the column";
}
