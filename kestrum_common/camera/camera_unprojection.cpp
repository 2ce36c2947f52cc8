#include "kestrum_common/camera/camera_unprojection.h"

#include <cmath>

namespace kestrum::common {

std::optional<Eigen::Vector3d> unprojectPixelToCameraSpace(const CameraImageIntrinsics &image,
                                                           double u, double v)
{
    if (image.model == CameraModel::doubleSphere) {
        return unprojectPixelDoubleSphere(image.alpha, image.cx, image.cy, image.fx, image.fy, u, v,
                                          image.xi);
    }
    return unprojectPixelPinhole(image.cx, image.cy, image.fx, image.fy, image.k1, image.k2,
                                 image.k3, image.k4, image.p1, image.p2, u, v);
}

Eigen::Vector3d unprojectPixelPinhole(double cx, double cy, double fx, double fy, double k1,
                                      double k2, double k3, double k4, double p1, double p2,
                                      double u, double v)
{
    const double x0 = (u - cx) / fx;
    const double y0 = (v - cy) / fy;
    double x = x0;
    double y = y0;
    for (int i = 0; i < 8; ++i) {
        const double r2 = x * x + y * y;
        const double radial = 1.0 + r2 * (k1 + r2 * (k2 + r2 * (k3 + r2 * k4)));
        const double dx = 2.0 * p1 * x * y + p2 * (r2 + 2.0 * x * x);
        const double dy = p1 * (r2 + 2.0 * y * y) + 2.0 * p2 * x * y;
        const double nx = (x0 - dx) / radial;
        const double ny = (y0 - dy) / radial;
        x = nx;
        y = ny;
    }
    return {x, y, 1.0};
}

std::optional<Eigen::Vector3d> unprojectPixelDoubleSphere(double alpha, double cx, double cy,
                                                          double fx, double fy, double u, double v,
                                                          double xi)
{
    const double mx = (u - cx) / fx;
    const double my = (v - cy) / fy;
    const double r2 = mx * mx + my * my;
    if (alpha > 0.5 && r2 >= 1.0 / (2.0 * alpha - 1.0)) {
        return std::nullopt;
    }
    const double t = 1.0 - (2.0 * alpha - 1.0) * r2;
    if (t < 0.0) {
        return std::nullopt;
    }
    const double mz = (1.0 - alpha * alpha * r2) / (alpha * std::sqrt(t) + 1.0 - alpha);
    const double mz2 = mz * mz;
    if (mz2 + r2 <= 0.0) {
        return std::nullopt;
    }
    const double radicand = mz2 + (1.0 - xi * xi) * r2;
    if (radicand < 0.0) {
        return std::nullopt;
    }
    const double k = (mz * xi + std::sqrt(radicand)) / (mz2 + r2);
    const Eigen::Vector3d ray(k * mx, k * my, k * mz - xi);
    if (ray.z() <= 0.01) {
        return std::nullopt;
    }
    return ray;
}

} // namespace kestrum::common
