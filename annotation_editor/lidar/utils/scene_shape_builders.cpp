#include "annotation_editor/lidar/utils/scene_shape_builders.h"

#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace annotation_editor {

namespace {

std::shared_ptr<scene::BufferGeometry> flatShapeGeometry(const std::vector<float> &positions,
                                                         const std::vector<float> &uvs,
                                                         const std::vector<std::uint32_t> &indices)
{
    auto geometry = std::make_shared<scene::BufferGeometry>();
    std::vector<float> normals(positions.size(), 0.0f);
    for (std::size_t i = 2; i < normals.size(); i += 3)
        normals[i] = 1.0f;
    geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
    geometry->setAttribute("normal", scene::BufferAttribute::fromFloats(normals, 3));
    geometry->setAttribute("uv", scene::BufferAttribute::fromFloats(uvs, 2));
    geometry->setIndex(scene::BufferAttribute::makeIndex(indices));
    geometry->computeBounds();
    return geometry;
}

} // namespace

std::shared_ptr<scene::BufferGeometry> makeDiscGeometry(float radius, int segments)
{
    segments = std::max(3, segments);
    std::vector<float> positions{0.0f, 0.0f, 0.0f};
    std::vector<float> uvs{0.5f, 0.5f};
    std::vector<std::uint32_t> indices;
    for (int s = 0; s <= segments; ++s) {
        const double angle = 2.0 * std::numbers::pi * s / segments;
        const auto c = static_cast<float>(std::cos(angle));
        const auto n = static_cast<float>(std::sin(angle));
        positions.insert(positions.end(), {radius * c, radius * n, 0.0f});
        uvs.insert(uvs.end(), {(c + 1.0f) / 2.0f, (n + 1.0f) / 2.0f});
    }
    for (std::uint32_t s = 1; s <= static_cast<std::uint32_t>(segments); ++s)
        indices.insert(indices.end(), {s, s + 1, 0});
    return flatShapeGeometry(positions, uvs, indices);
}

std::shared_ptr<scene::BufferGeometry> makeRingGeometry(float innerRadius, float outerRadius,
                                                        int segments)
{
    segments = std::max(3, segments);
    std::vector<float> positions;
    std::vector<float> uvs;
    std::vector<std::uint32_t> indices;
    for (int s = 0; s <= segments; ++s) {
        const double angle = 2.0 * std::numbers::pi * s / segments;
        const auto c = static_cast<float>(std::cos(angle));
        const auto n = static_cast<float>(std::sin(angle));
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        positions.insert(positions.end(), {innerRadius * c, innerRadius * n, 0.0f, outerRadius * c,
                                           outerRadius * n, 0.0f});
        uvs.insert(uvs.end(), {u, 0.0f, u, 1.0f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = 2 * s;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return flatShapeGeometry(positions, uvs, indices);
}

std::shared_ptr<scene::BufferGeometry> makeOpenCylinderGeometry(float radius, float height,
                                                                int radialSegments)
{
    radialSegments = std::max(3, radialSegments);
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<std::uint32_t> indices;
    for (int s = 0; s <= radialSegments; ++s) {
        const double angle = 2.0 * std::numbers::pi * s / radialSegments;
        const auto c = static_cast<float>(std::cos(angle));
        const auto n = static_cast<float>(std::sin(angle));
        const float u = static_cast<float>(s) / static_cast<float>(radialSegments);
        positions.insert(positions.end(), {radius * c, radius * n, -height / 2.0f, radius * c,
                                           radius * n, height / 2.0f});
        normals.insert(normals.end(), {c, n, 0.0f, c, n, 0.0f});
        uvs.insert(uvs.end(), {u, 0.0f, u, 1.0f});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(radialSegments); ++s) {
        const std::uint32_t a = 2 * s;
        indices.insert(indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
    geometry->setAttribute("normal", scene::BufferAttribute::fromFloats(normals, 3));
    geometry->setAttribute("uv", scene::BufferAttribute::fromFloats(uvs, 2));
    geometry->setIndex(scene::BufferAttribute::makeIndex(indices));
    geometry->computeBounds();
    return geometry;
}

std::shared_ptr<scene::BufferGeometry> makeLineGeometry(std::span<const scene::Vec3> points)
{
    std::vector<float> positions;
    positions.reserve(points.size() * 3);
    for (const auto &point : points)
        positions.insert(positions.end(), {point.x(), point.y(), point.z()});
    auto geometry = std::make_shared<scene::BufferGeometry>();
    geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
    geometry->computeBounds();
    return geometry;
}

} // namespace annotation_editor
