#include "kestrum_common/camera/polyline_projection.h"

#include <gtest/gtest.h>

namespace kestrum::common {
namespace {

// A camera at the origin looking along +Z (optical frame = world frame), image 1000 x 500.
PinholeCamera makeCamera()
{
    PinholeCamera camera(1000, 500, 500, 250, 500, 500);
    camera.updateMatrixWorld();
    return camera;
}

const CameraImagePose kPinholeImage{};

QPointF positionOf(const ProjectedPolyline &p, const QUuid &uid)
{
    for (const auto &v : p.vertices) {
        if (v.uid == uid) {
            return v.position;
        }
    }
    return {NAN, NAN};
}

TEST(CameraPolylineProjection, EmptyAndOutOfRangeConnections)
{
    const auto camera = makeCamera();
    const std::vector<Eigen::Vector3d> points{{0, 0, 10}, {1, 0, 10}};
    EXPECT_TRUE(
        projectPolylineToViewportClipped(camera, kPinholeImage, points, {}).vertices.empty());
    EXPECT_TRUE(projectPolylineToViewportClipped(camera, kPinholeImage, points, {0, 2, -1, 1, 0})
                    .vertices.empty());
}

TEST(CameraPolylineProjection, PinholeSharedVerticesAndBothDirections)
{
    const auto camera = makeCamera();
    const std::vector<Eigen::Vector3d> points{{0, 0, 10}, {2, 0, 10}, {2, 1, 10}};
    const auto result =
        projectPolylineToViewportClipped(camera, kPinholeImage, points, {0, 1, 1, 2, 1, 0});
    ASSERT_EQ(result.vertices.size(), 3u);
    EXPECT_NEAR(result.vertices[0].position.x(), 500, 1e-3);
    EXPECT_NEAR(result.vertices[1].position.x(), 600, 1e-3);
    EXPECT_NEAR(result.vertices[2].position.y(), 300, 1e-3);
    const QUuid v0 = result.vertices[0].uid;
    const QUuid v1 = result.vertices[1].uid;
    EXPECT_EQ(result.adjacency.at(v0), std::vector<QUuid>{v1});
    EXPECT_EQ(result.adjacency.at(v1).size(), 2u); // -> v2 and -> v0
    EXPECT_TRUE(result.adjacency.at(result.vertices[2].uid).empty());
}

TEST(CameraPolylineProjection, PinholeClipsBehindFarAndBorder)
{
    const auto camera = makeCamera();
    // Wholly behind, wholly beyond the far plane, and one projecting to a single pixel.
    const std::vector<Eigen::Vector3d> points{{0, 0, -5},   {1, 0, -6}, {0, 0, 2100},
                                              {1, 0, 2200}, {0, 0, 10}, {0, 0, 20}};
    const auto dropped =
        projectPolylineToViewportClipped(camera, kPinholeImage, points, {0, 1, 2, 3});
    EXPECT_TRUE(dropped.vertices.empty());
    const auto single = projectPolylineToViewportClipped(camera, kPinholeImage, points, {4, 5});
    ASSERT_EQ(single.vertices.size(), 1u);
    EXPECT_TRUE(single.adjacency.begin()->second.empty());

    // Leaves the image on the right: cut at the border u = 1000.
    const std::vector<Eigen::Vector3d> across{{0, 0, 10}, {40, 0, 10}};
    const auto cut = projectPolylineToViewportClipped(camera, kPinholeImage, across, {0, 1});
    ASSERT_EQ(cut.vertices.size(), 2u);
    EXPECT_NEAR(cut.vertices[1].position.x(), 1000, 1e-2);
    // One end behind the camera: cut at the near plane or border, whichever comes first.
    const std::vector<Eigen::Vector3d> behind{{0.1, 0, 10}, {0.1, 0, -10}};
    const auto near = projectPolylineToViewportClipped(camera, kPinholeImage, behind, {0, 1});
    ASSERT_EQ(near.vertices.size(), 2u);
    EXPECT_NEAR(near.vertices[1].position.x(), 1000, 1e-2);
}

TEST(CameraPolylineProjection, DoubleSphereChains)
{
    const auto camera = makeCamera();
    CameraImagePose image;
    image.intrinsics = {CameraModel::doubleSphere, 300, 300, 500, 250};
    // Half inside: the chain stops at the last accepted sample.
    const std::vector<Eigen::Vector3d> half{{0, 0, 5}, {40, 0, 5}};
    const auto r1 = projectPolylineToViewportClipped(camera, image, half, {0, 1});
    ASSERT_FALSE(r1.vertices.empty());
    EXPECT_LT(r1.vertices.size(), 21u);
    for (const auto &v : r1.vertices) {
        EXPECT_LT(v.position.x(), 1000);
    }
    // Wholly inside: 21 samples, 20 edges in one chain.
    const auto r2 =
        projectPolylineToViewportClipped(camera, image, {{-1, 0, 2}, {1, 0, 2}}, {0, 1});
    EXPECT_EQ(r2.vertices.size(), 21u);
    std::size_t edgesCount = 0;
    for (const auto &[uid, list] : r2.adjacency) {
        edgesCount += list.size();
    }
    EXPECT_EQ(edgesCount, 20u);
    // The image's own pose is used, not the camera's: moved behind the points, nothing is seen.
    CameraImagePose behind = image;
    behind.position = {0, 0, 10};
    EXPECT_TRUE(projectPolylineToViewportClipped(camera, behind, {{-1, 0, 2}, {1, 0, 2}}, {0, 1})
                    .vertices.empty());
    EXPECT_FALSE(positionOf(r2, r2.vertices.front().uid).isNull());
}

} // namespace
} // namespace kestrum::common
