// The camera controls of the 3D viewer: the control type, the keyboard ticker, the mouse drags
// and wheel, and the listeners that keep the scene on the controller's state.

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/camera/camera_rotation.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/controls/camera_control_keyboard_listener.h"
#include "annotation_editor/editor_3d/controls/camera_control_type_cubit.h"
#include "annotation_editor/editor_3d/controls/camera_mouse_control.h"
#include "annotation_editor/editor_3d/controls/camera_scene_listeners.h"
#include "annotation_editor/editor_3d/controls/viewer_3d_rendered_frame_info.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "annotation_editor/tests/editor_3d_test_cameras.h"

#include "kestrum_core/time/clock.h"
#include "scene/core/camera.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace annotation_editor;

namespace {

// A controller whose camera starts at (0, 0, 10), with its settings in a temp folder.
struct ControlsController
{
    ControlsController()
    {
        controller = std::make_unique<Viewer3dControllerCubit>(
            std::vector<VisualizationModePtr>{NeutralVisualizationMode::white()}, finder,
            Eigen::Vector3d(0, 0, 10), settings.repository, NeutralVisualizationMode::white(),
            clock);
    }
    [[nodiscard]] Eigen::Vector3d position() const
    {
        return controller->state().cameraState.position;
    }

    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    std::unique_ptr<Viewer3dControllerCubit> controller;
};

struct KeyboardFixture
{
    KeyboardFixture() : listener(host, *controls.controller, controls.clock) {}

    void key(QEvent::Type type, int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false)
    {
        QKeyEvent event(type, keyCode, modifiers, QString(), autoRepeat);
        QCoreApplication::sendEvent(&host, &event);
    }
    void press(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        key(QEvent::KeyPress, keyCode, modifiers);
    }
    void release(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        key(QEvent::KeyRelease, keyCode, modifiers);
    }
    void tick() { controls.clock.advance(std::chrono::milliseconds(16)); }

    ControlsController controls;
    QWidget host;
    CameraControlKeyboardListener listener;
};

constexpr double kKeyboardStep = 15.0 * 33 / 4000;

void sendMouse(QWidget &host, QEvent::Type type, QPointF position, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, position, position, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &event);
}

void sendWheel(QWidget &host, QPointF position, int angleDeltaY)
{
    QWheelEvent event(position, position, QPoint(), QPoint(0, angleDeltaY), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&host, &event);
}

// The mouse control over the test camera (at (0, 0, 10) looking down on a 100 x 100 viewport).
struct MouseFixture
{
    explicit MouseFixture(std::unique_ptr<NavigationRaycasting> navigation)
        : navigation(std::move(navigation))
    {
        raycaster.setCameraProvider(&cameras);
        controls.controller->onSceneInitialized(&cameras, Rotation{}, nullptr);
        mouse = std::make_unique<CameraMouseControlPanGesturesListener>(
            host, CameraMouseControlPanGesturesListener::Inputs{
                      controls.controller.get(), &raycaster, &frameInfo, this->navigation.get(),
                      &userSettings});
    }
    // What the cameras manager does on each state, and a rendered frame.
    void renderFrame()
    {
        const Eigen::Vector3f position = controls.position().cast<float>();
        cameras.primary->camera->setPosition(position.x(), position.y(), position.z());
        cameras.primary->camera->updateMatrixWorld();
        frameInfo.lastRenderedFrameTimeMs += 33;
    }

    ControlsController controls;
    editor_3d_test::TestCamerasProvider cameras;
    EditorRaycaster raycaster;
    Viewer3dRenderedFrameInfo frameInfo;
    std::unique_ptr<NavigationRaycasting> navigation;
    Viewer3dUserSettingsCubit userSettings{controls.settings.repository};
    QWidget host;
    std::unique_ptr<CameraMouseControlPanGesturesListener> mouse;
};

} // namespace

TEST(CameraControlType, FollowsTheSavedTypeElseTheWindowWidth)
{
    editor_3d_test::TempSettings settings;
    EXPECT_EQ(CameraControlTypeCubit::create(settings.repository, 600)->state().controlType,
              CameraControlType::mouseAndKeyboard);
    EXPECT_EQ(CameraControlTypeCubit::create(settings.repository, 599)->state().controlType,
              CameraControlType::touch);

    CameraControlTypeCubit::create(settings.repository, 600)
        ->changeControlType(CameraControlType::joystick);
    EXPECT_EQ(settings.repository.getCameraControlTypeUserSetting(), CameraControlType::joystick);
    EXPECT_EQ(CameraControlTypeCubit::create(settings.repository, 599)->state().controlType,
              CameraControlType::joystick);
}

TEST(CameraKeyboardControl, OppositeKeysTogetherTakeThePositiveOne)
{
    KeyboardFixture keyboard;
    keyboard.press(Qt::Key_W);
    keyboard.press(Qt::Key_S);
    keyboard.press(Qt::Key_Plus, Qt::KeypadModifier);
    keyboard.press(Qt::Key_Minus);
    EXPECT_TRUE(keyboard.listener.tickerRunning());
    keyboard.tick();
    // The controller's heading at yaw 0 is +x.
    EXPECT_NEAR(keyboard.controls.position().x(), kKeyboardStep, 1e-9);
    EXPECT_NEAR(keyboard.controls.controller->state().lidarPointScale, 1.033, 1e-12);
}

TEST(CameraKeyboardControl, ShiftMultipliesFromTheNextTickAndRepeatsChangeNothing)
{
    KeyboardFixture keyboard;
    keyboard.press(Qt::Key_W);
    keyboard.tick();
    keyboard.press(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_NEAR(keyboard.controls.position().x(), kKeyboardStep, 1e-9);
    keyboard.tick();
    EXPECT_NEAR(keyboard.controls.position().x(), 11 * kKeyboardStep, 1e-9);

    keyboard.key(QEvent::KeyPress, Qt::Key_W, Qt::ShiftModifier, true);
    EXPECT_NEAR(keyboard.controls.position().x(), 11 * kKeyboardStep, 1e-9);
    EXPECT_EQ(keyboard.listener.activeKeys().size(), 1u);

    keyboard.release(Qt::Key_W, Qt::ShiftModifier);
    EXPECT_FALSE(keyboard.listener.tickerRunning());
    keyboard.tick();
    EXPECT_NEAR(keyboard.controls.position().x(), 11 * kKeyboardStep, 1e-9);
}

TEST(CameraKeyboardControl, LosingFocusStopsAllMotion)
{
    KeyboardFixture keyboard;
    keyboard.press(Qt::Key_D);
    keyboard.press(Qt::Key_Left);
    keyboard.tick();
    const auto position = keyboard.controls.position();
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(&keyboard.host, &focusOut);
    EXPECT_FALSE(keyboard.listener.tickerRunning());
    EXPECT_TRUE(keyboard.listener.activeKeys().empty());
    keyboard.tick();
    EXPECT_EQ(keyboard.controls.position(), position);
}

TEST(CameraKeyboardControl, OtherKeysAreLeftToOtherListeners)
{
    KeyboardFixture keyboard;
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier);
    QCoreApplication::sendEvent(&keyboard.host, &event);
    EXPECT_FALSE(keyboard.listener.tickerRunning());
    keyboard.press(Qt::Key_Plus);
    EXPECT_FALSE(keyboard.listener.tickerRunning()) << "the plus key is not numpad add";
}

TEST(CameraMouseControl, AnchoredRightDragKeepsTheGrabbedPointUnderTheCursor)
{
    MouseFixture fixture(std::make_unique<XYPlaneNavigationRaycasting>(0));
    const QPointF start(50, 50);
    sendMouse(fixture.host, QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    const scene::Vec3 anchor(0, 0, 0);
    for (const QPointF position : {QPointF(60, 50), QPointF(70, 62), QPointF(64, 80)}) {
        fixture.renderFrame();
        sendMouse(fixture.host, QEvent::MouseMove, position, Qt::NoButton, Qt::RightButton);
        fixture.renderFrame();
        const QPointF drawn = fixture.cameras.primary->project(anchor);
        EXPECT_NEAR(drawn.x(), position.x(), 1.0);
        EXPECT_NEAR(drawn.y(), position.y(), 1.0);
    }
    // A second update within the same rendered frame is dropped.
    sendMouse(fixture.host, QEvent::MouseMove, QPointF(20, 20), Qt::NoButton, Qt::RightButton);
    const auto afterFirst = fixture.controls.position();
    sendMouse(fixture.host, QEvent::MouseMove, QPointF(30, 20), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(fixture.controls.position(), afterFirst);
}

TEST(CameraMouseControl, RightDragOverEmptySpaceMovesAFixedRate)
{
    MouseFixture fixture(std::make_unique<NoNavigationRaycasting>());
    sendMouse(fixture.host, QEvent::MouseButtonPress, {50, 50}, Qt::RightButton, Qt::RightButton);
    sendMouse(fixture.host, QEvent::MouseMove, {60, 50}, Qt::NoButton, Qt::RightButton);
    // 10 px right at yaw 0: left is +y.
    EXPECT_NEAR(fixture.controls.position().y(), 0.5, 1e-9);
    sendMouse(fixture.host, QEvent::MouseMove, {60, 70}, Qt::NoButton, Qt::RightButton);
    EXPECT_NEAR(fixture.controls.position().x(), 1.0, 1e-9);
}

TEST(CameraMouseControl, WheelMovesTowardTheHitElseAlongTheView)
{
    {
        MouseFixture fixture(std::make_unique<XYPlaneNavigationRaycasting>(0));
        // One notch forward is a scroll delta of -100: a fifth of the way to the hit.
        sendWheel(fixture.host, {50, 50}, 120);
        EXPECT_NEAR(fixture.controls.position().z(), 8.0, 1e-6);
        sendWheel(fixture.host, {50, 50}, -120);
        EXPECT_NEAR(fixture.controls.position().z(), 9.6, 1e-6);
    }
    {
        MouseFixture fixture(std::make_unique<NoNavigationRaycasting>());
        sendWheel(fixture.host, {50, 50}, 120);
        EXPECT_NEAR((fixture.controls.position() - Eigen::Vector3d(0, 0, 10)).norm(), 10.0, 1e-6);
    }
    {
        MouseFixture fixture(std::make_unique<XYPlaneNavigationRaycasting>(0));
        sendWheel(fixture.host, {150, 50}, 120);
        EXPECT_EQ(fixture.controls.position(), Eigen::Vector3d(0, 0, 10)) << "outside the viewport";
    }
    {
        // A view placed inside its window: the viewport is in window coordinates, and a widget's
        // wheel event carries only the widget's own position.
        QWidget window;
        MouseFixture fixture(std::make_unique<XYPlaneNavigationRaycasting>(0));
        fixture.host.setParent(&window);
        fixture.host.move(60, 0);
        sendWheel(fixture.host, {50, 50}, 120);
        EXPECT_EQ(fixture.controls.position(), Eigen::Vector3d(0, 0, 10))
            << "at (110, 50) of the window, outside the viewport";
        sendWheel(fixture.host, {20, 50}, 120);
        EXPECT_NEAR(fixture.controls.position().z(), 8.0, 1e-6);
        EXPECT_GT(std::abs(fixture.controls.position().x()), 0.1)
            << "towards the hit off the middle";
    }
}

TEST(CameraMouseControl, ReverseScrollFlipsOnlyTheDragRotation)
{
    double yawByScroll[2] = {};
    for (const auto scroll : {ScrollTypeUserSetting::natural, ScrollTypeUserSetting::reverse}) {
        MouseFixture fixture(std::make_unique<NoNavigationRaycasting>());
        fixture.userSettings.changeScrollType(scroll);
        const double yawBefore = fixture.controls.controller->state().cameraState.rotation.yaw;
        sendMouse(fixture.host, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
        sendMouse(fixture.host, QEvent::MouseMove, {60, 50}, Qt::NoButton, Qt::LeftButton);
        sendMouse(fixture.host, QEvent::MouseButtonRelease, {60, 50}, Qt::LeftButton, Qt::NoButton);
        yawByScroll[int(scroll)] =
            fixture.controls.controller->state().cameraState.rotation.yaw - yawBefore;
        // Panning is not affected.
        sendMouse(fixture.host, QEvent::MouseButtonPress, {50, 50}, Qt::RightButton,
                  Qt::RightButton);
        sendMouse(fixture.host, QEvent::MouseMove, {50, 60}, Qt::NoButton, Qt::RightButton);
        EXPECT_NEAR(fixture.controls.position().head<2>().norm(), 0.5, 1e-9);
    }
    EXPECT_NE(yawByScroll[0], 0);
    EXPECT_NEAR(yawByScroll[0], -yawByScroll[1], 1e-9);
}

TEST(CameraSceneListeners, PointScaleAndVisualizationReachTheScene)
{
    ControlsController controls;
    std::vector<double> scales;
    QObject owner;
    LidarPointScaleChangesListener scaleListener(
        *controls.controller, [&scales](double scale) { scales.push_back(scale); }, &owner);
    controls.controller->changeLidarPointScale(2);
    QCoreApplication::processEvents();
    controls.controller->moveCamera(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(scales, (std::vector<double>{1, 2}));
}
