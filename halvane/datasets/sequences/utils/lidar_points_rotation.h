#pragma once

#include <Eigen/Geometry>

#include <cstdint>
#include <span>
#include <vector>

namespace halvane::sequences {

// Half-float points (x, y, z per point) turned to 32-bit floats rotated by the quaternion,
// three values per point. Runs on the calling thread.
[[nodiscard]] std::vector<float> rotatedPointsFromHalfFloats(std::span<const std::uint16_t> xyz,
                                                             const Eigen::Quaternionf &rotation);

// Writes the rotated values back as half floats, in place, three values per point.
void writeHalfFloatPoints(std::span<const float> rotated, std::span<std::uint16_t> xyz);

} // namespace halvane::sequences
