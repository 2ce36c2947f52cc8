#include "annotation_editor/editor_3d/navigation/point_cloud_to_octree_converter.h"

#include "kestrum_binary/half_float_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace annotation_editor {

OctreeBuildTree PointCloudToOctreeConverter::approximatePointCloudWithOctree(
    int maxDepth, std::span<const std::uint16_t> points, const OctreeVector &sensorPosition)
{
    if (maxDepth < 1 || maxDepth > kMaxSupportedDepth)
        throw std::invalid_argument("Unsupported octree depth " + std::to_string(maxDepth));

    // Whole points only; each decoded once. Half floats are exact in single precision.
    const std::size_t pointCount = points.size() / 3;
    std::vector<float> decoded(pointCount * 3);
    kestrum::binary::HalfFloatUtils::fromHalfFloats(points.data(), decoded.data(), decoded.size());

    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    OctreeVector min{kInfinity, kInfinity, kInfinity};
    OctreeVector max{-kInfinity, -kInfinity, -kInfinity};
    std::size_t finiteCount = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        const float *p = decoded.data() + i * 3;
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            continue;
        // Compact the finite points to the front for the second pass.
        float *target = decoded.data() + finiteCount * 3;
        target[0] = p[0];
        target[1] = p[1];
        target[2] = p[2];
        ++finiteCount;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            min[axis] = std::min(min[axis], static_cast<double>(p[axis]));
            max[axis] = std::max(max[axis], static_cast<double>(p[axis]));
        }
    }

    const double extent = std::max({max[0] - min[0], max[1] - min[1], max[2] - min[2]});
    const double half = (extent + 0.001) / 2;
    OctreeVector rootMin{}, rootMax{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double centre = (min[axis] + max[axis]) * 0.5;
        rootMin[axis] = centre - half;
        rootMax[axis] = centre + half;
    }

    OctreeBuildTree tree(rootMin, rootMax, maxDepth);
    for (std::size_t i = 0; i < finiteCount; ++i) {
        const float *p = decoded.data() + i * 3;
        tree.insertPoint({p[0], p[1], p[2]});
    }
    tree.translate(sensorPosition);
    return tree;
}

} // namespace annotation_editor
