#include "halvane/datasets/sequences/utils/lidar_points_rotation.h"

#include "kestrum_binary/half_float_utils.h"

#include <algorithm>

namespace halvane::sequences {

std::vector<float> rotatedPointsFromHalfFloats(std::span<const std::uint16_t> xyz,
                                               const Eigen::Quaternionf &rotation)
{
    const std::size_t count = xyz.size() - xyz.size() % 3;
    std::vector<float> values(count);
    kestrum::binary::HalfFloatUtils::fromHalfFloats(xyz.data(), values.data(), count);
    const Eigen::Matrix3f matrix = rotation.toRotationMatrix();
    Eigen::Map<Eigen::Matrix<float, 3, Eigen::Dynamic>> points(
        values.data(), 3, static_cast<Eigen::Index>(count / 3));
    points = matrix * points;
    return values;
}

void writeHalfFloatPoints(std::span<const float> rotated, std::span<std::uint16_t> xyz)
{
    const std::size_t count = std::min(rotated.size(), xyz.size());
    kestrum::binary::HalfFloatUtils::toHalfFloats(rotated.data(), xyz.data(), count);
}

} // namespace halvane::sequences
