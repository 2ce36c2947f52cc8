#pragma once

#include <Eigen/Core>

#include <optional>

namespace kestrum::common {
class Polyline2d;
class PinholeCamera;
struct LidarCameraImage;
namespace pointcloud {
class PointCloudCuboid;
class PointCloudPolyline;
} // namespace pointcloud
} // namespace kestrum::common

namespace halvane::sequences {

class CameraCalibration;
struct CameraCalibrationState;

// Outlines of 3D annotations on a camera image, in image pixels.

// An image's pixel size.
struct ProjectionImageSize
{
    double width = 0;
    double height = 0;
};

// Strengths at or below this leave the pinhole projection as it is.
inline constexpr double kEquidistantCompressionThreshold = 0.001;
// Polylines are cropped to this distance around the camera before projection, in metres.
inline constexpr double kPolylineProjectionCropRadius = 200.0;

// Moves a pinhole pixel towards the equidistant projection: 0 leaves it, 1 is the equidistant
// model. Pixels within 0.0001 of the principal point stay.
[[nodiscard]] Eigen::Vector2d applyEquidistantCompression(const Eigen::Vector2d &pixel, double cx,
                                                          double cy, double fx, double fy,
                                                          double strength);

// The pinhole camera of the image with the calibration applied: position plus the translation,
// heading times the rotation (both normalised).
[[nodiscard]] kestrum::common::PinholeCamera
calibratedPinholeCamera(const kestrum::common::LidarCameraImage &image,
                        const CameraCalibration &calibration, ProjectionImageSize size);

// The pixel of a world point, or none when its projected depth is outside -1..1. Compression
// applies above the threshold.
[[nodiscard]] std::optional<Eigen::Vector2d>
pointProjectionCoords(const kestrum::common::PinholeCamera &camera,
                      const kestrum::common::LidarCameraImage &image, ProjectionImageSize size,
                      const Eigen::Vector3d &point, double compressionStrength);

// The cuboid's eight corners and the edges between corners that both project, as a complex
// 2D graph; none (with a printed notice) when no edge is left. The image's saved calibration
// in the state is applied.
[[nodiscard]] std::optional<kestrum::common::Polyline2d>
projectCuboidToCamera(const CameraCalibrationState &calibration, ProjectionImageSize size,
                      const kestrum::common::LidarCameraImage &image,
                      const kestrum::common::pointcloud::PointCloudCuboid &cuboid,
                      double equidistantCompressionStrength = 0);

// The polyline cropped to 200 m around the calibrated camera and clipped to its view (pinhole
// or double sphere by the image's model); none when nothing is left. Never compressed.
[[nodiscard]] std::optional<kestrum::common::Polyline2d>
projectPolylineToCamera(const CameraCalibrationState &calibration, ProjectionImageSize size,
                        const kestrum::common::LidarCameraImage &image,
                        const kestrum::common::pointcloud::PointCloudPolyline &polyline);

} // namespace halvane::sequences
