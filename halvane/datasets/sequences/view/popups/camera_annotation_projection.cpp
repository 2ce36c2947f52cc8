#include "halvane/datasets/sequences/view/popups/camera_annotation_projection.h"

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"

#include "kestrum_common/camera/pinhole_camera.h"
#include "kestrum_common/camera/polyline_projection.h"
#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/polygon/polyline2d.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"
#include "kestrum_common/polyline/point_cloud_polyline_graph_helpers.h"
#include "platform/console/console_print.h"

#include <Eigen/Geometry>

#include <array>
#include <cmath>
#include <map>

namespace halvane::sequences {

using kestrum::common::Point2d;
using kestrum::common::Polyline2d;
using kestrum::common::Polyline2dEdge;
using kestrum::common::Polyline2dVertex;

namespace {

// Corner order: front/back, left/right, bottom/top as the outline lists them.
constexpr std::array<std::array<bool, 3>, 8> kCuboidCornerSides = {{
    {true, true, false},   // front-left-bottom
    {true, true, true},    // front-left-top
    {true, false, false},  // front-right-bottom
    {true, false, true},   // front-right-top
    {false, true, false},  // back-left-bottom
    {false, true, true},   // back-left-top
    {false, false, false}, // back-right-bottom
    {false, false, true},  // back-right-top
}};

// Bottom loop, top loop, then the four verticals (indices into the corner order).
constexpr std::array<std::array<int, 2>, 12> kCuboidOutlineEdges = {{
    {0, 2},
    {2, 6},
    {6, 4},
    {4, 0}, // bottom
    {1, 3},
    {3, 7},
    {7, 5},
    {5, 1}, // top
    {0, 1},
    {2, 3},
    {4, 5},
    {6, 7}, // verticals
}};

Eigen::Quaterniond calibrationRotation(const CameraCalibration &calibration)
{
    const Eigen::Vector4d &xyzw = calibration.rotation();
    return Eigen::Quaterniond(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
}

Eigen::Vector3d calibratedCameraPosition(const kestrum::common::LidarCameraImage &image,
                                         const CameraCalibration &calibration)
{
    return image.position + calibration.translation();
}

} // namespace

Eigen::Vector2d applyEquidistantCompression(const Eigen::Vector2d &pixel, double cx, double cy,
                                            double fx, double fy, double strength)
{
    const double nx = (pixel.x() - cx) / fx;
    const double ny = (pixel.y() - cy) / fy;
    const double r = std::sqrt(nx * nx + ny * ny);
    if (r < 0.0001)
        return pixel;
    const double k = (std::atan(r) / r - 1) * strength + 1;
    return {fx * nx * k + cx, fy * ny * k + cy};
}

kestrum::common::PinholeCamera
calibratedPinholeCamera(const kestrum::common::LidarCameraImage &image,
                        const CameraCalibration &calibration, ProjectionImageSize size)
{
    kestrum::common::PinholeCamera camera(size.width, size.height, image.cx, image.cy, image.fx,
                                          image.fy);
    const Eigen::Quaterniond rotation =
        image.heading.normalized() * calibrationRotation(calibration).normalized();
    camera.setExtrinsicParameters(calibratedCameraPosition(image, calibration).cast<float>(),
                                  rotation.cast<float>());
    camera.updateMatrixWorld();
    camera.setIntrinsicParameters();
    return camera;
}

std::optional<Eigen::Vector2d> pointProjectionCoords(const kestrum::common::PinholeCamera &camera,
                                                     const kestrum::common::LidarCameraImage &image,
                                                     ProjectionImageSize size,
                                                     const Eigen::Vector3d &point,
                                                     double compressionStrength)
{
    const Eigen::Matrix4d toClip =
        (camera.getEntireViewportProjectionMatrix() * camera.matrixWorldInverse()).cast<double>();
    const Eigen::Vector4d clip = toClip * point.homogeneous();
    if (clip.w() == 0)
        return std::nullopt;
    const Eigen::Vector3d ndc = clip.head<3>() / clip.w();
    if (!(ndc.z() >= -1 && ndc.z() <= 1))
        return std::nullopt;
    Eigen::Vector2d pixel((ndc.x() * 0.5 + 0.5) * size.width, (ndc.y() * -0.5 + 0.5) * size.height);
    if (compressionStrength > kEquidistantCompressionThreshold)
        pixel = applyEquidistantCompression(pixel, image.cx, image.cy, image.fx, image.fy,
                                            compressionStrength);
    return pixel;
}

std::optional<Polyline2d>
projectCuboidToCamera(const CameraCalibrationState &calibration, ProjectionImageSize size,
                      const kestrum::common::LidarCameraImage &image,
                      const kestrum::common::pointcloud::PointCloudCuboid &cuboid,
                      double equidistantCompressionStrength)
{
    const auto camera = calibratedPinholeCamera(
        image, calibration.existingCalibrationDataForCamera(image.sensorId), size);
    std::array<std::optional<Polyline2dVertex>, 8> corners;
    std::vector<Polyline2dVertex> vertices;
    for (std::size_t i = 0; i < kCuboidCornerSides.size(); ++i) {
        const auto &[forward, left, top] = kCuboidCornerSides[i];
        const Eigen::Vector3d corner = cuboid.getPoint(forward, left, top).cast<double>();
        if (const auto pixel = pointProjectionCoords(camera, image, size, corner,
                                                     equidistantCompressionStrength)) {
            corners[i] = Polyline2dVertex(Point2d{pixel->x(), pixel->y()});
            vertices.push_back(*corners[i]);
        }
    }
    std::vector<Polyline2dEdge> edges;
    for (const auto &[from, to] : kCuboidOutlineEdges) {
        if (corners[from] && corners[to])
            edges.push_back(Polyline2dEdge{*corners[from], *corners[to], {}, std::nullopt});
    }
    if (edges.empty()) {
        platform::debugPrint(QStringLiteral("No cuboid projection edges to draw"));
        return std::nullopt;
    }
    return Polyline2d(edges, kestrum::common::Polyline2dType::complex, std::move(vertices));
}

std::optional<Polyline2d>
projectPolylineToCamera(const CameraCalibrationState &calibration, ProjectionImageSize size,
                        const kestrum::common::LidarCameraImage &image,
                        const kestrum::common::pointcloud::PointCloudPolyline &polyline)
{
    const CameraCalibration saved = calibration.existingCalibrationDataForCamera(image.sensorId);
    const auto cropped = kestrum::common::pointcloud::map_to_cuboid::distanceCrop(
        polyline, calibratedCameraPosition(image, saved), kPolylineProjectionCropRadius);
    if (cropped.points().empty())
        return std::nullopt;
    const auto camera = calibratedPinholeCamera(image, saved, size);

    std::vector<Eigen::Vector3d> points;
    points.reserve(cropped.points().size());
    for (const auto &point : cropped.points())
        points.emplace_back(point.x(), point.y(), point.z());
    std::vector<int> connections;
    connections.reserve(cropped.connections().size());
    for (const std::int64_t index : cropped.connections())
        connections.push_back(static_cast<int>(index));

    kestrum::common::CameraImagePose pose;
    pose.intrinsics.model = image.model;
    pose.intrinsics.fx = image.fx;
    pose.intrinsics.fy = image.fy;
    pose.intrinsics.cx = image.cx;
    pose.intrinsics.cy = image.cy;
    pose.intrinsics.xi = image.xi;
    pose.intrinsics.alpha = image.alpha;
    pose.position = calibratedCameraPosition(image, saved);
    pose.heading = image.heading.normalized() * calibrationRotation(saved).normalized();
    const auto projected =
        kestrum::common::projectPolylineToViewportClipped(camera, pose, points, connections);
    if (projected.vertices.empty())
        return std::nullopt;

    std::vector<Polyline2dVertex> vertices;
    std::map<QUuid, Polyline2dVertex> byUid;
    for (const auto &vertex : projected.vertices) {
        Polyline2dVertex made(Point2d{vertex.position.x(), vertex.position.y()}, vertex.uid);
        byUid.emplace(vertex.uid, made);
        vertices.push_back(made);
    }
    std::vector<Polyline2dEdge> edges;
    for (const auto &[from, targets] : projected.adjacency) {
        for (const QUuid &to : targets) {
            const auto a = byUid.find(from);
            const auto b = byUid.find(to);
            if (a != byUid.end() && b != byUid.end())
                edges.push_back(Polyline2dEdge{a->second, b->second, {}, std::nullopt});
        }
    }
    return Polyline2d(edges, kestrum::common::Polyline2dType::complex, std::move(vertices));
}

} // namespace halvane::sequences
