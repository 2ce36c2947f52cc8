#include "annotation_editor/lidar/utils/camera_image_panel_geometry.h"

#include "kestrum_common/camera/camera_unprojection.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"

namespace annotation_editor {

namespace {

kestrum::common::CameraImageIntrinsics
panelIntrinsicsOf(const kestrum::common::LidarCameraImage &image)
{
    kestrum::common::CameraImageIntrinsics intrinsics;
    intrinsics.model = image.model;
    intrinsics.fx = image.fx;
    intrinsics.fy = image.fy;
    intrinsics.cx = image.cx;
    intrinsics.cy = image.cy;
    intrinsics.k1 = image.k1;
    intrinsics.k2 = image.k2;
    intrinsics.k3 = image.k3;
    intrinsics.k4 = image.k4;
    intrinsics.p1 = image.p1;
    intrinsics.p2 = image.p2;
    intrinsics.xi = image.xi;
    intrinsics.alpha = image.alpha;
    return intrinsics;
}

} // namespace

CameraImagePanelTransform
computeCameraImagePanelTransform(const kestrum::common::LidarCameraImage &image,
                                 const Rotation &rotationCorrection,
                                 const std::optional<Eigen::Vector3d> &positionDelta,
                                 const std::optional<Eigen::Quaterniond> &rotationDelta)
{
    CameraImagePanelTransform transform;
    transform.position =
        positionDelta ? Eigen::Vector3d(image.position + *positionDelta) : image.position;
    Eigen::Quaterniond q = rotationDelta ? image.heading * *rotationDelta : image.heading;
    q.normalize();
    if (rotationCorrection.yaw != 0)
        q = Eigen::Quaterniond(
                Eigen::AngleAxisd(rotationCorrection.yaw, Eigen::Vector3d::UnitZ())) *
            q;
    if (rotationCorrection.pitch != 0)
        q = Eigen::Quaterniond(
                Eigen::AngleAxisd(rotationCorrection.pitch, Eigen::Vector3d::UnitY())) *
            q;
    if (rotationCorrection.roll != 0)
        q = Eigen::Quaterniond(
                Eigen::AngleAxisd(rotationCorrection.roll, Eigen::Vector3d::UnitX())) *
            q;
    transform.orientation = q;
    return transform;
}

std::shared_ptr<scene::BufferGeometry>
buildCameraImagePanelGeometry(const kestrum::common::LidarCameraImage &image, double distance,
                              int height, int width)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    const auto intrinsics = panelIntrinsicsOf(image);
    const int cellColumns = kPanelGridColumns - 1;
    const int cellRows = kPanelGridRows - 1;
    const auto vertexCount = static_cast<std::size_t>(kPanelGridColumns * kPanelGridRows);
    auto positions =
        std::make_shared<scene::BufferAttribute>(scene::AttributeType::Float32, 3, vertexCount);
    auto uvs =
        std::make_shared<scene::BufferAttribute>(scene::AttributeType::Float32, 2, vertexCount);
    auto positionValues = positions->values<float>();
    auto uvValues = uvs->values<float>();
    for (int r = 0; r < kPanelGridRows; ++r) {
        for (int c = 0; c < kPanelGridColumns; ++c) {
            const auto n = static_cast<std::size_t>(r * kPanelGridColumns + c);
            const double u = static_cast<double>(c) / cellColumns;
            const double v = static_cast<double>(r) / cellRows;
            const auto ray =
                kestrum::common::unprojectPixelToCameraSpace(intrinsics, u * width, v * height);
            Eigen::Vector3d vertex = Eigen::Vector3d::Zero();
            if (ray && ray->norm() > 0)
                vertex = ray->normalized() * distance;
            positionValues[n * 3] = static_cast<float>(vertex.x());
            positionValues[n * 3 + 1] = static_cast<float>(vertex.y());
            positionValues[n * 3 + 2] = static_cast<float>(vertex.z());
            uvValues[n * 2] = static_cast<float>(u);
            uvValues[n * 2 + 1] = static_cast<float>(1.0 - v);
        }
    }
    auto index = std::make_shared<scene::BufferAttribute>(
        scene::AttributeType::UInt32, 1, static_cast<std::size_t>(cellColumns * cellRows * 6));
    auto indexValues = index->values<std::uint32_t>();
    std::size_t out = 0;
    for (int r = 0; r < cellRows; ++r) {
        for (int c = 0; c < cellColumns; ++c) {
            const auto b = static_cast<std::uint32_t>(c + r * kPanelGridColumns);
            const auto columns = static_cast<std::uint32_t>(kPanelGridColumns);
            for (const std::uint32_t value :
                 {b, b + 1, b + columns + 1, b, b + columns + 1, b + columns})
                indexValues[out++] = value;
        }
    }
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", std::move(positions));
    geometry->setAttribute("uv", std::move(uvs));
    geometry->setIndex(std::move(index));
    geometry->computeBounds();
    return geometry;
}

} // namespace annotation_editor
