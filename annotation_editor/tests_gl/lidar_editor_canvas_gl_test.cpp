// The lidar canvas over the real 3D viewer: the viewer is made with the canvas's managers, the
// scene-ready report reaches the screen, and the camera controls follow the canvas.

#include "annotation_editor/editor/widgets/lidar_canvas_viewer_3d.h"
#include "annotation_editor/editor/widgets/lidar_editor_canvas_content_view.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/editor_3d/views/viewer_3d.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_controller.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "scene/core/object3d.h"
#include "testing/gl_test_support.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace annotation_editor;

// One empty object, counting what the viewer asks of it.
class LidarCanvasGlMarkerManager final : public ThreeMeshManager
{
public:
    SceneObjects createInitialScene(const VisualizationSettings &) override
    {
        ++initialScenes;
        return {std::make_shared<scene::Object3D>()};
    }
    int initialScenes = 0;
};

TEST(LidarEditorCanvasGl, RealViewerGetsTheManagersAndReportsTheScene)
{
    auto gl = testing_support::makeCurrentGlContext();
    if (!gl) {
        if (testing_support::glRequired())
            FAIL() << "No OpenGL context, but REQUIRE_GL=1";
        GTEST_SKIP() << "No OpenGL context on this machine";
    }
    gl->context->doneCurrent();

    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    CursorRayChangeNotifier cursorRay;
    Viewer3dControllerCubit controller({NeutralVisualizationMode::white()}, finder,
                                       Eigen::Vector3d::Zero(), settings.repository,
                                       NeutralVisualizationMode::white(), clock);
    test::EditorFixture fixture({});
    LidarCanvasGlMarkerManager marker;
    int sceneReports = 0;

    auto *page = new QWidget;
    kestrum::common::provideToTree<Viewer3dSettingsRepository>(*page, &settings.repository);
    kestrum::common::provideToTree<CursorRayChangeNotifier>(*page, &cursorRay);
    LidarEditorCanvasContentView::Setup setup;
    setup.editor = fixture.editor.get();
    setup.additionalMeshManagers = {&marker};
    setup.sceneSink = std::make_shared<lidar_screen_test::RecordingSceneSink>();
    setup.viewerFactory =
        lidarCanvasViewer3dFactory(controller, std::make_shared<NoNavigationRaycasting>());
    setup.onSceneInitialized = [&](CamerasManager &, EditorRaycaster &) { ++sceneReports; };
    auto *canvas = new LidarEditorCanvasContentView(std::move(setup), page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas);
    {
        Reusable3dCanvasView view(page);
        kestrum::ui_kit::UIKitScope::setClock(&view, clock);
        view.resize(640, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sceneReports == 1; }, 3000));
        EXPECT_EQ(marker.initialScenes, 1);
        auto *viewer = canvas->findChild<Viewer3d *>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->cameraControlEnabled());
        EXPECT_TRUE(canvas->cameraControlEnabled());
        EXPECT_EQ(viewer->geometry().size(), canvas->size());
    }
    controller.close();
}

} // namespace
