#pragma once

#include "kestrum_common/camera/camera_unprojection.h"
#include "kestrum_common/camera/pinhole_camera.h"

#include <QPointF>
#include <QUuid>

#include <Eigen/Core>
#include <Eigen/Geometry>

#include <map>
#include <vector>

namespace kestrum::common {

// A camera image's intrinsics with its pose (camera frame to world).
struct CameraImagePose
{
    CameraImageIntrinsics intrinsics;
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    Eigen::Quaterniond heading = Eigen::Quaterniond::Identity();
};

struct ProjectedVertex
{
    QUuid uid;
    QPointF position;
};

// A 2D vertex graph in image pixels: vertices in creation order and, for every vertex, the uids
// it connects to (possibly none).
struct ProjectedPolyline
{
    std::vector<ProjectedVertex> vertices;
    std::map<QUuid, std::vector<QUuid>> adjacency;
};

// Projects a 3D polyline (points joined by connection index pairs) into the pixels of one image,
// keeping only what the camera sees: exact clipping to the view for pinhole images, 20 samples per
// segment filtered point by point for double-sphere images. Out-of-range indices are skipped.
[[nodiscard]] ProjectedPolyline
projectPolylineToViewportClipped(const PinholeCamera &camera, const CameraImagePose &image,
                                 const std::vector<Eigen::Vector3d> &points,
                                 const std::vector<int> &connections);

} // namespace kestrum::common
