// The content interactions of the lidar universal screen over the real 3D viewer: a click on a
// cuboid in the view reaches the watcher on the viewer's input surface, which asks the caller to
// isolate the cuboid's frame and then activates the cuboid's figure.

#include "annotation_editor/editor/lidar_universal_editor_cubit.h"
#include "annotation_editor/editor/view/lidar_editor_tools_factory.h"
#include "annotation_editor/editor/view/lidar_universal_annotation_editor_view.h"
#include "annotation_editor/editor/widgets/lidar_canvas_viewer_3d.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h"
#include "annotation_editor/editor_3d/interactions/editor_3d_content_interactions_watcher.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"
#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"
#include "annotation_editor/editor_3d/views/viewer_3d.h"
#include "annotation_editor/editor_actions/simple_callback_editor_action.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/shared_gpu_canvas/reusable_3d_canvas_view.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"
#include "kestrum_common/lidar/lidar_sequence.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "scene/core/geometry_builders.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"
#include "testing/gl_test_support.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace annotation_editor;
using kestrum::common::LidarFrameKey;

// A cuboid of the scene at a point, naming its frame and object.
class InteractionsGlCuboid final : public scene::Mesh, public CuboidInteractionSubject
{
public:
    InteractionsGlCuboid(CuboidRaycastInfo info, const scene::Vec3 &position)
        : scene::Mesh(scene::makeBoxGeometry(2, 2, 2),
                      std::make_shared<scene::MeshBasicMaterial>()),
          m_info(std::move(info))
    {
        setPosition(position);
        updateMatrixWorld();
    }
    [[nodiscard]] std::optional<CuboidRaycastInfo>
    cuboidRaycastInfo(const scene::Intersection &) const override
    {
        return m_info;
    }

private:
    CuboidRaycastInfo m_info;
};

// A cuboid track under the class name the screen's tool texts know.
class LidarCuboidInstanceFigure final : public Figure, public LidarCuboidTrackFigureKind
{
public:
    LidarCuboidInstanceFigure(QString uid, LidarCuboidTrack track)
        : Figure(std::move(uid)), m_track(std::move(track))
    {}
    [[nodiscard]] const LidarCuboidTrack &cuboidTrack() const override { return m_track; }

private:
    LidarCuboidTrack m_track;
};

// The hide-points tool and a cuboid tool that records the figures it is given.
class InteractionsGlToolsFactory final : public LidarEditorToolsFactory
{
public:
    std::unique_ptr<NonFigureToolCubit> createHidePointsTool(PointInScreenAreaChecker &) override
    {
        return std::make_unique<test::FakeNonFigureTool>();
    }
    EditorActionConfig hideOtherPointsActionConfig() override
    {
        return EditorActionConfig::of<SimpleCallbackEditorActionState>(
            m_hideOtherPoints, [](const SimpleCallbackEditorActionState &state) {
                return std::make_shared<const EditorActionEditorLayoutElement>(
                    state.actionKey, std::make_shared<IconButtonPresentation>());
            });
    }
    std::unique_ptr<FigureToolCubit> createCuboidTool(const LidarToolCreationContext &) override
    {
        auto tool = std::make_unique<test::FakeFigureTool>(typeid(LidarCuboidInstanceFigure));
        cuboidTool = tool.get();
        return tool;
    }
    test::FakeFigureTool *cuboidTool = nullptr;

private:
    SimpleCallbackEditorActionCubit m_hideOtherPoints{
        [](const EditorCubitState &) { return true; },
        QStringLiteral("ActivateHidePointsOutsideSelectionEditorActionCubitState")};
};

std::shared_ptr<const kestrum::common::LidarSequence> interactionsGlSequence()
{
    std::vector<kestrum::common::LidarFrame> frames(2);
    frames[0].frameKey = cuboid_testing::frame(0);
    frames[1].frameKey = cuboid_testing::frame(1);
    return std::make_shared<const kestrum::common::LidarSequence>(std::move(frames));
}

TEST(LidarEditorContentInteractionsGl, ACuboidClickIsolatesItsFrameAndActivatesItsFigure)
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
    Editor3dContentInteractionsCubit interactions;
    InteractionsGlToolsFactory factory;
    const FigurePtr cuboidFigure = lidar_screen_test::figure<LidarCuboidInstanceFigure>(
        QStringLiteral("cuboid"),
        cuboid_testing::makeTrack(std::nullopt, {{cuboid_testing::frame(1), {.id = 7}}}));
    EditorRaycaster *screenRaycaster = nullptr;
    QList<LidarFrameKey> isolatedFrames;

    auto *page = new QWidget;
    kestrum::common::provideToTree<Viewer3dSettingsRepository>(*page, &settings.repository);
    kestrum::common::provideToTree<CursorRayChangeNotifier>(*page, &cursorRay);
    LidarUniversalAnnotationEditorView::Setup setup;
    setup.lidarSequence = interactionsGlSequence();
    setup.activeFrame = cuboid_testing::frame(0);
    setup.viewerFactory =
        lidarCanvasViewer3dFactory(controller, std::make_shared<NoNavigationRaycasting>());
    setup.viewerController = &controller;
    setup.toolsConfiguration.cuboidTool =
        UniversalEditorToolsConfiguration::CuboidTool{typeid(LidarCuboidInstanceFigure)};
    setup.toolsFactory = &factory;
    setup.figures = FigureList({cuboidFigure});
    setup.port = std::make_shared<lidar_screen_test::RecordingScreenPort>();
    setup.sceneSink = std::make_shared<lidar_screen_test::RecordingSceneSink>();
    setup.clock = &clock;
    setup.contentInteractions = &interactions;
    setup.onIsolateFrame = [&](const LidarFrameKey &key) { isolatedFrames << key; };
    setup.onSceneInitialized = [&](CamerasManager &, EditorRaycaster &raycaster) {
        screenRaycaster = &raycaster;
    };
    auto *screen = new LidarUniversalAnnotationEditorView(std::move(setup), page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(screen);
    {
        Reusable3dCanvasView view(page);
        kestrum::ui_kit::UIKitScope::setClock(&view, clock);
        view.resize(640, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screenRaycaster != nullptr; }, 3000));
        auto *viewer = screen->findChild<Viewer3d *>();
        ASSERT_NE(viewer, nullptr);
        QWidget *surface = viewer->inputSurface();
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(factory.cuboidTool, nullptr);
        // Let the cameras take the view's size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->acceptedRenderSteps() > 0; }, 3000));

        // A cuboid straight under the centre of the view, ten units into the scene.
        const QPoint centre = surface->rect().center();
        const QPointF windowCentre = surface->mapTo(surface->window(), QPointF(centre));
        const scene::Ray ray = screenRaycaster->getRay(windowCentre);
        const CuboidRaycastInfo info{cuboid_testing::frame(1), cuboid_testing::objectId(7)};
        interactions.replaceCuboidsInteractionSubjects(
            {std::make_shared<InteractionsGlCuboid>(info, ray.at(10))});

        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_EQ(isolatedFrames, QList<LidarFrameKey>{cuboid_testing::frame(1)});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !factory.cuboidTool->activations.empty(); }, 1000));
        EXPECT_EQ(factory.cuboidTool->activations.front()->uid(), "cuboid");

        // Beside the cuboid the click passes through to the view: nothing is isolated.
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        EXPECT_EQ(isolatedFrames.size(), 1);
    }
    controller.close();
}

} // namespace
