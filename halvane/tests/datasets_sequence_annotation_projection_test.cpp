// Outlines of 3D cuboids and polylines on a camera image: the goldens of the projection, the
// depth cut, the 200 m crop and the equidistant compression.

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/view/popups/camera_annotation_projection.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/polygon/polyline2d.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"
#include "platform/console/console_print.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace halvane::sequences;
using kestrum::common::LidarCameraImage;
using kestrum::common::pointcloud::PointCloudCuboid;

namespace {

constexpr ProjectionImageSize kProjectionImage{1000, 800};

// A pinhole camera at the origin whose optical axis is the world's +z (identity heading):
// a world point (x, y, z) lands on (500 x / z + 500, 500 y / z + 400).
LidarCameraImage projectionCamera()
{
    LidarCameraImage image;
    image.fx = 500;
    image.fy = 500;
    image.cx = 500;
    image.cy = 400;
    image.imageUrl = QStringLiteral("https://storage.example/cam.jpg");
    return image;
}

Eigen::Vector2d pinholePixel(const Eigen::Vector3d &point)
{
    return {500 * point.x() / point.z() + 500, 500 * point.y() / point.z() + 400};
}

// An axis-aligned cuboid: length along x, width along y, height along z (the camera's depth).
PointCloudCuboid projectionCuboid(const Eigen::Vector3d &centre, double size, double depth)
{
    PointCloudCuboid::Fields fields;
    fields.px = centre.x();
    fields.py = centre.y();
    fields.pz = centre.z();
    fields.dx = size;
    fields.dy = size;
    fields.dz = depth;
    return PointCloudCuboid(fields);
}

std::vector<Eigen::Vector2d> outlinePixels(const kestrum::common::Polyline2d &outline)
{
    std::vector<Eigen::Vector2d> pixels;
    for (const auto &vertex : outline.vertices())
        pixels.emplace_back(vertex.position.x, vertex.position.y);
    return pixels;
}

bool containsPixel(const std::vector<Eigen::Vector2d> &pixels, const Eigen::Vector2d &expected)
{
    return std::any_of(pixels.begin(), pixels.end(), [&](const Eigen::Vector2d &pixel) {
        return (pixel - expected).norm() < 1e-2;
    });
}

TEST(CuboidProjection, ACuboidInFrontGivesEightCornersAndTwelveEdgesAtThePinholePixels)
{
    const auto outline =
        projectCuboidToCamera(CameraCalibrationState{}, kProjectionImage, projectionCamera(),
                              projectionCuboid({1, -1, 10}, 2, 2));
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->type(), kestrum::common::Polyline2dType::complex);
    const auto pixels = outlinePixels(*outline);
    ASSERT_EQ(pixels.size(), 8u);
    EXPECT_EQ(outline->sidesList().size(), 12u);
    for (const double x : {0.0, 2.0})
        for (const double y : {-2.0, 0.0})
            for (const double z : {9.0, 11.0})
                EXPECT_TRUE(containsPixel(pixels, pinholePixel({x, y, z})))
                    << x << " " << y << " " << z;
    // The first vertex is the front-left-bottom corner.
    EXPECT_LT((pixels[0] - pinholePixel({2, 0, 9})).norm(), 1e-2);
}

TEST(CuboidProjection, CornersBehindTheCameraAreDroppedWithTheirEdges)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&printed](const QString &line) { printed << line; });
    // The top face (z = 1.2) is in front, the bottom face (z = -0.8) behind.
    const auto partly =
        projectCuboidToCamera(CameraCalibrationState{}, kProjectionImage, projectionCamera(),
                              projectionCuboid({0, 0, 0.2}, 2, 2));
    ASSERT_TRUE(partly.has_value());
    const auto pixels = outlinePixels(*partly);
    EXPECT_EQ(pixels.size(), 4u);
    EXPECT_EQ(partly->sidesList().size(), 4u);
    EXPECT_TRUE(containsPixel(pixels, pinholePixel({1, 1, 1.2})));

    const auto behind =
        projectCuboidToCamera(CameraCalibrationState{}, kProjectionImage, projectionCamera(),
                              projectionCuboid({0, 0, -10}, 2, 2));
    platform::setDebugPrintSink(previous);
    EXPECT_FALSE(behind.has_value());
    EXPECT_TRUE(printed.contains(QStringLiteral("No cuboid projection edges to draw")));
}

TEST(CuboidProjection, CompressionZeroAndAtMostAThousandthKeepThePinholeOutline)
{
    const auto cuboid = projectionCuboid({3, 2, 6}, 2, 2);
    const auto pinhole = outlinePixels(*projectCuboidToCamera(
        CameraCalibrationState{}, kProjectionImage, projectionCamera(), cuboid, 0));
    for (const double strength : {0.0005, 0.001}) {
        SCOPED_TRACE(strength);
        const auto weak = outlinePixels(*projectCuboidToCamera(
            CameraCalibrationState{}, kProjectionImage, projectionCamera(), cuboid, strength));
        ASSERT_EQ(weak.size(), pinhole.size());
        for (std::size_t i = 0; i < weak.size(); ++i)
            EXPECT_LT((weak[i] - pinhole[i]).norm(), 1e-9);
    }

    const auto full = outlinePixels(*projectCuboidToCamera(
        CameraCalibrationState{}, kProjectionImage, projectionCamera(), cuboid, 1));
    ASSERT_EQ(full.size(), pinhole.size());
    // Strength 1 is the equidistant model: the radius r of the pinhole becomes atan(r).
    for (std::size_t i = 0; i < full.size(); ++i) {
        const Eigen::Vector2d normalised((pinhole[i].x() - 500) / 500,
                                         (pinhole[i].y() - 400) / 500);
        const double r = normalised.norm();
        const Eigen::Vector2d expected =
            Eigen::Vector2d(500, 400) + 500 * normalised * (std::atan(r) / r);
        EXPECT_LT((full[i] - expected).norm(), 1e-6);
    }
}

TEST(EquidistantCompression, LeavesThePrincipalPointAndScalesByTheStrength)
{
    const Eigen::Vector2d centre(500.00001, 400);
    EXPECT_EQ(applyEquidistantCompression(centre, 500, 400, 500, 500, 1), centre);
    const Eigen::Vector2d pixel(1000, 400); // r = 1
    const double equidistantX = 500 + 500 * std::atan(1.0);
    EXPECT_NEAR(applyEquidistantCompression(pixel, 500, 400, 500, 500, 1).x(), equidistantX, 1e-9);
    EXPECT_NEAR(applyEquidistantCompression(pixel, 500, 400, 500, 500, 0.5).x(),
                (1000 + equidistantX) / 2, 1e-9);
    EXPECT_EQ(applyEquidistantCompression(pixel, 500, 400, 500, 500, 0), pixel);
}

kestrum::common::pointcloud::PointCloudPolyline
projectionPolyline(const std::vector<Eigen::Vector3d> &points)
{
    using kestrum::common::pointcloud::PointCloudPolyline;
    PointCloudPolyline::Fields fields;
    fields.trackingUid = QUuid::createUuid();
    for (std::size_t i = 0; i < points.size(); ++i) {
        fields.points->emplace_back(static_cast<std::int64_t>(i), points[i].x(), points[i].y(),
                                    points[i].z());
        if (i > 0) {
            fields.connections->push_back(static_cast<std::int64_t>(i - 1));
            fields.connections->push_back(static_cast<std::int64_t>(i));
        }
    }
    return PointCloudPolyline(fields);
}

TEST(PolylineProjection, APolylineBeyond200MetresIsCroppedAway)
{
    const auto near =
        projectPolylineToCamera(CameraCalibrationState{}, kProjectionImage, projectionCamera(),
                                projectionPolyline({{0, 0, 10}, {1, 0, 20}}));
    ASSERT_TRUE(near.has_value());
    const auto nearPixels = outlinePixels(*near);
    EXPECT_TRUE(containsPixel(nearPixels, pinholePixel({0, 0, 10})));
    EXPECT_TRUE(containsPixel(nearPixels, pinholePixel({1, 0, 20})));

    EXPECT_FALSE(projectPolylineToCamera(CameraCalibrationState{}, kProjectionImage,
                                         projectionCamera(),
                                         projectionPolyline({{0, 0, 250}, {1, 0, 300}}))
                     .has_value());

    const auto crossing =
        projectPolylineToCamera(CameraCalibrationState{}, kProjectionImage, projectionCamera(),
                                projectionPolyline({{2, 0, 100}, {2, 0, 400}}));
    ASSERT_TRUE(crossing.has_value());
    // The far end is replaced by the point where the line leaves the 200 m sphere.
    const auto pixels = outlinePixels(*crossing);
    EXPECT_TRUE(containsPixel(pixels, pinholePixel({2, 0, 100})));
    EXPECT_TRUE(containsPixel(pixels, pinholePixel({2, 0, std::sqrt(200.0 * 200.0 - 4)})));
    EXPECT_FALSE(containsPixel(pixels, pinholePixel({2, 0, 400})));
}

} // namespace

#include "halvane/datasets/sequences/view/popups/annotation_editing_frame_content.h"

namespace {

TEST(AnnotationEditingPopup, MatchesByUidOrObjectElseTheFirstOfTheKind)
{
    const QUuid object = QUuid::createUuid();
    const EditableAnnotationRef firstBox{QUuid::createUuid(), QStringLiteral("box"),
                                         QUuid::createUuid()};
    const EditableAnnotationRef polygon{QUuid::createUuid(), QStringLiteral("polygon"),
                                        std::nullopt};
    const EditableAnnotationRef sameObject{QUuid::createUuid(), QStringLiteral("box"), object};
    const EditableAnnotationRef wanted{QUuid::createUuid(), QStringLiteral("box"), object};

    const auto exact = matchAnnotationToEdit(wanted, {firstBox, polygon, sameObject});
    EXPECT_EQ(exact.annotation, sameObject);
    EXPECT_TRUE(exact.exact);

    const EditableAnnotationRef kindOnly{QUuid::createUuid(), QStringLiteral("box"), std::nullopt};
    const auto byKind = matchAnnotationToEdit(kindOnly, {polygon, firstBox, sameObject});
    EXPECT_EQ(byKind.annotation, firstBox);
    EXPECT_FALSE(byKind.exact);

    const EditableAnnotationRef mask{QUuid::createUuid(), QStringLiteral("objectMask"),
                                     std::nullopt};
    EXPECT_FALSE(matchAnnotationToEdit(mask, {polygon, firstBox}).annotation.has_value());
    EXPECT_FALSE(matchAnnotationToEdit(std::nullopt, {polygon}).annotation.has_value());
}

TEST(AnnotationEditingPopup, ComingBackToTheFirstFrameKeepsTheEntranceAnimationOff)
{
    AnnotationPopupFrameTracker tracker;
    const kestrum::common::LidarFrameKey first{QStringLiteral("a"), 0};
    tracker.onFrameShown(first);
    tracker.onFrameShown(first);
    EXPECT_FALSE(tracker.navigatedAwayFromInitialFrame());
    tracker.onFrameShown({QStringLiteral("b"), 1});
    tracker.onFrameShown(first);
    EXPECT_TRUE(tracker.navigatedAwayFromInitialFrame());
    EXPECT_EQ(tracker.initialFrame(), first);
    EXPECT_EQ(editingPopupCameraNotFoundText(4, 7, QStringLiteral("front")),
              QStringLiteral("Camera image info not found.\n\tFrame index in timeline: 4.\n\tFrame "
                             "index in sequence: 7.\n\tSensor id: front"));
}

} // namespace
