#include "scene/math/frustum.h"
#include "scene/math/ray.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scene {
namespace {

TEST(SceneBounds, BoxesGrowTransformAndIntersect)
{
    Box3 box;
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.size(), Vec3::Zero());
    box.expandByPoint(Vec3(-1, -1, -1));
    box.expandByPoint(Vec3(1, 2, 3));
    EXPECT_EQ(box.center(), Vec3(0, 0.5f, 1));
    EXPECT_TRUE(box.containsPoint(Vec3(1, 2, 3)));
    EXPECT_FALSE(box.containsPoint(Vec3(1.01f, 0, 0)));
    // A quarter turn about Z swaps the x and y extents, then moves by (10, 0, 0).
    const Mat4 m = composeMatrix(Vec3(10, 0, 0), Quat(Eigen::AngleAxisf(M_PI / 2, Vec3::UnitZ())),
                                 Vec3::Ones());
    const Box3 moved = box.transformed(m);
    EXPECT_TRUE(moved.min.isApprox(Vec3(8, -1, -1), 1e-5f));
    EXPECT_TRUE(moved.max.isApprox(Vec3(11, 1, 3), 1e-5f));
    EXPECT_FALSE(box.intersectsBox(moved));
    EXPECT_TRUE(Box3{}.transformed(m).isEmpty());
}

TEST(SceneBounds, RayHitsPlanesOnlyAhead)
{
    const Ray down{Vec3(0, 0, 10), Vec3(0, 0, -1)};
    const Plane ground{Vec3(0, 0, 1), 0};
    EXPECT_EQ(*down.intersectPlane(ground), Vec3(0, 0, 0));
    // Normal (0, 0, 1) with constant 1000 is the plane z = -1000.
    EXPECT_EQ(*down.intersectPlane(Plane{Vec3(0, 0, 1), 1000}), Vec3(0, 0, -1000));
    const Ray up{Vec3(0, 0, 10), Vec3(0, 0, 1)};
    EXPECT_FALSE(up.intersectPlane(ground));
    const Ray parallel{Vec3(0, 0, 10), Vec3(1, 0, 0)};
    EXPECT_FALSE(parallel.intersectPlane(ground));
    const Plane tilted = Plane::fromNormalAndPoint(Vec3(0, 0, 2), Vec3(0, 0, 2.5f));
    EXPECT_FLOAT_EQ(tilted.distanceToPoint(Vec3(3, 4, 2.5f)), 0.0f);
}

TEST(SceneBounds, RayTriangleRespectsWinding)
{
    const Ray ray{Vec3(0.2f, 0.2f, 5), Vec3(0, 0, -1)};
    const Vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    ASSERT_TRUE(ray.intersectTriangle(a, b, c, true));
    EXPECT_FLOAT_EQ(*ray.intersectTriangle(a, b, c, true), 5.0f);
    EXPECT_FALSE(ray.intersectTriangle(a, c, b, true)) << "seen from behind";
    EXPECT_TRUE(ray.intersectTriangle(a, c, b, false));
    const Ray outside{Vec3(0.8f, 0.8f, 5), Vec3(0, 0, -1)};
    EXPECT_FALSE(outside.intersectTriangle(a, b, c, false));
}

TEST(SceneBounds, RaySegmentAndBoxDistances)
{
    const Ray ray{Vec3(0, 0, 0), Vec3(1, 0, 0)};
    Vec3 onRay, onSegment;
    EXPECT_FLOAT_EQ(ray.distanceSqToSegment(Vec3(5, 2, -1), Vec3(5, 2, 1), &onRay, &onSegment),
                    4.0f);
    EXPECT_TRUE(onRay.isApprox(Vec3(5, 0, 0)));
    EXPECT_TRUE(onSegment.isApprox(Vec3(5, 2, 0)));
    // A segment behind the origin is measured to the origin.
    EXPECT_FLOAT_EQ(ray.distanceSqToSegment(Vec3(-3, 0, 0), Vec3(-2, 0, 0)), 4.0f);
    Box3 box;
    box.expandByPoint(Vec3(2, -1, -1));
    box.expandByPoint(Vec3(3, 1, 1));
    EXPECT_EQ(*ray.intersectBox(box), Vec3(2, 0, 0));
    const Ray away{Vec3(0, 0, 0), Vec3(-1, 0, 0)};
    EXPECT_FALSE(away.intersectBox(box));
}

TEST(SceneBounds, FrustumFromOrthographicMatrix)
{
    const Frustum f = Frustum::fromMatrix(makeOrthographic(-1, 1, 1, -1, 0.1f, 10));
    EXPECT_TRUE(f.containsPoint(Vec3(0, 0, -1)));
    EXPECT_FALSE(f.containsPoint(Vec3(0, 0, 1)));
    EXPECT_FALSE(f.containsPoint(Vec3(1.5f, 0, -1)));
    EXPECT_TRUE(f.intersectsSphere(Sphere{Vec3(1.4f, 0, -1), 0.5f}));
    EXPECT_FALSE(f.intersectsSphere(Sphere{Vec3(1.6f, 0, -1), 0.5f}));
    EXPECT_FALSE(f.intersectsSphere(Sphere{}));
    Box3 box;
    box.expandByPoint(Vec3(0.9f, 0.9f, -20));
    box.expandByPoint(Vec3(2, 2, -5));
    EXPECT_TRUE(f.intersectsBox(box));
    box.min.x() = 1.1f;
    EXPECT_FALSE(f.intersectsBox(box));
}

} // namespace
} // namespace scene
