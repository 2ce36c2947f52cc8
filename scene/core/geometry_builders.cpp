#include "scene/core/geometry_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace scene {

std::shared_ptr<BufferGeometry> makePlaneGeometry(float width, float height)
{
    const float x = width / 2, y = height / 2;
    const std::array<float, 12> positions = {-x, -y, 0, x, -y, 0, x, y, 0, -x, y, 0};
    const std::array<float, 12> normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::array<float, 8> uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    const std::array<std::uint32_t, 6> indices = {0, 1, 2, 0, 2, 3};
    auto geometry = std::make_shared<BufferGeometry>();
    geometry->setAttribute("position", BufferAttribute::fromFloats(positions, 3));
    geometry->setAttribute("normal", BufferAttribute::fromFloats(normals, 3));
    geometry->setAttribute("uv", BufferAttribute::fromFloats(uvs, 2));
    geometry->setIndex(BufferAttribute::makeIndex(indices));
    return geometry;
}

std::shared_ptr<BufferGeometry> makeBoxGeometry(float width, float height, float depth)
{
    const Vec3 half(width / 2, height / 2, depth / 2);
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint32_t> indices;
    positions.reserve(72);
    normals.reserve(72);
    uvs.reserve(48);
    indices.reserve(36);
    // Each face: normal axis n with sign s, and the two in-plane axes u, v chosen so that
    // u x v points along the outward normal.
    struct Face
    {
        int n;
        float s;
        int u;
        int v;
    };
    constexpr std::array<Face, 6> faces = {
        {{0, 1, 1, 2}, {0, -1, 2, 1}, {1, 1, 2, 0}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 1, 0}}};
    for (const Face &face : faces) {
        const auto base = static_cast<std::uint32_t>(positions.size() / 3);
        constexpr std::array<std::array<float, 2>, 4> corners = {
            {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const auto &corner : corners) {
            Vec3 p = Vec3::Zero();
            p[face.n] = face.s * half[face.n];
            p[face.u] = corner[0] * half[face.u];
            p[face.v] = corner[1] * half[face.v];
            positions.insert(positions.end(), {p.x(), p.y(), p.z()});
            Vec3 normal = Vec3::Zero();
            normal[face.n] = face.s;
            normals.insert(normals.end(), {normal.x(), normal.y(), normal.z()});
            uvs.insert(uvs.end(), {(corner[0] + 1) / 2, (corner[1] + 1) / 2});
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto geometry = std::make_shared<BufferGeometry>();
    geometry->setAttribute("position", BufferAttribute::fromFloats(positions, 3));
    geometry->setAttribute("normal", BufferAttribute::fromFloats(normals, 3));
    geometry->setAttribute("uv", BufferAttribute::fromFloats(uvs, 2));
    geometry->setIndex(BufferAttribute::makeIndex(indices));
    return geometry;
}

namespace {

std::shared_ptr<BufferGeometry> assemble(const std::vector<float> &positions,
                                         const std::vector<float> &normals,
                                         const std::vector<float> &uvs,
                                         const std::vector<std::uint32_t> &indices)
{
    auto geometry = std::make_shared<BufferGeometry>();
    geometry->setAttribute("position", BufferAttribute::fromFloats(positions, 3));
    geometry->setAttribute("normal", BufferAttribute::fromFloats(normals, 3));
    geometry->setAttribute("uv", BufferAttribute::fromFloats(uvs, 2));
    geometry->setIndex(BufferAttribute::makeIndex(indices));
    return geometry;
}

} // namespace

std::shared_ptr<BufferGeometry> makeSphereGeometry(float radius, int widthSegments,
                                                   int heightSegments)
{
    // Segment counts are clamped so that a bad request cannot allocate without bound.
    const int columns = std::clamp(widthSegments, 3, 1024);
    const int rows = std::clamp(heightSegments, 2, 1024);
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint32_t> indices;
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row <= rows; ++row) {
        const float v = static_cast<float>(row) / rows;
        const float polar = v * std::numbers::pi_v<float>;
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / columns;
            const float azimuth = u * 2 * std::numbers::pi_v<float>;
            const Vec3 n(-std::cos(azimuth) * std::sin(polar), std::cos(polar),
                         std::sin(azimuth) * std::sin(polar));
            positions.insert(positions.end(), {n.x() * radius, n.y() * radius, n.z() * radius});
            normals.insert(normals.end(), {n.x(), n.y(), n.z()});
            uvs.insert(uvs.end(), {u, 1 - v});
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t a = row * stride + column + 1;
            const std::uint32_t b = row * stride + column;
            const std::uint32_t c = (row + 1) * stride + column;
            const std::uint32_t d = (row + 1) * stride + column + 1;
            // The rows at the poles have one degenerate triangle each; skip it.
            if (row != 0)
                indices.insert(indices.end(), {a, b, d});
            if (row != rows - 1)
                indices.insert(indices.end(), {b, c, d});
        }
    }
    return assemble(positions, normals, uvs, indices);
}

std::shared_ptr<BufferGeometry> makeConeGeometry(float radius, float height, int radialSegments)
{
    const int segments = std::clamp(radialSegments, 3, 1024);
    std::vector<float> positions, normals, uvs;
    std::vector<std::uint32_t> indices;
    const float half = height / 2;
    const float slope = radius / std::max(height, 1e-6f);
    // Side: per segment a tip vertex and two base vertices, so each face has its own normal
    // at the tip (a shared tip normal would be undefined).
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * i / segments;
        const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / segments;
        const float mid = (a0 + a1) / 2;
        const auto base = static_cast<std::uint32_t>(positions.size() / 3);
        const auto addVertex = [&](const Vec3 &p, float angle, float u, float v) {
            const Vec3 n = Vec3(std::sin(angle), slope, std::cos(angle)).normalized();
            positions.insert(positions.end(), {p.x(), p.y(), p.z()});
            normals.insert(normals.end(), {n.x(), n.y(), n.z()});
            uvs.insert(uvs.end(), {u, v});
        };
        addVertex(Vec3(0, half, 0), mid, (i + 0.5f) / segments, 1);
        addVertex(Vec3(radius * std::sin(a0), -half, radius * std::cos(a0)), a0,
                  static_cast<float>(i) / segments, 0);
        addVertex(Vec3(radius * std::sin(a1), -half, radius * std::cos(a1)), a1,
                  static_cast<float>(i + 1) / segments, 0);
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    // Base: a fan around its centre, facing -Y.
    const auto centre = static_cast<std::uint32_t>(positions.size() / 3);
    positions.insert(positions.end(), {0, -half, 0});
    normals.insert(normals.end(), {0, -1, 0});
    uvs.insert(uvs.end(), {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / segments;
        positions.insert(positions.end(), {radius * std::sin(a), -half, radius * std::cos(a)});
        normals.insert(normals.end(), {0, -1, 0});
        uvs.insert(uvs.end(), {0.5f + std::sin(a) / 2, 0.5f + std::cos(a) / 2});
    }
    for (int i = 0; i < segments; ++i) {
        const auto first = centre + 1 + static_cast<std::uint32_t>(i);
        indices.insert(indices.end(), {centre, first + 1, first});
    }
    return assemble(positions, normals, uvs, indices);
}

} // namespace scene
