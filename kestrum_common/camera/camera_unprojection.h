#pragma once

#include "kestrum_common/camera/camera_model.h"

#include <Eigen/Core>

#include <optional>

namespace kestrum::common {

// The intrinsics of one camera image that unprojection reads.
struct CameraImageIntrinsics
{
    CameraModel model = CameraModel::pinhole;
    double fx = 1.0;
    double fy = 1.0;
    double cx = 0.0;
    double cy = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double k3 = 0.0;
    double k4 = 0.0;
    double p1 = 0.0;
    double p2 = 0.0;
    double xi = 0.0;
    double alpha = 0.0;
};

// Viewing ray of pixel (u, v) in the optical frame (+X right, +Y down, +Z forward), by the
// image's camera model; nothing when the pixel has no valid ray.
[[nodiscard]] std::optional<Eigen::Vector3d>
unprojectPixelToCameraSpace(const CameraImageIntrinsics &image, double u, double v);

// Inverse of the radial-tangential distortion by exactly 8 fixed-point steps; always (x, y, 1).
[[nodiscard]] Eigen::Vector3d unprojectPixelPinhole(double cx, double cy, double fx, double fy,
                                                    double k1, double k2, double k3, double k4,
                                                    double p1, double p2, double u, double v);

// Double-sphere model; a unit ray, or nothing for pixels outside the model's valid region
// or whose ray points sideways or backwards (z <= 0.01).
[[nodiscard]] std::optional<Eigen::Vector3d> unprojectPixelDoubleSphere(double alpha, double cx,
                                                                        double cy, double fx,
                                                                        double fy, double u,
                                                                        double v, double xi);

} // namespace kestrum::common
