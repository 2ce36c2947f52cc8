#include "annotation_editor/lidar/utils/ground_mesh_geometry.h"

#include "kestrum_common/ground/ground_surface.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace annotation_editor {

namespace {

std::shared_ptr<scene::BufferAttribute> makeGroundFloatAttribute(std::size_t count, int itemSize)
{
    return std::make_shared<scene::BufferAttribute>(scene::AttributeType::Float32, itemSize, count);
}

} // namespace

GroundColor groundElevationColor(double height, double minHeight, double maxHeight)
{
    const double range = maxHeight - minHeight;
    double t = range > 1e-6 ? (height - minHeight) / range : 0.5;
    t = std::clamp(t, 0.0, 1.0);
    if (t <= 0.5) {
        const double s = t / 0.5;
        return {static_cast<float>(0.10 + 0.24 * s), static_cast<float>(0.24 + 0.31 * s),
                static_cast<float>(0.16 + 0.12 * s)};
    }
    const double s = (t - 0.5) / 0.5;
    return {static_cast<float>(0.34 + 0.52 * s), static_cast<float>(0.55 + 0.27 * s),
            static_cast<float>(0.28 + 0.20 * s)};
}

GroundMeshGeometry buildGroundMeshGeometry(const kestrum::common::GroundSurface &surface)
{
    GroundMeshGeometry result;
    const int cols = surface.cols();
    const int rows = surface.rows();
    const auto &heights = *surface.heights();
    const std::size_t cellCount =
        static_cast<std::size_t>(std::max(0, cols)) * static_cast<std::size_t>(std::max(0, rows));
    if (cellCount == 0 || heights.size() < cellCount)
        return result;

    std::vector<std::int32_t> cellVertexIndex(cellCount, -1);
    std::int32_t vertexCount = 0;
    double minHeight = std::numeric_limits<double>::infinity();
    double maxHeight = -std::numeric_limits<double>::infinity();
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
        const float h = heights[cell];
        if (std::isnan(h))
            continue;
        cellVertexIndex[cell] = vertexCount++;
        minHeight = std::min(minHeight, static_cast<double>(h));
        maxHeight = std::max(maxHeight, static_cast<double>(h));
    }
    if (vertexCount <= 2)
        return result;

    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(vertexCount) * 6);
    for (int j = 0; j + 1 < rows; ++j) {
        const std::size_t row = static_cast<std::size_t>(j) * static_cast<std::size_t>(cols);
        for (int k = 0; k + 1 < cols; ++k) {
            const std::int32_t a = cellVertexIndex[row + static_cast<std::size_t>(k)];
            const std::int32_t b = cellVertexIndex[row + static_cast<std::size_t>(k) + 1];
            const std::int32_t c = cellVertexIndex[row + static_cast<std::size_t>(cols + k)];
            const std::int32_t d = cellVertexIndex[row + static_cast<std::size_t>(cols + k) + 1];
            if ((a | b | c | d) < 0)
                continue;
            indices.insert(indices.end(),
                           {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(c),
                            static_cast<std::uint32_t>(d), static_cast<std::uint32_t>(a),
                            static_cast<std::uint32_t>(d), static_cast<std::uint32_t>(b)});
        }
    }
    if (indices.empty())
        return result;

    const auto vertices = static_cast<std::size_t>(vertexCount);
    auto positions = makeGroundFloatAttribute(vertices, 3);
    auto colors = makeGroundFloatAttribute(vertices, 3);
    auto normals = makeGroundFloatAttribute(vertices, 3);
    auto positionValues = positions->values<float>();
    auto colorValues = colors->values<float>();
    const double cellSize = surface.cellSize();
    std::size_t out = 0;
    for (int j = 0; j < rows; ++j) {
        const double y = surface.originY() + (j + 0.5) * cellSize;
        for (int k = 0; k < cols; ++k) {
            const float h = heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(cols) +
                                    static_cast<std::size_t>(k)];
            if (std::isnan(h))
                continue;
            positionValues[out] = static_cast<float>(surface.originX() + (k + 0.5) * cellSize);
            positionValues[out + 1] = static_cast<float>(y);
            positionValues[out + 2] = h;
            const auto color = groundElevationColor(h, minHeight, maxHeight);
            std::copy(color.begin(), color.end(), colorValues.begin() + static_cast<long>(out));
            out += 3;
        }
    }
    computeGroundNormals(surface, normals->values<float>());

    auto index =
        std::make_shared<scene::BufferAttribute>(scene::AttributeType::UInt32, 1, indices.size());
    std::copy(indices.begin(), indices.end(), index->values<std::uint32_t>().begin());

    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", std::move(positions));
    geometry->setAttribute("color", std::move(colors));
    geometry->setAttribute("normal", std::move(normals));
    geometry->setIndex(std::move(index));
    result.geometry = std::move(geometry);
    result.cellVertexIndex = std::move(cellVertexIndex);
    result.minHeight = minHeight;
    result.maxHeight = maxHeight;
    return result;
}

void computeGroundNormals(const kestrum::common::GroundSurface &surface, std::span<float> normals)
{
    const int cols = surface.cols();
    const int rows = surface.rows();
    const auto &heights = *surface.heights();
    const double cellSize = surface.cellSize();
    const auto heightAt = [&](int k, int j) {
        if (k < 0 || j < 0 || k >= cols || j >= rows)
            return std::numeric_limits<float>::quiet_NaN();
        const std::size_t cell = static_cast<std::size_t>(j) * static_cast<std::size_t>(cols) +
                                 static_cast<std::size_t>(k);
        return cell < heights.size() ? heights[cell] : std::numeric_limits<float>::quiet_NaN();
    };
    const auto slope = [cellSize](float h, float next, float previous) {
        const bool hasNext = !std::isnan(next);
        const bool hasPrevious = !std::isnan(previous);
        if (hasNext && hasPrevious)
            return (static_cast<double>(next) - previous) / (2.0 * cellSize);
        if (hasNext)
            return (static_cast<double>(next) - h) / cellSize;
        if (hasPrevious)
            return (static_cast<double>(h) - previous) / cellSize;
        return 0.0;
    };
    std::size_t out = 0;
    for (int j = 0; j < rows; ++j) {
        for (int k = 0; k < cols; ++k) {
            const float h = heightAt(k, j);
            if (std::isnan(h))
                continue;
            if (out + 3 > normals.size())
                return;
            const double sx = slope(h, heightAt(k + 1, j), heightAt(k - 1, j));
            const double sy = slope(h, heightAt(k, j + 1), heightAt(k, j - 1));
            const double length = std::sqrt(sx * sx + sy * sy + 1.0);
            normals[out] = static_cast<float>(-sx / length);
            normals[out + 1] = static_cast<float>(-sy / length);
            normals[out + 2] = static_cast<float>(1.0 / length);
            out += 3;
        }
    }
}

bool sameGroundTopology(const kestrum::common::GroundSurface &a,
                        const kestrum::common::GroundSurface &b)
{
    if (a.cols() != b.cols() || a.rows() != b.rows() ||
        a.heights()->size() != b.heights()->size() || a.originX() != b.originX() ||
        a.originY() != b.originY() || a.cellSize() != b.cellSize())
        return false;
    const auto &ha = *a.heights();
    const auto &hb = *b.heights();
    for (std::size_t i = 0; i < ha.size(); ++i) {
        if (std::isnan(ha[i]) != std::isnan(hb[i]))
            return false;
    }
    return true;
}

} // namespace annotation_editor
