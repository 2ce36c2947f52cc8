// The 3D viewer on screen, driven by a manual clock: scene set-up on the canvas, the render
// throttle, the controls by control type, the on-screen navigation, the side-view frame, the
// cursor ray and moving to another canvas.

#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/camera/cameras_manager.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/controls/camera_control_type_cubit.h"
#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/editor_3d/views/viewer_3d.h"
#include "annotation_editor/editor_3d/views/viewer_3d_navigation_controls.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_client.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/controls/press_and_hold_listener.h"
#include "kestrum_ui_kit/controls/ui_kit_joystick_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/scene_root.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/core/camera.h"
#include "scene/objects/mesh.h"
#include "testing/gl_test_support.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace annotation_editor;
using std::chrono::milliseconds;

namespace {

constexpr QRgb kViewerBoxColour = 0xffe03030;

// A red box 10 units ahead of the camera; counts the camera updates it is given.
class ViewerTestBoxManager final : public ThreeMeshManager
{
public:
    SceneObjects createInitialScene(const VisualizationSettings &) override
    {
        auto material = std::make_shared<scene::MeshBasicMaterial>();
        material->color =
            scene::Color{qRed(kViewerBoxColour) / 255.0f, qGreen(kViewerBoxColour) / 255.0f,
                         qBlue(kViewerBoxColour) / 255.0f, 1};
        auto box = std::make_shared<scene::Mesh>(scene::makeBoxGeometry(2, 2, 2), material);
        box->setPosition(10, 0, 0);
        return {box};
    }
    void onCameraUpdate(const scene::Mat4 &, const scene::Camera &) override { ++cameraUpdates; }

    int cameraUpdates = 0;
};

// Navigation over the ground at z = -2 that also puts a marker into the scene, as the octree
// approximation puts its debug objects.
class ViewerTestGroundNavigation final : public NavigationRaycasting, public ThreeMeshManager
{
public:
    std::optional<scene::Vec3> raycast(EditorRaycaster &raycaster,
                                       const QPointF &screenPosition) override
    {
        return m_ground.raycast(raycaster, screenPosition);
    }
    SceneObjects createInitialScene(const VisualizationSettings &) override
    {
        return {std::make_shared<scene::Object3D>()};
    }

private:
    XYPlaneNavigationRaycasting m_ground{-2};
};

bool viewerCanvasReady(Reusable3dCanvasController &controller)
{
    return QTest::qWaitFor(
        [&] { return controller.state() != Reusable3dCanvasController::State::Initializing; },
        3000);
}

// Wide enough for the mouse and keyboard controls when no type is saved.
constexpr QSize kViewerSize{800, 500};

// A page of the given size with a canvas around a viewer that fills it. The camera stands at
// the origin looking along +X; the clock only moves when a test advances it.
struct ViewerHarness
{
    explicit ViewerHarness(QSize size = kViewerSize, CameraControlTypeCubit *controlType = nullptr,
                           std::shared_ptr<NavigationRaycasting> navigation = nullptr)
    {
        controller = std::make_unique<Viewer3dControllerCubit>(
            std::vector<VisualizationModePtr>{NeutralVisualizationMode::white()}, finder,
            Eigen::Vector3d::Zero(), settings.repository, NeutralVisualizationMode::white(), clock);
        page = new QWidget;
        kestrum::common::provideToTree<Viewer3dSettingsRepository>(*page, &settings.repository);
        kestrum::common::provideToTree<CursorRayChangeNotifier>(*page, &cursorRay);
        Viewer3dParams params;
        params.meshManagers = {&box};
        params.controller = controller.get();
        params.navigationRaycasting =
            navigation ? std::move(navigation) : std::make_shared<NoNavigationRaycasting>();
        params.cameraControlTypeCubit = controlType;
        params.clock = &clock;
        params.onSceneInitialized = [this](CamerasManager &, EditorRaycaster &) {
            ++sceneInitializedCalls;
        };
        viewer = new Viewer3d(std::move(params), page);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(viewer);
        canvas = std::make_unique<Reusable3dCanvasView>(page);
        kestrum::ui_kit::UIKitScope::setClock(canvas.get(), clock);
        canvas->resize(size);
    }
    ~ViewerHarness()
    {
        canvas.reset();
        controller->close();
    }

    [[nodiscard]] bool showAndWait()
    {
        canvas->show();
        return QTest::qWaitForWindowExposed(canvas.get()) &&
               viewerCanvasReady(canvas->controller()) &&
               QTest::qWaitFor([&] { return viewer->isSceneInitialized(); }, 2000);
    }
    // Delivers queued states of the holders.
    void settle() { QCoreApplication::processEvents(); }
    [[nodiscard]] Eigen::Vector3d position() const
    {
        return controller->state().cameraState.position;
    }
    // The window as drawn after one more canvas pass.
    [[nodiscard]] QImage frame()
    {
        viewer->renderStep(true);
        QTest::qWait(30);
        return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    CursorRayChangeNotifier cursorRay;
    ViewerTestBoxManager box;
    std::unique_ptr<Viewer3dControllerCubit> controller;
    QWidget *page = nullptr;
    Viewer3d *viewer = nullptr;
    std::unique_ptr<Reusable3dCanvasView> canvas;
    int sceneInitializedCalls = 0;
};

class Viewer3dGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gl = testing_support::makeCurrentGlContext();
        if (gl)
            gl->context->doneCurrent();
    }
    std::unique_ptr<testing_support::GlContext> gl;
};

#define VIEWER_GL_REQUIRE()                                                                        \
    do {                                                                                           \
        if (!gl) {                                                                                 \
            if (::testing_support::glRequired())                                                   \
                FAIL() << "No OpenGL context, but REQUIRE_GL=1";                                   \
            GTEST_SKIP() << "No OpenGL context on this machine";                                   \
        }                                                                                          \
    } while (false)

int countPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

} // namespace

TEST_F(Viewer3dGlTest, BuildsTheSceneOnceTheCanvasIsReadyAndRendersAtOnce)
{
    VIEWER_GL_REQUIRE();
    ViewerHarness harness;
    EXPECT_FALSE(harness.viewer->isSceneInitialized()) << "nothing before the canvas is ready";
    ASSERT_TRUE(harness.showAndWait());
    EXPECT_EQ(harness.sceneInitializedCalls, 1);
    EXPECT_TRUE(harness.box.initialized());
    EXPECT_TRUE(harness.viewer->renderLoopRunning());
    // The first step after ready is immediate, without any time passing.
    EXPECT_EQ(harness.viewer->acceptedRenderSteps(), 1);
    EXPECT_EQ(harness.box.cameraUpdates, 1);
    // Box plus three lights.
    EXPECT_EQ(harness.viewer->scene()->children().size(), 4u);
    EXPECT_EQ(harness.viewer->lastWidgetRect(), QRectF(QPointF(0, 0), QSizeF(kViewerSize)));
    const auto clients = harness.viewer->camerasManager().getAllReusable3dCanvasClients();
    for (const auto &client : clients)
        EXPECT_NE(std::find(harness.canvas->controller().clients().begin(),
                            harness.canvas->controller().clients().end(), client),
                  harness.canvas->controller().clients().end());

    const QImage frame = harness.frame();
    EXPECT_GT(countPixels(frame, kViewerBoxColour), 100) << "the box ahead is drawn";
    EXPECT_EQ(frame.pixel(2, 2), QColor::fromRgba(Viewer3d::kBackgroundArgb).rgb());
}

TEST_F(Viewer3dGlTest, RenderStepsKeepA33MillisecondPace)
{
    VIEWER_GL_REQUIRE();
    ViewerHarness harness;
    ASSERT_TRUE(harness.showAndWait());
    auto &viewer = *harness.viewer;
    const int start = viewer.acceptedRenderSteps();

    // Ticks 20 ms apart: one render.
    harness.clock.advance(milliseconds(20));
    EXPECT_FALSE(viewer.renderStep());
    EXPECT_EQ(viewer.acceptedRenderSteps(), start);
    // 33 ms after the last accepted step.
    harness.clock.advance(milliseconds(13));
    EXPECT_EQ(viewer.acceptedRenderSteps(), start + 1) << "the ticker's tick at 33 ms";
    EXPECT_FALSE(viewer.renderStep());
    // A second of ticks: thirty steps, camera updates only on accepted ones.
    const int before = viewer.acceptedRenderSteps();
    harness.clock.advance(milliseconds(990));
    EXPECT_EQ(viewer.acceptedRenderSteps() - before, 30);
    EXPECT_EQ(harness.box.cameraUpdates, viewer.acceptedRenderSteps());
    // A render asked to skip the check always runs.
    EXPECT_TRUE(viewer.renderStep(true));
}

TEST_F(Viewer3dGlTest, ControlTypeFollowsTheWindowWidthWhenNothingIsSaved)
{
    VIEWER_GL_REQUIRE();
    struct Case
    {
        const char *name;
        int width;
        CameraControlType expected;
    };
    const Case cases[] = {
        {"600 wide", 600, CameraControlType::mouseAndKeyboard},
        {"599 wide", 599, CameraControlType::touch},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ViewerHarness harness({c.width, 300});
        ASSERT_TRUE(harness.showAndWait());
        ASSERT_NE(harness.viewer->cameraControlTypeCubit(), nullptr);
        EXPECT_EQ(harness.viewer->cameraControlTypeCubit()->state().controlType, c.expected);
        const bool touch = harness.viewer->inputSurface()->testAttribute(Qt::WA_AcceptTouchEvents);
        EXPECT_EQ(touch, c.expected == CameraControlType::touch);
    }
}

TEST_F(Viewer3dGlTest, KeysWheelAndFocusDriveTheCameraThroughTheInputSurface)
{
    VIEWER_GL_REQUIRE();
    ViewerHarness harness;
    ASSERT_TRUE(harness.showAndWait());
    QWidget *input = harness.viewer->inputSurface();
    input->setFocus();

    // W and S together: the positive key wins. Numpad Add and Minus together grow the points.
    const double scale = harness.controller->state().lidarPointScale;
    QTest::keyPress(input, Qt::Key_W);
    QTest::keyPress(input, Qt::Key_S);
    QTest::keyPress(input, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyPress(input, Qt::Key_Minus, Qt::KeypadModifier);
    harness.clock.advance(milliseconds(16));
    const double afterOneTick = harness.position().x();
    EXPECT_GT(afterOneTick, 0) << "W moves forward";
    EXPECT_NEAR(harness.controller->state().lidarPointScale, scale * 1.033, 1e-9);
    // A repeat of a held key changes nothing.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(input, &repeat);
    EXPECT_EQ(harness.position().x(), afterOneTick);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(input, &focusOut);
    harness.clock.advance(milliseconds(160));
    EXPECT_EQ(harness.position().x(), afterOneTick) << "focus loss stops the motion";

    // One wheel notch forward (a scroll delta of -100) without a navigation hit moves 10 along
    // the view.
    const QPointF centre(400, 250);
    QWheelEvent wheel(centre, input->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(input, &wheel);
    harness.settle();
    EXPECT_NEAR(harness.position().x() - afterOneTick, 10, 1e-6);
}

TEST_F(Viewer3dGlTest, JoystickTypeShowsTheNavigationThatMovesTheCamera)
{
    VIEWER_GL_REQUIRE();
    editor_3d_test::TempSettings saved;
    CameraControlTypeCubit controlType(saved.repository, CameraControlType::mouseAndKeyboard);
    ViewerHarness harness(kViewerSize, &controlType);
    ASSERT_TRUE(harness.showAndWait());
    auto *navigation = harness.viewer->findChild<Viewer3dNavigationControls *>();
    EXPECT_EQ(navigation, nullptr) << "no on-screen navigation for mouse and keyboard";

    controlType.changeControlType(CameraControlType::joystick);
    harness.settle();
    navigation = harness.viewer->findChild<Viewer3dNavigationControls *>();
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->rotationOverlay()->isVisible());
    EXPECT_EQ(navigation->rotationOverlay()->geometry().right(),
              kViewerSize.width() - 1 - Viewer3dNavigationControls::kEdgeMargin);
    EXPECT_EQ(navigation->movementOverlay()->geometry().left(),
              Viewer3dNavigationControls::kEdgeMargin);
    EXPECT_FALSE(harness.viewer->inputSurface()->testAttribute(Qt::WA_AcceptTouchEvents));

    // The up button moves at once and then every 33 ms while held.
    navigation->upButton()->press();
    harness.settle();
    EXPECT_NEAR(harness.position().z(), 0.099, 1e-9);
    harness.clock.advance(milliseconds(33));
    navigation->upButton()->release();
    harness.settle();
    EXPECT_NEAR(harness.position().z(), 2 * 0.099, 1e-9);

    // Knob held fully up: speed 3 for reports 0 to 30, 16 from report 31.
    auto *joystick = navigation->movementJoystick();
    const double radius = joystick->radius();
    const double startX = harness.position().x();
    joystick->updatePosition(QPointF(radius, 0));
    harness.clock.advance(milliseconds(33 * 30));
    harness.settle();
    EXPECT_NEAR(harness.position().x() - startX, 31 * 3 * 0.033, 1e-9);
    harness.clock.advance(milliseconds(33));
    harness.settle();
    EXPECT_NEAR(harness.position().x() - startX, 31 * 3 * 0.033 + 16 * 0.033, 1e-9);
    joystick->endDrag();

    controlType.changeControlType(CameraControlType::touch);
    harness.settle();
    EXPECT_FALSE(navigation->rotationOverlay()->isVisible());
    EXPECT_TRUE(harness.viewer->inputSurface()->testAttribute(Qt::WA_AcceptTouchEvents));
}

TEST_F(Viewer3dGlTest, SideViewFrameShowsWithTheSideViews)
{
    VIEWER_GL_REQUIRE();
    ViewerHarness harness;
    ASSERT_TRUE(harness.showAndWait());
    const QRgb border = kestrum::ui_kit::UIKitColor::getBorderColor(harness.viewer).rgb();
    const int column = int(0.7 * kViewerSize.width());
    EXPECT_NE(harness.frame().pixel(column, 20), border) << "no frame while the side views are off";

    harness.viewer->camerasManager().showCuboidSideViews(nullptr, true);
    const QImage frame = harness.frame();
    EXPECT_EQ(frame.pixel(column, 20), border) << "the column line at 0.7 of the width";
    EXPECT_EQ(frame.pixel(column - 1, 20), QColor::fromRgba(Viewer3d::kBackgroundArgb).rgb());
}

TEST_F(Viewer3dGlTest, CursorRayFollowsTheHoverAndWaitsAfterCameraMoves)
{
    VIEWER_GL_REQUIRE();
    ViewerHarness harness;
    ASSERT_TRUE(harness.showAndWait());
    QWidget *input = harness.viewer->inputSurface();
    const auto hover = [&](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, at, input->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(input, &move);
    };

    hover({100, 100});
    ASSERT_TRUE(harness.cursorRay.raySource().has_value());
    EXPECT_EQ(*harness.cursorRay.raySource(), CursorRayChangeNotifier::kViewer3dSource);

    harness.controller->moveCamera(1);
    harness.settle();
    EXPECT_FALSE(harness.cursorRay.raySource().has_value()) << "a camera move removes the ray";
    harness.clock.advance(milliseconds(150));
    hover({110, 100});
    EXPECT_FALSE(harness.cursorRay.raySource().has_value()) << "hushed for 200 ms";
    harness.clock.advance(milliseconds(50));
    hover({120, 100});
    EXPECT_TRUE(harness.cursorRay.raySource().has_value());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(input, &leave);
    EXPECT_FALSE(harness.cursorRay.raySource().has_value());
}

TEST_F(Viewer3dGlTest, AnotherCanvasTakesTheClientsWithoutRebuildingTheScene)
{
    VIEWER_GL_REQUIRE();
    ViewerHarness harness;
    ASSERT_TRUE(harness.showAndWait());
    const auto clients = harness.viewer->camerasManager().getAllReusable3dCanvasClients();
    const auto holds = [&](Reusable3dCanvasController &controller) {
        return std::find(controller.clients().begin(), controller.clients().end(),
                         clients.front()) != controller.clients().end();
    };

    auto *otherPage = new QWidget;
    auto *otherLayout = new QVBoxLayout(otherPage);
    otherLayout->setContentsMargins(0, 0, 0, 0);
    Reusable3dCanvasView other(otherPage);
    kestrum::ui_kit::UIKitScope::setClock(&other, harness.clock);
    other.resize(kViewerSize);
    other.show();
    ASSERT_TRUE(viewerCanvasReady(other.controller()));

    otherLayout->addWidget(harness.viewer);
    harness.viewer->show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return harness.viewer->canvasController() == &other.controller(); }, 2000));
    EXPECT_TRUE(holds(other.controller()));
    EXPECT_FALSE(holds(harness.canvas->controller()));
    EXPECT_EQ(harness.sceneInitializedCalls, 1);
    EXPECT_EQ(harness.viewer->scene()->children().size(), 4u);

    delete harness.viewer;
    harness.viewer = nullptr;
    EXPECT_FALSE(holds(other.controller())) << "a viewer that goes takes its clients along";
}

TEST_F(Viewer3dGlTest, WritesLightAndDarkScreenshots)
{
    VIEWER_GL_REQUIRE();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        editor_3d_test::TempSettings saved;
        CameraControlTypeCubit controlType(saved.repository, CameraControlType::joystick);
        ViewerHarness harness({640, 400}, &controlType);
        kestrum::ui_kit::UIKitScope::setDark(harness.canvas.get(), dark);
        ASSERT_TRUE(harness.showAndWait());
        kestrum::common::pointcloud::PointCloudCuboid::Fields box;
        box.px = 10;
        box.dx = box.dy = box.dz = 2;
        const kestrum::common::pointcloud::PointCloudCuboid cuboid(box);
        harness.viewer->camerasManager().showCuboidSideViews(&cuboid, true);
        const QImage frame = harness.frame();
        const QString dir = QDir::temp().filePath(QStringLiteral("halvane_gl_screens"));
        QDir().mkpath(dir);
        const QString path = dir + (dark ? QStringLiteral("/viewer_3d_dark.png")
                                         : QStringLiteral("/viewer_3d_light.png"));
        EXPECT_TRUE(frame.save(path));
        EXPECT_GT(countPixels(frame, kViewerBoxColour), 100);
    }
}

TEST_F(Viewer3dGlTest, AnchoredRightDragKeepsTheGroundPointUnderTheCursorOncePerRenderedFrame)
{
    VIEWER_GL_REQUIRE();
    auto navigation = std::make_shared<ViewerTestGroundNavigation>();
    ViewerHarness harness(kViewerSize, nullptr, navigation);
    ASSERT_TRUE(harness.showAndWait());
    EXPECT_EQ(harness.viewer->scene()->children().size(), 5u)
        << "a navigation that is a mesh manager joins the scene";
    harness.clock.advance(milliseconds(40));
    QWidget *input = harness.viewer->inputSurface();
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, at, input->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(input, &event);
    };

    // Below the horizon: the ray meets the ground ahead.
    const QPointF start(400, 400);
    const auto anchor = navigation->raycast(harness.viewer->editorRaycaster(), start);
    ASSERT_TRUE(anchor);
    send(QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    for (const QPointF position : {QPointF(420, 400), QPointF(450, 380), QPointF(430, 420)}) {
        send(QEvent::MouseMove, position, Qt::NoButton, Qt::RightButton);
        harness.settle();
        harness.clock.advance(milliseconds(33));
        const auto primary = harness.viewer->camerasManager().primaryCamera();
        primary->camera->updateMatrixWorld();
        const QPointF drawn = primary->project(*anchor);
        EXPECT_NEAR(drawn.x(), position.x(), 1.0);
        EXPECT_NEAR(drawn.y(), position.y(), 1.0);
    }
    // Within one rendered frame only the first update moves the camera.
    send(QEvent::MouseMove, QPointF(400, 420), Qt::NoButton, Qt::RightButton);
    const Eigen::Vector3d afterFirst = harness.position();
    send(QEvent::MouseMove, QPointF(380, 420), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(harness.position(), afterFirst);
    send(QEvent::MouseButtonRelease, QPointF(380, 420), Qt::RightButton, Qt::NoButton);
}

TEST_F(Viewer3dGlTest, AManagerOfAnEarlierViewerJoinsTheNextOneAtOnce)
{
    VIEWER_GL_REQUIRE();
    ViewerHarness harness;
    ASSERT_TRUE(harness.showAndWait());
    ASSERT_TRUE(harness.box.sceneInitialized().isFinished());

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Viewer3dParams params;
    params.meshManagers = {&harness.box};
    params.controller = harness.controller.get();
    params.navigationRaycasting = std::make_shared<NoNavigationRaycasting>();
    params.clock = &harness.clock;
    auto *second = new Viewer3d(std::move(params), page);
    layout->addWidget(second);
    Reusable3dCanvasView canvas(page);
    kestrum::ui_kit::UIKitScope::setClock(&canvas, harness.clock);
    canvas.resize(kViewerSize);
    canvas.show();
    ASSERT_TRUE(viewerCanvasReady(canvas.controller()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->isSceneInitialized(); }, 2000));
    EXPECT_TRUE(harness.box.sceneInitialized().isFinished());
    EXPECT_EQ(second->scene()->children().size(), 4u) << "the box joined the second scene too";
    EXPECT_EQ(second->acceptedRenderSteps(), 1);
}
