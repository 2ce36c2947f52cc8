#include "scene/core/geometry_builders.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/raycaster.h"
#include "scene/materials/line_basic_material.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/points_material.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/line.h"
#include "scene/objects/points.h"

#include <gtest/gtest.h>

namespace scene {
namespace {

std::shared_ptr<BufferGeometry> positions(std::vector<float> values)
{
    auto geometry = std::make_shared<BufferGeometry>();
    geometry->setAttribute("position", BufferAttribute::fromFloats(values, 3));
    return geometry;
}

// Looks down -Z from z = 10 through the origin.
Raycaster downAt(float x, float y)
{
    return Raycaster(Vec3(x, y, 10), Vec3(0, 0, -1));
}

TEST(SceneRaycaster, HitsMeshTrianglesWithGoldenDistancesAndPoints)
{
    auto material = std::make_shared<MeshBasicMaterial>();
    auto mesh = std::make_shared<Mesh>(makePlaneGeometry(2, 2), material);
    mesh->setPosition(0, 0, 1);
    mesh->setScale(Vec3(2, 1, 1));
    mesh->updateMatrixWorld();

    auto hits = downAt(1.5f, 0.5f).intersectObject(*mesh);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].distance, 9.0f);
    EXPECT_TRUE(hits[0].point.isApprox(Vec3(1.5f, 0.5f, 1)));
    EXPECT_EQ(hits[0].object, mesh.get());
    EXPECT_EQ(hits[0].faceIndex, 0) << "below the diagonal: the first triangle";
    EXPECT_EQ(hits[0].instanceId, -1);
    EXPECT_TRUE(downAt(2.5f, 0).intersectObject(*mesh).empty()) << "outside the scaled plane";

    // From below the plane shows its back face.
    Raycaster up(Vec3(0.5f, 0.5f, -5), Vec3(0, 0, 1));
    EXPECT_TRUE(up.intersectObject(*mesh).empty());
    material->side = Side::Back;
    EXPECT_EQ(up.intersectObject(*mesh).size(), 1u);
    EXPECT_TRUE(downAt(0.5f, 0.5f).intersectObject(*mesh).empty());
    material->side = Side::Double;
    EXPECT_EQ(up.intersectObject(*mesh).size(), 1u);
    EXPECT_EQ(downAt(0.5f, 0.5f).intersectObject(*mesh).size(), 1u);
}

TEST(SceneRaycaster, HitsEveryInstanceWithItsId)
{
    auto box = std::make_shared<InstancedMesh>(makeBoxGeometry(1, 1, 1),
                                               std::make_shared<MeshBasicMaterial>(), 4);
    for (int i = 0; i < 4; ++i)
        box->setMatrixAt(i, composeMatrix(Vec3(3.0f * i, 0, 0), Quat::Identity(), Vec3::Ones()));
    box->setCount(3);
    box->updateMatrixWorld();

    const auto hits = downAt(6.2f, 0.1f).intersectObject(*box);
    ASSERT_EQ(hits.size(), 1u) << "front faces only: the top of the box";
    EXPECT_EQ(hits[0].instanceId, 2);
    EXPECT_FLOAT_EQ(hits[0].distance, 9.5f);
    EXPECT_TRUE(hits[0].point.isApprox(Vec3(6.2f, 0.1f, 0.5f)));
    EXPECT_TRUE(downAt(9, 0).intersectObject(*box).empty()) << "beyond the count";
    EXPECT_TRUE(downAt(1.5f, 0).intersectObject(*box).empty()) << "between instances";

    // The instances' bounds cover all drawn instances only.
    const Sphere bounds = box->instancesBoundingSphere();
    EXPECT_NEAR(bounds.center.x(), 3.0f, 1e-4f);
    EXPECT_GT(bounds.radius, 3.0f);
    EXPECT_LT(bounds.radius, 4.0f);
}

TEST(SceneRaycaster, PointsWithinTheThresholdAreHit)
{
    auto points = std::make_shared<Points>(positions({0, 0, 0, 1, 0, 0, 5, 5, 0}),
                                           std::make_shared<PointsMaterial>());
    points->updateMatrixWorld();
    struct Case
    {
        const char *name;
        float x;
        float threshold;
        std::vector<int> indices;
    };
    const Case cases[] = {
        {"exact", 0.0f, 0.1f, {0}},
        {"inside threshold", 0.25f, 0.3f, {0}},
        {"outside threshold", 0.25f, 0.2f, {}},
        {"two within reach", 0.5f, 0.6f, {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Raycaster raycaster = downAt(c.x, 0);
        raycaster.pointsThreshold = c.threshold;
        const auto hits = raycaster.intersectObject(*points);
        std::vector<int> indices;
        for (const auto &hit : hits)
            indices.push_back(hit.index);
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(indices, c.indices);
        for (const auto &hit : hits) {
            EXPECT_FLOAT_EQ(hit.distance, 10.0f);
            EXPECT_NEAR(hit.distanceToRay, std::abs(c.x - (hit.index == 1 ? 1.0f : 0.0f)), 1e-5f);
        }
    }
    // The threshold is in world units: a scaled object has its points closer in local units.
    points->setScale(10);
    points->updateMatrixWorld();
    Raycaster raycaster = downAt(10.25f, 0);
    raycaster.pointsThreshold = 0.3f;
    const auto hits = raycaster.intersectObject(*points);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].index, 1);
}

TEST(SceneRaycaster, LinesWithinTheThresholdAreHitPerMode)
{
    const auto material = std::make_shared<LineBasicMaterial>();
    // A square's outline from (0,0) to (2,0) to (2,2) to (0,2).
    const std::vector<float> corners{0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
    struct Case
    {
        const char *name;
        std::shared_ptr<Line> line;
        float x;
        float y;
        int expectedIndex;
    };
    const Case cases[] = {
        {"strip, first segment", std::make_shared<Line>(positions(corners), material), 1, 0.2f, 0},
        {"strip, open side", std::make_shared<Line>(positions(corners), material), 0.1f, 1, -1},
        {"loop, closing side", std::make_shared<LineLoop>(positions(corners), material), 0.1f, 1,
         3},
        {"segments, gap between pairs",
         std::make_shared<LineSegments>(positions(corners), material), 2.1f, 1, -1},
        {"segments, second pair", std::make_shared<LineSegments>(positions(corners), material), 1,
         1.9f, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.line->updateMatrixWorld();
        Raycaster raycaster = downAt(c.x, c.y);
        raycaster.lineThreshold = 0.3f;
        const auto hits = raycaster.intersectObject(*c.line);
        if (c.expectedIndex < 0) {
            EXPECT_TRUE(hits.empty());
            continue;
        }
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].index, c.expectedIndex);
        EXPECT_LE(hits[0].distanceToRay, 0.3f);
    }
}

TEST(SceneRaycaster, LayersFilterObjectsButNotTheirChildren)
{
    auto material = std::make_shared<MeshBasicMaterial>();
    auto parent = std::make_shared<Mesh>(makePlaneGeometry(2, 2), material);
    auto child = std::make_shared<Mesh>(makePlaneGeometry(2, 2), material);
    child->setPosition(0, 0, 1);
    parent->add(child);
    parent->layers.set(2);
    parent->visible = false;
    parent->updateMatrixWorld();

    Raycaster raycaster = downAt(0.3f, -0.2f);
    auto hits = raycaster.intersectObject(*parent);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, child.get()) << "hidden objects are hit; layers decide";
    EXPECT_TRUE(raycaster.intersectObject(*parent, false).empty());
    raycaster.layers.enable(2);
    hits = raycaster.intersectObjects({parent});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, child.get()) << "nearest first";
    EXPECT_EQ(hits[1].object, parent.get());

    raycaster.far = 9.5f;
    EXPECT_EQ(raycaster.intersectObject(*parent).size(), 1u) << "beyond far";
    EXPECT_TRUE(raycaster.intersectObjects({}).empty());
}

TEST(SceneRaycaster, DrawRangeLimitsWhatIsHit)
{
    auto geometry = positions({0, 0, 0, 1, 0, 0, 2, 0, 0});
    geometry->setDrawRange(1, 5);
    Points points(geometry, std::make_shared<PointsMaterial>());
    points.updateMatrixWorld();
    Raycaster raycaster = downAt(0, 0);
    raycaster.pointsThreshold = 0.1f;
    EXPECT_TRUE(raycaster.intersectObject(points).empty());
    raycaster = downAt(2, 0);
    raycaster.pointsThreshold = 0.1f;
    EXPECT_EQ(raycaster.intersectObject(points).size(), 1u);
}

TEST(SceneRaycaster, RaysFromCameras)
{
    PerspectiveCamera perspective(90.0f, 1.0f, 0.1f, 100.0f);
    perspective.setPosition(0, 0, 10);
    perspective.updateMatrixWorld();
    Raycaster raycaster;
    raycaster.setFromCamera(Vec2(0, 0), perspective);
    EXPECT_TRUE(raycaster.ray.origin.isApprox(Vec3(0, 0, 10)));
    EXPECT_TRUE(raycaster.ray.direction.isApprox(Vec3(0, 0, -1), 1e-5f));
    raycaster.setFromCamera(Vec2(1, 0), perspective);
    EXPECT_TRUE(raycaster.ray.direction.isApprox(Vec3(1, 0, -1).normalized(), 1e-4f));
    EXPECT_EQ(raycaster.camera, &perspective);

    OrthographicCamera orthographic(-2, 2, 2, -2, 1.0f, 50.0f);
    orthographic.setPosition(0, 0, 10);
    orthographic.updateMatrixWorld();
    raycaster.setFromCamera(Vec2(0.5f, -0.5f), orthographic);
    EXPECT_TRUE(raycaster.ray.origin.isApprox(Vec3(1, -1, 9), 1e-4f)) << "on the near plane";
    EXPECT_TRUE(raycaster.ray.direction.isApprox(Vec3(0, 0, -1), 1e-5f));
    const auto ground = raycaster.ray.intersectPlane(Plane{Vec3(0, 0, 1), 0});
    ASSERT_TRUE(ground);
    EXPECT_TRUE(ground->isApprox(Vec3(1, -1, 0), 1e-4f));
}

TEST(SceneRaycaster, ObjectsWithoutGeometryOrPositionsAreMissedQuietly)
{
    auto empty = std::make_shared<BufferGeometry>();
    Mesh mesh(empty, std::make_shared<MeshBasicMaterial>());
    Points points(nullptr, nullptr);
    // Indices past the vertex count are skipped, not read.
    auto broken = positions({-1, -1, 0, 1, -1, 0, 0, 1, 0});
    const std::array<std::uint32_t, 3> badIndex{0, 1, 7};
    broken->setIndex(BufferAttribute::makeIndex(badIndex));
    Mesh brokenMesh(broken, std::make_shared<MeshBasicMaterial>());
    for (Object3D *object : std::initializer_list<Object3D *>{&mesh, &points, &brokenMesh}) {
        object->updateMatrixWorld();
        EXPECT_TRUE(downAt(0, 0).intersectObject(*object).empty());
    }
}

} // namespace
} // namespace scene
