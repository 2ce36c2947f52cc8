#include "scene/core/geometry_builders.h"

#include <array>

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

} // namespace scene
