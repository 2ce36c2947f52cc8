// Pointer rays, plane discs and the per-frame discs of calibration reference figures.

#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/lidar/utils/calibration_reference_objects_manager.h"
#include "annotation_editor/lidar/utils/helper_objects_3d_manager.h"
#include "annotation_editor/lidar/utils/plane_annotations_mesh_manager.h"
#include "annotation_editor/lidar/utils/plane_object_3d.h"
#include "annotation_editor/lidar/utils/ray_objects_3d.h"
#include "lidar_scene_manager_test_support.h"
#include "scene/core/buffer_attribute.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

using namespace annotation_editor;
using namespace lidar_scene_testing;

namespace {

// The members of the cursor-ray notifier that the ray manager reads.
struct CursorRayNotifierForTest
{
    struct Pinned
    {
        scene::Vec3 origin;
        scene::Vec3 direction;
    };
    scene::Ray rayValue;
    bool render = false;
    int revision = 0;
    std::vector<Pinned> pinned;

    [[nodiscard]] const scene::Ray &ray() const { return rayValue; }
    [[nodiscard]] bool shouldRenderRayIn3d() const { return render; }
    [[nodiscard]] int persistentRaysRevision() const { return revision; }
    [[nodiscard]] std::vector<Pinned> persistentRays() const { return pinned; }
};

scene::Vec3 rayLineVertex(const scene::Line &line, std::size_t i)
{
    return line.geometry->attribute("position")->vec3(i);
}

scene::Color rayLineColor(const scene::Line &line)
{
    return static_cast<const scene::LineBasicMaterial &>(*line.material).color;
}

PointCloudPlaneFigureData planeFigureAt(const Eigen::Vector3d &centroid,
                                        const Eigen::Vector3d &normal)
{
    return {Plane3dData{normal, Eigen::Quaterniond::Identity(), centroid}};
}

} // namespace

TEST(HelperObjects3dManager, CursorRayHiddenKeepsItsLineAndTheNextVisibleRayMovesIt)
{
    scene::Scene scene;
    HelperObjects3dManager manager;
    joinScene(manager, scene);
    CursorRayNotifierForTest notifier;
    notifier.rayValue = {scene::Vec3(1, 2, 3), scene::Vec3(0, 0, 2)};
    notifier.render = true;
    manager.onMouseCursorRayUpdated(notifier);
    const auto cursor = manager.cursorRay();
    ASSERT_TRUE(cursor && inScene(scene, cursor.get()));
    EXPECT_TRUE(cursor->visible);
    EXPECT_TRUE(rayLineVertex(*cursor->line(), 1).isApprox(scene::Vec3(1, 2, 503)));
    EXPECT_EQ(rayLineColor(*cursor->line()), scene::Color::fromHex(0xFFFFFF));

    notifier.rayValue = {scene::Vec3(0, 0, 0), scene::Vec3(1, 0, 0)};
    notifier.render = false;
    manager.onMouseCursorRayUpdated(notifier);
    EXPECT_FALSE(cursor->visible);
    EXPECT_TRUE(rayLineVertex(*cursor->line(), 0).isApprox(scene::Vec3(1, 2, 3)));

    notifier.render = true;
    manager.onMouseCursorRayUpdated(notifier);
    EXPECT_EQ(manager.cursorRay(), cursor);
    EXPECT_TRUE(rayLineVertex(*cursor->line(), 0).isZero());
    EXPECT_TRUE(rayLineVertex(*cursor->line(), 1).isApprox(scene::Vec3(500, 0, 0)));
}

TEST(HelperObjects3dManager, PinnedRaysRebuildOnlyWhenTheirRevisionChanges)
{
    scene::Scene scene;
    HelperObjects3dManager manager;
    joinScene(manager, scene);
    CursorRayNotifierForTest notifier;
    manager.onMouseCursorRayUpdated(notifier);
    ASSERT_EQ(scene.children().size(), 1u);

    notifier.pinned = {{scene::Vec3(0, 0, 1), scene::Vec3(0, 1, 0)}};
    notifier.revision = 1;
    manager.onMouseCursorRayUpdated(notifier);
    ASSERT_EQ(manager.persistentRays().size(), 1u);
    const auto pinned = manager.persistentRays().front();
    EXPECT_TRUE(inScene(scene, pinned.get()));
    EXPECT_EQ(scene.children().size(), 2u);
    EXPECT_EQ(rayLineColor(*pinned->line()), scene::Color::fromHex(0xFFFF00));
    EXPECT_TRUE(rayLineVertex(*pinned->line(), 1).isApprox(scene::Vec3(0, 500, 1)));

    // Only the cursor moved: the pinned objects stay as they are.
    notifier.rayValue.origin = scene::Vec3(5, 5, 5);
    manager.onMouseCursorRayUpdated(notifier);
    EXPECT_EQ(manager.persistentRays().front(), pinned);

    notifier.pinned.push_back({scene::Vec3(0, 0, 0), scene::Vec3(1, 0, 0)});
    notifier.revision = 2;
    manager.onMouseCursorRayUpdated(notifier);
    ASSERT_EQ(manager.persistentRays().size(), 2u);
    EXPECT_NE(manager.persistentRays().front(), pinned);
    EXPECT_FALSE(inScene(scene, pinned.get()));
    EXPECT_EQ(scene.children().size(), 3u);

    notifier.pinned.clear();
    notifier.revision = 3;
    manager.onMouseCursorRayUpdated(notifier);
    EXPECT_TRUE(manager.persistentRays().empty());
    EXPECT_EQ(scene.children().size(), 1u);
}

TEST(PlaneAnnotationsMeshManager, DiscsLieInTheirPlanesAndAnEmptyListRemovesThem)
{
    scene::Scene scene;
    PlaneAnnotationsMeshManager manager(frameKeys(0, 2), std::nullopt);
    // Kept before joining, in the scene once joined.
    const Eigen::Vector3d normal = Eigen::Vector3d(1, 1, 0).normalized();
    manager.replaceFrameIndependentPlanes(
        {{planeFigureAt({4, 5, 6}, normal), true}, {planeFigureAt({0, 0, 0}, {0, 0, 1}), false}});
    joinScene(manager, scene);
    ASSERT_EQ(scene.children().size(), 2u);

    const auto &plane = *manager.planeObjects().front();
    const auto &disc = *plane.disc();
    EXPECT_TRUE(disc.position().isApprox(scene::Vec3(4, 5, 6)));
    EXPECT_TRUE((disc.quaternion() * scene::Vec3::UnitZ()).isApprox(normal.cast<float>()));
    const auto &material = static_cast<const scene::MeshBasicMaterial &>(*disc.material);
    EXPECT_EQ(material.color, scene::Color::fromHex(0xFF5C00));
    EXPECT_FLOAT_EQ(material.opacity, 0.7f);
    EXPECT_EQ(material.side, scene::Side::Double);

    // Staging changes nothing for frame-independent planes.
    manager.onFramesVisibilityChanged(visibleOnly(0, 2, {}));
    EXPECT_EQ(scene.children().size(), 2u);

    manager.replaceFrameIndependentPlanes({});
    EXPECT_TRUE(scene.children().empty());
    EXPECT_TRUE(manager.planeObjects().empty());
}

TEST(CalibrationReferenceObjects, DiscsShowOnlyWhileTheirFramesAreStaged)
{
    scene::Scene scene;
    LidarLidarCalibrationReferenceObjectsAnnotationsManager manager(frameKeys(0, 9), {0, 9},
                                                                    std::nullopt);
    joinScene(manager, scene);

    LidarToLidarReferenceFigure first;
    first.planesByFrame = {{0, 9}, std::nullopt};
    first.planesByFrame.setAtFrameIndex(3, planeFigureAt({1, 0, 0}, {0, 0, 1}));
    first.planesByFrame.setAtFrameIndex(7, planeFigureAt({2, 0, 0}, {0, 0, 1}));
    first.planesByFrame.setAtFrameIndex(8, PointCloudPlaneFigureData{});
    first.color = 0xFF112233;
    LidarToLidarReferenceFigure second;
    second.planesByFrame = {{0, 9}, std::nullopt};
    second.planesByFrame.setAtFrameIndex(3, planeFigureAt({3, 0, 0}, {0, 1, 0}));
    second.color = 0xFF445566;
    manager.replaceReferenceObjects({first, second});

    // Every frame is staged at creation.
    EXPECT_EQ(scene.children().size(), 3u);
    ASSERT_NE(manager.frameObjects(3), nullptr);
    const auto &frame3 = **manager.frameObjects(3);
    ASSERT_EQ(frame3.size(), 2u);
    EXPECT_EQ(frame3[0]->color(), 0xFF112233u);
    EXPECT_EQ(frame3[1]->color(), 0xFF445566u);
    EXPECT_EQ(manager.frameObjects(8), nullptr);

    manager.onFramesVisibilityChanged(visibleOnly(0, 9, {5}));
    EXPECT_TRUE(scene.children().empty());
    manager.onFramesVisibilityChanged(visibleOnly(0, 9, {7}));
    ASSERT_EQ(scene.children().size(), 1u);
    EXPECT_EQ(scene.children().front(), (*manager.frameObjects(7))->front());

    // A replacement takes the old discs out and shows only the staged frames' new ones.
    manager.replaceReferenceObjects({second});
    EXPECT_TRUE(scene.children().empty());
    manager.stageFrame(frameKey(3));
    EXPECT_EQ(scene.children().size(), 1u);
}

TEST(HelperObjects3dManager, FollowsTheViewersCursorRayNotifier)
{
    scene::Scene scene;
    HelperObjects3dManager manager;
    joinScene(manager, scene);
    CursorRayChangeNotifier notifier;
    manager.onMouseCursorRayUpdated(notifier);
    ASSERT_TRUE(manager.cursorRay());
    // No hovered camera yet: the line exists, hidden.
    EXPECT_FALSE(manager.cursorRay()->visible);
    EXPECT_TRUE(manager.persistentRays().empty());
}
