#pragma once

#include "annotation_editor/lidar/utils/plane_figure_data.h"

#include "scene/core/object3d.h"

#include <cstdint>
#include <memory>

namespace scene {
class Mesh;
} // namespace scene

namespace annotation_editor {

// The translucent disc that stands for a plane: radius 3, lying in the plane (its face normal
// is the plane's normal), centred on the plane's centroid. A figure without a fitted plane
// gives an empty group.
class PlaneObject3d final : public scene::Object3D
{
public:
    static constexpr float kRadius = 3.0f;
    static constexpr int kSegments = 8;
    static constexpr float kOpacity = 0.7f;

    // The colour is ARGB; its alpha is not used (the disc's opacity is fixed).
    PlaneObject3d(PointCloudPlaneFigureData data, std::uint32_t argb);

    [[nodiscard]] scene::ObjectKind kind() const override { return scene::ObjectKind::Group; }
    [[nodiscard]] const PointCloudPlaneFigureData &data() const { return m_data; }
    [[nodiscard]] std::uint32_t color() const { return m_color; }
    // Null for a figure without a plane.
    [[nodiscard]] const std::shared_ptr<scene::Mesh> &disc() const { return m_disc; }

private:
    PointCloudPlaneFigureData m_data;
    std::uint32_t m_color;
    std::shared_ptr<scene::Mesh> m_disc;
};

} // namespace annotation_editor
