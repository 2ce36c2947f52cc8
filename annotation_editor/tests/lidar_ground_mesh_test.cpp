// The ground surface mesh: layout, elevation colours, normals, in-place height updates, looks
// and the brush cursor.

#include "annotation_editor/lidar/utils/ground_mesh_geometry.h"
#include "annotation_editor/lidar/utils/ground_mesh_manager.h"
#include "kestrum_common/ground/ground_surface.h"
#include "lidar_scene_manager_test_support.h"
#include "scene/core/buffer_attribute.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/mesh_standard_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace annotation_editor;
using namespace lidar_scene_testing;
using kestrum::common::GroundSurface;
using kestrum::common::GroundVisualizationMode;

namespace {

constexpr float kGroundNoHeight = std::numeric_limits<float>::quiet_NaN();

std::shared_ptr<const GroundSurface> groundSurface(int cols, int rows, std::vector<float> heights,
                                                   double cellSize = 1.0)
{
    return std::make_shared<GroundSurface>(
        cols, rows, 10.0, 20.0, cellSize,
        std::make_shared<const GroundSurface::Heights>(std::move(heights)));
}

scene::Vec3 groundAttributeVec3(const scene::Mesh &mesh, const char *name, std::size_t vertex)
{
    return mesh.geometry->attribute(name)->vec3(vertex);
}

void expectGroundColor(const scene::Vec3 &actual, const GroundColor &expected)
{
    EXPECT_NEAR(actual.x(), expected[0], 1e-5);
    EXPECT_NEAR(actual.y(), expected[1], 1e-5);
    EXPECT_NEAR(actual.z(), expected[2], 1e-5);
}

} // namespace

TEST(GroundMeshGeometry, LayoutOfFullAndIncompleteGrids)
{
    const auto full = buildGroundMeshGeometry(*groundSurface(2, 2, {1, 2, 3, 4}, 0.5));
    ASSERT_TRUE(full.geometry);
    EXPECT_EQ(full.geometry->attribute("position")->count(), 4u);
    ASSERT_EQ(full.geometry->index()->count(), 6u);
    // Cells a, b (row 0) and c, d (row 1): triangles (a, c, d) and (a, d, b).
    const std::vector<std::uint32_t> expected{0, 2, 3, 0, 3, 1};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(full.geometry->index()->indexAt(i), expected[i]);
    EXPECT_EQ(full.geometry->index()->type(), scene::AttributeType::UInt32);
    EXPECT_TRUE(
        full.geometry->attribute("position")->vec3(3).isApprox(scene::Vec3(10.75f, 20.75f, 4)));

    const auto withGap = buildGroundMeshGeometry(*groundSurface(2, 2, {1, 2, kGroundNoHeight, 4}));
    EXPECT_FALSE(withGap.geometry);
    // A 3 x 1 strip has vertices but no 2 x 2 block.
    EXPECT_FALSE(buildGroundMeshGeometry(*groundSurface(3, 1, {1, 2, 3})).geometry);
    // Fewer heights than cells builds nothing instead of reading past them.
    EXPECT_FALSE(buildGroundMeshGeometry(*groundSurface(3, 3, {1, 2, 3, 4})).geometry);
}

TEST(GroundMeshGeometry, ElevationColours)
{
    struct Case
    {
        double height, min, max;
        GroundColor expected;
    };
    const Case cases[] = {
        {5, 5, 5, {0.34f, 0.55f, 0.28f}},     // flat range: the middle
        {0, 0, 10, {0.10f, 0.24f, 0.16f}},    // bottom
        {10, 0, 10, {0.86f, 0.82f, 0.48f}},   // top
        {2.5, 0, 10, {0.22f, 0.395f, 0.22f}}, // quarter
        {99, 0, 10, {0.86f, 0.82f, 0.48f}},   // clamped above
        {-9, 0, 10, {0.10f, 0.24f, 0.16f}},   // clamped below
    };
    for (const auto &c : cases) {
        const auto color = groundElevationColor(c.height, c.min, c.max);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(color[static_cast<std::size_t>(i)], c.expected[static_cast<std::size_t>(i)],
                        1e-5)
                << c.height;
    }
    const auto flat = buildGroundMeshGeometry(*groundSurface(2, 2, {3, 3, 3, 3}));
    for (std::size_t v = 0; v < 4; ++v)
        expectGroundColor(flat.geometry->attribute("color")->vec3(v), {0.34f, 0.55f, 0.28f});
}

TEST(GroundMeshGeometry, NormalsUseCentralOneSidedOrNoSlopes)
{
    // Row 0: 0, 1, 3 (cell size 1); row 1 has only its middle cell; row 2 an isolated cell.
    const auto surface = groundSurface(
        3, 3, {0, 1, 3, kGroundNoHeight, 2, kGroundNoHeight, 7, kGroundNoHeight, kGroundNoHeight});
    std::vector<float> normals(5 * 3);
    computeGroundNormals(*surface, normals);
    const auto normal = [&](std::size_t v) {
        return scene::Vec3(normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]);
    };
    // Left border: one-sided slope x = 1 - 0; y = height of the cell above (none) and below:
    // row 1 of column 0 has none, so 0.
    EXPECT_TRUE(normal(0).isApprox(scene::Vec3(-1, 0, 1).normalized()));
    // Middle of row 0: central slope x = (3 - 0) / 2, one-sided y = 2 - 1.
    EXPECT_TRUE(normal(1).isApprox(scene::Vec3(-1.5f, -1, 1).normalized()));
    // Right border: x = 3 - 1.
    EXPECT_TRUE(normal(2).isApprox(scene::Vec3(-2, 0, 1).normalized()));
    // The isolated cell points straight up.
    EXPECT_TRUE(normal(4).isApprox(scene::Vec3(0, 0, 1)));
}

TEST(GroundMeshManager, HeightsOnlyChangesUpdateInPlaceAndTopologyChangesRebuild)
{
    scene::Scene scene;
    GroundMeshManager manager;
    manager.setVisible(true);
    joinScene(manager, scene);
    manager.setSurface(groundSurface(2, 2, {0, 1, 2, 3}));
    const auto mesh = manager.mesh();
    ASSERT_TRUE(mesh && inScene(scene, mesh.get()));
    EXPECT_TRUE(mesh->visible);
    const auto positionVersion = mesh->geometry->attribute("position")->version();

    manager.setSurface(groundSurface(2, 2, {0, 1, 2, 9}));
    EXPECT_EQ(manager.mesh(), mesh);
    EXPECT_FLOAT_EQ(groundAttributeVec3(*mesh, "position", 3).z(), 9);
    EXPECT_GT(mesh->geometry->attribute("position")->version(), positionVersion);
    EXPECT_DOUBLE_EQ(manager.maxHeight(), 9);
    expectGroundColor(groundAttributeVec3(*mesh, "color", 3), {0.86f, 0.82f, 0.48f});

    // One cell losing its height changes the topology: a new mesh, here none at all.
    manager.setSurface(groundSurface(2, 2, {0, 1, 2, kGroundNoHeight}));
    EXPECT_FALSE(manager.mesh());
    EXPECT_TRUE(scene.children().empty());

    manager.setSurface(groundSurface(3, 2, {0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(manager.mesh());
    EXPECT_NE(manager.mesh(), mesh);
    manager.setSurface(nullptr);
    EXPECT_TRUE(scene.children().empty());
}

TEST(GroundMeshManager, EditedCellsKeepTheColourRangeAndSkipWhatTheyCannotUpdate)
{
    GroundMeshManager manager;
    manager.setSurface(groundSurface(2, 2, {0, 1, 2, 4}));
    const auto mesh = manager.mesh();
    ASSERT_TRUE(mesh);
    manager.updateHeightsForCells(groundSurface(2, 2, {0, 8, 2, kGroundNoHeight}),
                                  {1, 3, -1, 4, 99});
    EXPECT_EQ(manager.mesh(), mesh);
    EXPECT_FLOAT_EQ(groundAttributeVec3(*mesh, "position", 1).z(), 8);
    EXPECT_FLOAT_EQ(groundAttributeVec3(*mesh, "position", 3).z(), 4);
    EXPECT_DOUBLE_EQ(manager.maxHeight(), 4);
    expectGroundColor(groundAttributeVec3(*mesh, "color", 1), {0.86f, 0.82f, 0.48f});

    // Another grid rebuilds through setSurface.
    manager.updateHeightsForCells(groundSurface(3, 2, {0, 1, 2, 3, 4, 5}), {0});
    ASSERT_TRUE(manager.mesh());
    EXPECT_NE(manager.mesh(), mesh);
    EXPECT_EQ(manager.mesh()->geometry->attribute("position")->count(), 6u);
}

TEST(GroundMeshManager, LooksAndNormalsAfterWireframeEdits)
{
    GroundMeshManager manager;
    manager.setSurface(groundSurface(2, 2, {0, 0, 0, 0}));
    const auto mesh = manager.mesh();
    ASSERT_TRUE(mesh);
    const auto *wire = dynamic_cast<const scene::MeshBasicMaterial *>(mesh->material.get());
    ASSERT_TRUE(wire);
    EXPECT_TRUE(wire->wireframe);
    EXPECT_FALSE(wire->depthWrite);
    EXPECT_FLOAT_EQ(wire->opacity, 0.9f);

    // In the wireframe look an in-place update leaves the normals flat.
    manager.setSurface(groundSurface(2, 2, {0, 2, 0, 2}));
    EXPECT_TRUE(groundAttributeVec3(*mesh, "normal", 0).isApprox(scene::Vec3(0, 0, 1)));

    manager.setMode(GroundVisualizationMode::solid);
    const auto *solid = dynamic_cast<const scene::MeshStandardMaterial *>(mesh->material.get());
    ASSERT_TRUE(solid);
    EXPECT_FALSE(solid->transparent);
    EXPECT_TRUE(solid->depthWrite);
    EXPECT_TRUE(
        groundAttributeVec3(*mesh, "normal", 0).isApprox(scene::Vec3(-2, 0, 1).normalized()));

    // Edited cells leave the normals as they are, and solid to translucent keeps them.
    manager.updateHeightsForCells(groundSurface(2, 2, {0, 5, 0, 2}), {1});
    manager.setMode(GroundVisualizationMode::translucent);
    EXPECT_TRUE(
        groundAttributeVec3(*mesh, "normal", 0).isApprox(scene::Vec3(-2, 0, 1).normalized()));
    const auto *translucent =
        dynamic_cast<const scene::MeshStandardMaterial *>(mesh->material.get());
    ASSERT_TRUE(translucent);
    EXPECT_TRUE(translucent->transparent);
    EXPECT_FLOAT_EQ(translucent->opacity, 0.5f);
}

TEST(GroundMeshManager, HiddenBeforeTheFirstSurfaceAndInitialSceneBuildsAfresh)
{
    GroundMeshManager manager;
    manager.setVisible(false);
    manager.setSurface(groundSurface(2, 2, {1, 2, 3, 4}));
    ASSERT_TRUE(manager.mesh());
    EXPECT_FALSE(manager.mesh()->visible);
    scene::Scene scene;
    joinScene(manager, scene);
    ASSERT_EQ(scene.children().size(), 1u);
    EXPECT_EQ(scene.children().front(), manager.mesh());
}

TEST(GroundMeshManager, BrushCursorKeepsOneOutlineAndOneDisc)
{
    scene::Scene scene;
    GroundMeshManager manager;
    joinScene(manager, scene);
    manager.setBrushCursor(2, 1, 1, 0.5);
    const auto outline = manager.brushOutline();
    const auto disc = manager.brushDisc();
    manager.setBrushCursor(3, 4, 5, 6);
    EXPECT_EQ(manager.brushOutline(), outline);
    EXPECT_EQ(manager.brushDisc(), disc);
    EXPECT_EQ(scene.children().size(), 2u);

    const auto *points = outline->geometry->attribute("position");
    ASSERT_EQ(points->count(), 49u);
    EXPECT_TRUE(points->vec3(0).isApprox(scene::Vec3(7, 5, 6)));
    EXPECT_TRUE(points->vec3(48).isApprox(points->vec3(0)));
    EXPECT_TRUE(points->vec3(12).isApprox(scene::Vec3(4, 8, 6)));
    EXPECT_TRUE(disc->position().isApprox(scene::Vec3(4, 5, 6)));
    EXPECT_EQ(outline->renderOrder, 999);
    EXPECT_EQ(disc->renderOrder, 998);
    EXPECT_FALSE(disc->material->depthTest);

    manager.clearBrushCursor();
    EXPECT_TRUE(scene.children().empty());
    EXPECT_FALSE(manager.brushOutline());
}
