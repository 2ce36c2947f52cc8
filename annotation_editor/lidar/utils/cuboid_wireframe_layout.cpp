#include "annotation_editor/lidar/utils/cuboid_wireframe_layout.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"

namespace annotation_editor::cuboid_wireframe_layout {

namespace {

constexpr std::array<std::array<float, 3>, 8> kCuboidUnitCorners{{
    {-0.5f, -0.5f, -0.5f},
    {0.5f, -0.5f, -0.5f},
    {0.5f, 0.5f, -0.5f},
    {-0.5f, 0.5f, -0.5f},
    {-0.5f, -0.5f, 0.5f},
    {0.5f, -0.5f, 0.5f},
    {0.5f, 0.5f, 0.5f},
    {-0.5f, 0.5f, 0.5f},
}};

constexpr std::array<std::array<int, 2>, 12> kCuboidEdges{{
    {0, 1},
    {1, 2},
    {2, 3},
    {3, 0},
    {4, 5},
    {5, 6},
    {6, 7},
    {7, 4},
    {0, 4},
    {1, 5},
    {2, 6},
    {3, 7},
}};

inline float *writeCuboidVertex(float *out, const scene::Vec3 &vertex)
{
    out[0] = vertex.x();
    out[1] = vertex.y();
    out[2] = vertex.z();
    return out + 3;
}

} // namespace

void writeCuboidMatrix(const kestrum::common::pointcloud::PointCloudCuboid &cuboid,
                       scene::Mat4 &matrix)
{
    const auto &rotation = cuboid.getWorldThreeQuaternion(true);
    const scene::Mat3 basis = rotation.cast<float>().toRotationMatrix();
    const auto position = cuboid.getWorldThreePosition(true);
    matrix.setIdentity();
    matrix.block<3, 1>(0, 0) = basis.col(0) * static_cast<float>(cuboid.dx());
    matrix.block<3, 1>(0, 1) = basis.col(1) * static_cast<float>(cuboid.dy());
    matrix.block<3, 1>(0, 2) = basis.col(2) * static_cast<float>(cuboid.dz());
    matrix.block<3, 1>(0, 3) = position;
}

void writeCorners(const scene::Mat4 &matrix, Corners &corners)
{
    const scene::Mat3 linear = matrix.block<3, 3>(0, 0);
    const scene::Vec3 translation = matrix.block<3, 1>(0, 3);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto &unit = kCuboidUnitCorners[i];
        corners[i] = linear * scene::Vec3(unit[0], unit[1], unit[2]) + translation;
    }
}

void writeWireframePositions(const Corners &corners, bool offsetFace, float *out)
{
    for (const auto &edge : kCuboidEdges) {
        out = writeCuboidVertex(out, corners[static_cast<std::size_t>(edge[0])]);
        out = writeCuboidVertex(out, corners[static_cast<std::size_t>(edge[1])]);
    }
    const std::size_t f = offsetFace ? 1 : 0;
    const scene::Vec3 middle = (corners[5 + f] + corners[6 + f]) * 0.5f;
    const scene::Vec3 &backA = corners[4 + f];
    const scene::Vec3 &backB = offsetFace ? corners[4] : corners[7];
    out = writeCuboidVertex(out, backA);
    out = writeCuboidVertex(out, middle);
    out = writeCuboidVertex(out, backB);
    writeCuboidVertex(out, middle);
}

void writeFacePositions(const Corners &corners, bool offsetFace, float *out)
{
    const std::size_t f = offsetFace ? 1 : 0;
    for (const std::size_t corner : {2 + f, 1 + f, 5 + f, 2 + f, 6 + f, 5 + f})
        out = writeCuboidVertex(out, corners[corner]);
}

void writeColor(const scene::Color &color, std::size_t vertices, float *out)
{
    for (std::size_t i = 0; i < vertices; ++i) {
        out[0] = color.r;
        out[1] = color.g;
        out[2] = color.b;
        out += 3;
    }
}

} // namespace annotation_editor::cuboid_wireframe_layout
