// The ground under the lidar tools: reconstructed heights, planes, seating and ray casts.

#include "annotation_editor/utils/closest_point_finder.h"
#include "annotation_editor/utils/surface_resolver.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/ground/ground_surface.h"

#include "testing/task_runner.h"

#include <QFuture>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using annotation_editor::SurfaceResolver;
using kestrum::common::GroundSurface;
using kestrum::common::LidarFrameKey;
using kestrum::common::pointcloud::PointCloudCuboid;
using scene::Plane;
using scene::Quat;
using scene::Ray;
using scene::Vec3;

constexpr float kResolverNoHeight = std::numeric_limits<float>::quiet_NaN();

// Answers from a function of the ray and keeps every request.
class FakeClosestPointFinder final : public annotation_editor::ClosestPointFinder
{
public:
    struct Request
    {
        std::optional<LidarFrameKey> frameFilter;
        bool includeAllPoints;
        Ray ray;
        bool returnNearestWhenNoneWithin;
        float maxDistance;
    };

    QFuture<std::optional<Vec3>>
    getClosestPointWithMinZValue(const std::optional<LidarFrameKey> &frameFilter,
                                 bool includeAllPoints, const Ray &ray,
                                 bool returnNearestWhenNoneWithin, float maxDistance) override
    {
        requests.push_back(
            {frameFilter, includeAllPoints, ray, returnNearestWhenNoneWithin, maxDistance});
        return QtFuture::makeReadyFuture(answer ? answer(ray) : std::optional<Vec3>());
    }

    std::function<std::optional<Vec3>(const Ray &)> answer;
    std::vector<Request> requests;
};

// cols x rows cells of 1 m from the origin, heights from a function of the cell centre.
std::shared_ptr<const GroundSurface>
resolverGround(int cols, int rows, const std::function<float(double, double)> &height,
               double originX = 0.0, double originY = 0.0)
{
    auto heights = std::make_shared<GroundSurface::Heights>();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            heights->push_back(height(originX + c + 0.5, originY + r + 0.5));
    }
    return std::make_shared<const GroundSurface>(cols, rows, originX, originY, 1.0,
                                                 std::move(heights));
}

struct ResolverFixture
{
    std::shared_ptr<FakeClosestPointFinder> finder = std::make_shared<FakeClosestPointFinder>();
    std::shared_ptr<const GroundSurface> ground;
    SurfaceResolver resolver{finder, [this] { return ground; }};
};

Quat yawQuat(double radians)
{
    return Quat(Eigen::AngleAxisf(float(radians), Vec3::UnitZ()));
}

void expectNormal(const Plane &plane, const Vec3 &expected)
{
    EXPECT_NEAR((plane.normal - expected.normalized()).norm(), 0.0f, 1e-5f)
        << plane.normal.transpose();
}

PointCloudCuboid resolverCuboid(double x, double y, double dx, double dy)
{
    PointCloudCuboid::Fields fields;
    fields.trackingUid = QUuid::createUuid();
    fields.px = x;
    fields.py = y;
    fields.dx = dx;
    fields.dy = dy;
    fields.dz = 1.5;
    return PointCloudCuboid(fields);
}

TEST(SurfaceResolver, NoProviderOrEmptyGroundIsNoGround)
{
    const auto finder = std::make_shared<FakeClosestPointFinder>();
    const SurfaceResolver withoutProvider(finder);
    EXPECT_EQ(withoutProvider.reconstructedGroundHeightAt(0.5, 0.5), std::nullopt);

    ResolverFixture f;
    f.ground = resolverGround(0, 0, [](double, double) { return 1.0f; });
    EXPECT_EQ(f.resolver.reconstructedGroundHeightAt(0.5, 0.5), std::nullopt);
    EXPECT_EQ(f.resolver.raycastGround(Ray{{0.5f, 0.5f, 10.f}, {0, 0, -1}}), std::nullopt);
    // The provider is asked on every query.
    f.ground = resolverGround(1, 1, [](double, double) { return 2.0f; });
    EXPECT_EQ(f.resolver.reconstructedGroundHeightAt(0.5, 0.5), 2.0);
}

TEST(SurfaceResolver, ProjectsOntoTheGridWithoutAskingThePointCloud)
{
    ResolverFixture f;
    f.ground = resolverGround(4, 4, [](double, double) { return 1.5f; });
    const auto projected = testing_support::runTask(
        f.resolver.projectToGroundSurface(std::nullopt, {1.2f, 2.3f, 9.f}));
    ASSERT_TRUE(projected);
    EXPECT_EQ(*projected, Vec3(1.2f, 2.3f, 1.5f));
    EXPECT_TRUE(f.finder->requests.empty());
}

TEST(SurfaceResolver, ProjectsOffTheGridOntoTheLowestNearbyPoint)
{
    ResolverFixture f;
    f.ground = resolverGround(4, 4, [](double, double) { return 1.5f; });
    f.finder->answer = [](const Ray &) { return Vec3(20.5f, 20.5f, -0.25f); };
    const LidarFrameKey frame{QStringLiteral("frame-3"), 3};
    const auto projected =
        testing_support::runTask(f.resolver.projectToGroundSurface(frame, {20.f, 20.f, 4.f}));
    ASSERT_TRUE(projected);
    EXPECT_EQ(*projected, Vec3(20.f, 20.f, -0.25f));
    ASSERT_EQ(f.finder->requests.size(), 1u);
    EXPECT_EQ(f.finder->requests[0].frameFilter, frame);
    EXPECT_EQ(f.finder->requests[0].ray.origin, Vec3(20.f, 20.f, 104.f));
    EXPECT_EQ(f.finder->requests[0].ray.direction, Vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(f.finder->requests[0].maxDistance, 1.0f);
    // The ground is searched among the points the user sees, without a nearest-point fallback.
    EXPECT_FALSE(f.finder->requests[0].includeAllPoints);
    EXPECT_FALSE(f.finder->requests[0].returnNearestWhenNoneWithin);

    f.finder->answer = {};
    EXPECT_EQ(testing_support::runTask(
                  f.resolver.projectToGroundSurface(std::nullopt, {20.f, 20.f, 4.f})),
              std::nullopt);
}

TEST(SurfaceResolver, PlaneUnderCuboidPrefersTheReconstructedGround)
{
    ResolverFixture f;
    f.ground = resolverGround(20, 20, [](double, double) { return 0.5f; });
    const auto plane =
        testing_support::runTask(f.resolver.getPlaneUnderCuboid(resolverCuboid(10, 10, 4, 2)));
    ASSERT_TRUE(plane);
    expectNormal(*plane, {0, 0, 1});
    EXPECT_NEAR(plane->constant, -0.5f, 1e-6f);
    EXPECT_TRUE(f.finder->requests.empty());
}

TEST(SurfaceResolver, PlaneUnderCuboidSamplesTheLidarPointsAroundItsFootprint)
{
    ResolverFixture f;
    // Ground points on the tilted plane z = 0.1 x + 2 below each sample.
    f.finder->answer = [](const Ray &ray) {
        return Vec3(ray.origin.x(), ray.origin.y(), 0.1f * ray.origin.x() + 2.0f);
    };
    // 2 m along local x, 4 m along local y: samples at ±1 m (4 / 4) along x and ±1 m (2 / 2)
    // along y, each with radius 0.5 m.
    const auto plane =
        testing_support::runTask(f.resolver.getPlaneUnderCuboid(resolverCuboid(10, 20, 2, 4)));
    ASSERT_EQ(f.finder->requests.size(), 4u);
    const std::vector<Vec3> expectedOrigins{
        {11, 21, 100}, {11, 19, 100}, {9, 21, 100}, {9, 19, 100}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.finder->requests[i].ray.origin, expectedOrigins[i]) << i;
        EXPECT_FLOAT_EQ(f.finder->requests[i].maxDistance, 0.5f);
        EXPECT_EQ(f.finder->requests[i].frameFilter, std::nullopt);
    }
    ASSERT_TRUE(plane);
    expectNormal(*plane, {-0.1f, 0, 1});
    EXPECT_NEAR(plane->distanceToPoint({10, 20, 3}), 0.0f, 1e-5f);
}

TEST(SurfaceResolver, PlaneUnderCuboidNeedsThreeGroundPoints)
{
    ResolverFixture f;
    f.finder->answer = [](const Ray &ray) -> std::optional<Vec3> {
        if (ray.origin.x() > 10)
            return Vec3(ray.origin.x(), ray.origin.y(), 0.f);
        return std::nullopt;
    };
    EXPECT_EQ(
        testing_support::runTask(f.resolver.getPlaneUnderCuboid(resolverCuboid(10, 20, 4, 2))),
        std::nullopt);
    EXPECT_EQ(f.finder->requests.size(), 4u);
}

TEST(SurfaceResolver, FootprintPlaneFromNewellSlopeOrNothing)
{
    ResolverFixture f;
    const auto tilted = [](double x, double) { return float(0.5 * x); };
    struct Case
    {
        const char *name;
        std::shared_ptr<const GroundSurface> ground;
        Vec3 centre;
        double size;
        std::optional<Vec3> normal;
    };
    // Rows 2-3 and columns 2-3 without height: the corner (3, 3) of a footprint around (2, 2)
    // has none.
    const auto withHole = resolverGround(4, 4, [&](double x, double y) {
        return x > 2 && y > 2 ? kResolverNoHeight : tilted(x, y);
    });
    const Case cases[] = {
        {"four corners", resolverGround(4, 4, tilted), {2, 2, 0}, 4.0, Vec3(-0.5f, 0, 1)},
        {"three corners", withHole, {2, 2, 0}, 4.0, Vec3(-0.5f, 0, 1)},
        {"one corner: one-sided slope at the centre",
         resolverGround(3, 3, tilted),
         {0.5f, 0.5f, 0},
         8.0,
         Vec3(-0.5f, 0, 1)},
        {"flat slope",
         resolverGround(3, 3, [](double, double) { return 1.0f; }),
         {1.5f, 1.5f, 0},
         40.0,
         Vec3(0, 0, 1)},
        {"centre off the grid as well",
         resolverGround(3, 3, tilted),
         {10, 10, 0},
         4.0,
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.ground = c.ground;
        const auto plane = f.resolver.reconstructedGroundPlaneForFootprint(
            c.centre, Quat::Identity(), c.size, c.size);
        ASSERT_EQ(plane.has_value(), c.normal.has_value());
        if (plane) {
            expectNormal(*plane, *c.normal);
            EXPECT_GE(plane->normal.z(), 0.0f);
        }
    }
}

TEST(SurfaceResolver, SeatsBoxesOnThePlaneKeepingTheHeading)
{
    const Quat heading = yawQuat(0.5);
    for (const Plane &plane : {Plane{{0, 0, 1}, -1.f}, Plane{{0, 0, -1}, 1.f}}) {
        SCOPED_TRACE(plane.normal.z());
        const auto seated = SurfaceResolver::seatBoxOnPlane(heading, plane, 3.0, 4.0, 2.0);
        ASSERT_TRUE(seated);
        EXPECT_NEAR((seated->position - Vec3(3, 4, 2)).norm(), 0.0f, 1e-6f);
        EXPECT_NEAR(seated->rotation.angularDistance(heading), 0.0f, 1e-5f);
    }
}

TEST(SurfaceResolver, FlatNormalGivesNoSeat)
{
    for (const Vec3 &normal : {Vec3(1, 0, 0), Vec3(0, 1, 1e-7f), Vec3(0, 0, 0)}) {
        SCOPED_TRACE(normal.transpose());
        EXPECT_EQ(SurfaceResolver::seatBoxOnPlane(Quat::Identity(), Plane{normal, 1.f}, 0, 0, 2),
                  std::nullopt);
    }
    EXPECT_EQ(SurfaceResolver::seatBoxOnPlane(Quat::Identity(), Plane{{0, 0, 1}, 0.f},
                                              std::numeric_limits<double>::infinity(), 0, 2),
              std::nullopt);
}

TEST(SurfaceResolver, AlignedOrientationDropsPitchAndKeepsHeading)
{
    const Quat pitched = yawQuat(1.0) * Quat(Eigen::AngleAxisf(0.3f, Vec3::UnitY()));
    const Quat aligned =
        SurfaceResolver::orientationAlignedToNormalPreservingYaw({0, 0, 1}, pitched);
    EXPECT_NEAR(aligned.angularDistance(yawQuat(1.0)), 0.0f, 1e-5f);

    const Vec3 normal = Vec3(0.2f, 0, 1).normalized();
    const Quat tilted = SurfaceResolver::orientationAlignedToNormalPreservingYaw(normal, pitched);
    EXPECT_NEAR(((tilted * Vec3::UnitZ()) - normal).norm(), 0.0f, 1e-5f);
}

TEST(SurfaceResolver, RaysAgainstTheHeightfield)
{
    // 40 x 40 cells of flat ground at 0 from (-20, -20); cells with 3 <= x <= 5 are a hole.
    const auto ground = resolverGround(
        40, 40, [](double x, double) { return x > 3 && x < 5 ? kResolverNoHeight : 0.0f; }, -20,
        -20);
    const Vec3 slanted = Vec3(1, 0, -1).normalized();
    struct Case
    {
        const char *name;
        Ray ray;
        std::optional<Vec3> hit;
    };
    const Case cases[] = {
        {"straight down from above", {{0.5f, 0.5f, 10}, {0, 0, -1}}, Vec3(0.5f, 0.5f, 0)},
        {"straight down from below the ground", {{0.5f, 0.5f, -1}, {0, 0, -1}}, std::nullopt},
        {"straight up", {{0.5f, 0.5f, 10}, {0, 0, 1}}, std::nullopt},
        {"straight down into the hole", {{4, 0.5f, 10}, {0, 0, -1}}, std::nullopt},
        {"slanted, marching over the hole", {{0, 0, 10}, slanted}, Vec3(10, 0, 0)},
        {"slanted, starting below the ground",
         {{-10, 0, -1}, Vec3(1, 0, 0.05f).normalized()},
         std::nullopt},
        {"never entering the grid", {{100, 100, 10}, slanted}, std::nullopt},
        {"level above the ground", {{-10, 0, 1}, {1, 0, 0}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = annotation_editor::raycastGroundHeightfield(c.ray, *ground);
        ASSERT_EQ(hit.has_value(), c.hit.has_value());
        if (hit) {
            EXPECT_NEAR((*hit - *c.hit).norm(), 0.0f, 1e-4f) << hit->transpose();
        }
    }
}

// Rays that start far above the highest cell skip the samples up there; they must end exactly
// where a march that looks up every sample ends. The reference surface is the same ground with
// one tall cell in a corner no ray passes, so nothing can be skipped over it.
TEST(SurfaceResolver, RaysFromHighAboveHitWhereAFullMarchHits)
{
    const auto rolling = [](double x, double y) -> float {
        // A hole at 8 < x < 11, low rolling ground elsewhere.
        if (x > 8 && x < 11)
            return kResolverNoHeight;
        return float(0.3 * std::sin(x / 3) + 0.2 * std::cos(y / 4));
    };
    const auto ground = resolverGround(60, 60, rolling);
    const auto reference = resolverGround(
        60, 60, [&](double x, double y) { return x < 1 && y < 1 ? 1000.0f : rolling(x, y); });
    ASSERT_EQ(reference->highestHeight(), 1000.0);
    struct Case
    {
        const char *name;
        Ray ray;
    };
    const Case cases[] = {
        {"long shallow descent", {{5, 30, 20}, Vec3(50, 3, -20).normalized()}},
        {"descent ending over the hole", {{2, 30, 3}, Vec3(8, 0.5f, -3).normalized()}},
        {"descent ending just past the hole", {{2, 30, 3}, Vec3(9.5f, 0.2f, -3).normalized()}},
        {"steep descent", {{40, 40, 50}, Vec3(1, 1, -30).normalized()}},
        {"grazing the highest cell", {{20, 5, 0.6f}, Vec3(30, 40, -0.7f).normalized()}},
        {"rising away", {{20, 20, 5}, Vec3(1, 1, 0.2f).normalized()}},
        {"entering the grid from outside", {{-30, 30, 10}, Vec3(60, 1, -10).normalized()}},
        {"from below the ground", {{20, 20, -3}, Vec3(1, 0, 0.01f).normalized()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = annotation_editor::raycastGroundHeightfield(c.ray, *ground);
        const auto full = annotation_editor::raycastGroundHeightfield(c.ray, *reference);
        ASSERT_EQ(hit.has_value(), full.has_value());
        if (hit) {
            EXPECT_EQ(*hit, *full);
        }
    }
}

} // namespace
