// The chunk box drawn in the scene, its style state holder, and the isolate-selection action.

#include "annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h"
#include "annotation_editor/editor_3d/points_chunk/points_chunk_visualization_cubit.h"
#include "annotation_editor/editor_3d/selection/isolate_selection_editor_action.h"
#include "annotation_editor/editor_3d/visualization/visualization_settings.h"
#include "annotation_editor/editor_actions/lidar_tool_state_kinds.h"
#include "annotation_editor/tests/editor_test_support.h"

#include "kestrum_common/utils/tree_provider.h"
#include "scene/core/scene_root.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace annotation_editor;
using namespace annotation_editor::test;

namespace {

const kestrum::common::Box3 kChunkBox{{-2, 0, 1}, {4, 10, 3}};

// A scene the manager joined, with the objects it added.
struct ChunkBoxScene
{
    explicit ChunkBoxScene(PointsChunkBox3dContentManager &manager)
    {
        for (const auto &object :
             manager.joinScene(SceneInteractionsProvider::forScene(scene), VisualizationSettings{}))
            scene.add(object);
    }
    scene::Scene scene;
};

const scene::MeshBasicMaterial &chunkSideMaterial(const scene::Object3D &box)
{
    return static_cast<const scene::MeshBasicMaterial &>(
        *static_cast<const scene::Mesh &>(box).material);
}

class SegmentationToolState final : public ToolStateOf<SegmentationToolState, FigureToolCubitState>,
                                    public LidarSegmentationToolStateKind
{
public:
    SegmentationToolState() : ToolStateOf(typeid(FakeFigure), {}, fakeFigure("s"), {}) {}
};

} // namespace

TEST(PointsChunkBox, ModesSetFaceOpacityAndSides)
{
    struct Case
    {
        const char *name;
        PointsChunkBoxVisualizationMode mode;
        float opacity;
        scene::Side side;
    };
    const Case cases[] = {
        {"inner faces", PointsChunkBoxVisualizationMode::innerFaces, 0.3f, scene::Side::Back},
        {"outer faces", PointsChunkBoxVisualizationMode::outerFaces, 0.3f, scene::Side::Double},
        {"edges only", PointsChunkBoxVisualizationMode::edgesOnly, 0.0f, scene::Side::Front},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PointsChunkBox3dContentManager manager(kChunkBox);
        manager.changeVisualizationMode(c.mode);
        const auto objects = manager.createInitialScene(VisualizationSettings{});
        ASSERT_EQ(objects.size(), 1u);
        const auto &box = *objects.front();
        EXPECT_FLOAT_EQ(chunkSideMaterial(box).opacity, c.opacity);
        EXPECT_EQ(chunkSideMaterial(box).side, c.side);
        EXPECT_EQ(box.position(), scene::Vec3(1, 5, 2));
        // The white edges are drawn after the faces.
        const auto edges =
            std::find_if(box.children().begin(), box.children().end(), [](const auto &child) {
                return child->kind() == scene::ObjectKind::Line;
            });
        ASSERT_NE(edges, box.children().end());
        EXPECT_EQ((*edges)->renderOrder, 1);
        EXPECT_EQ(
            static_cast<const scene::Line &>(**edges).geometry->attribute("position")->count(),
            24u);
    }
}

TEST(PointsChunkBox, HiddenOrWithoutABoxIsAnEmptyObject)
{
    for (const auto mode :
         {PointsChunkBoxVisualizationMode::innerFaces, PointsChunkBoxVisualizationMode::hidden}) {
        PointsChunkBox3dContentManager withoutBox(std::nullopt);
        withoutBox.changeVisualizationMode(mode);
        const auto objects = withoutBox.createInitialScene(VisualizationSettings{});
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects.front()->kind(), scene::ObjectKind::Object);
        EXPECT_TRUE(objects.front()->children().empty());
    }
    PointsChunkBox3dContentManager hidden(kChunkBox);
    hidden.changeVisualizationMode(PointsChunkBoxVisualizationMode::hidden);
    EXPECT_EQ(hidden.createInitialScene(VisualizationSettings{}).front()->kind(),
              scene::ObjectKind::Object);
}

TEST(PointsChunkBox, ModeChangesReplaceTheObjectOnlyOnceInAScene)
{
    PointsChunkBox3dContentManager manager(kChunkBox);
    manager.changeVisualizationMode(PointsChunkBoxVisualizationMode::outerFaces);
    EXPECT_EQ(manager.currentBoxObject(), nullptr);

    ChunkBoxScene scene(manager);
    const auto first = manager.currentBoxObject();
    EXPECT_FLOAT_EQ(chunkSideMaterial(*first).opacity, 0.3f);
    ASSERT_EQ(scene.scene.children().size(), 1u);

    manager.changeVisualizationMode(PointsChunkBoxVisualizationMode::hidden);
    ASSERT_EQ(scene.scene.children().size(), 1u);
    EXPECT_NE(scene.scene.children().front(), first);
    EXPECT_EQ(scene.scene.children().front(), manager.currentBoxObject());
}

TEST(PointsChunkBox, IntegrationHandsOnlyChangedModesToTheManager)
{
    QWidget host;
    PointsChunkBox3dContentManager manager(kChunkBox);
    ChunkBoxScene scene(manager);
    PointsChunkBoxVisualizationCubitIntegrationView integration(host, kChunkBox, manager);
    auto &cubit = kestrum::common::requireProvided<PointsChunkVisualizationCubit>(&host);
    EXPECT_EQ(cubit.state().pointsChunkBox, kChunkBox);

    const auto initial = manager.currentBoxObject();
    cubit.onVisualizationModeChanged(PointsChunkBoxVisualizationMode::edgesOnly);
    testing_support::processEvents();
    EXPECT_EQ(manager.currentBoxObject(), initial);

    cubit.onVisualizationModeChanged(PointsChunkBoxVisualizationMode::innerFaces);
    testing_support::processEvents();
    EXPECT_EQ(manager.mode(), PointsChunkBoxVisualizationMode::innerFaces);
    EXPECT_NE(manager.currentBoxObject(), initial);
}

TEST(IsolateSelectionAction, OfferedOnlyForTheSegmentationTool)
{
    EditorCubitState none;
    EditorCubitState otherTool;
    otherTool.activeFigureToolState = editState(typeid(FakeFigure), fakeFigure("a"));
    EditorCubitState segmentation;
    segmentation.activeFigureToolState = std::make_shared<SegmentationToolState>();
    EXPECT_FALSE(isolateSelectionAvailable(none));
    EXPECT_FALSE(isolateSelectionAvailable(otherTool));
    EXPECT_TRUE(isolateSelectionAvailable(segmentation));
}

TEST(IsolateSelectionAction, TwoTriggersReportTrueThenFalse)
{
    QWidget host;
    std::vector<bool> reported;
    IsolateSelectionEditorActionCubitProvider provider(
        host, [&reported](bool isolate) { reported.push_back(isolate); });
    auto &cubit = kestrum::common::requireProvided<IsolateSelectionEditorActionCubit>(&host);
    EXPECT_EQ(cubit.state().actionKey, QStringLiteral("IsolateSelectionEditorAction"));
    EXPECT_FALSE(cubit.state().isAvailable);

    testing_support::runTask(cubit.onTriggered());
    testing_support::processEvents();
    testing_support::runTask(cubit.onTriggered());
    testing_support::processEvents();
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}
