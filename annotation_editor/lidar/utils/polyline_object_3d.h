#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "kestrum_common/annotations/annotation_color_mode.h"
#include "kestrum_common/polyline/point_cloud_polyline_point.h"
#include "scene/core/object3d.h"
#include "scene/math/color.h"

#include <QColor>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scene {
class BufferAttribute;
class BufferGeometry;
class InstancedMesh;
class LineSegments;
class Mesh;
class Material;
class Raycaster;
} // namespace scene

namespace annotation_editor {

class EditorRaycaster;
class PointCloudPolylineFigure;

// The service's colour palette: a colour for a name, or none.
using ServerColorLookup = std::function<std::optional<QColor>(const QString &name)>;

// An edge of a polyline hit by a pick ray: the connection's second point, its first point and
// the hit position on the edge.
struct PolylineEdgeHit
{
    kestrum::common::pointcloud::PointCloudPolylinePoint second;
    kestrum::common::pointcloud::PointCloudPolylinePoint first;
    Eigen::Vector3f position;
};

// The scene object of one 3D polyline: a group of the edge lines, one wall quad per connection
// standing on its edge (instanced), the fill of the closed contours (made the first time it is
// needed) and, when asked, a vertex disc per point (instanced, constant on-screen size up to a
// world size). Built once from a figure and never following later changes of it: an edited
// polyline is a new object. Colour mode, palette and drawing settings change in place. All
// index buffers switch to 32 bits once a polyline has more than 65,535 points.
class PolylineObject3d final : public scene::Object3D
{
public:
    struct Options
    {
        std::optional<kestrum::common::AnnotationColorMode> colorMode;
        std::optional<QSet<QUuid>> highlightedPoints;
        // Present: drawn as a translucent preview (edges, walls and fill at 0.3).
        std::optional<double> opacityOverride;
        ServerColorLookup serverColorLookup;
        // The 1 x 1 wall quad, shared by an owner that builds many objects; made when absent.
        std::shared_ptr<scene::BufferGeometry> wallGeometry;
    };

    static constexpr std::uint32_t kPointColorDefault = 0xD291F1;
    static constexpr std::uint32_t kPointColorSelected = 0xA731DE;
    static constexpr std::uint32_t kPointColorHighlighted = 0xFF0000;
    static constexpr float kPreviewOpacity = 0.3f;
    static constexpr int kWallsRenderOrder = -1;
    static constexpr int kFillRenderOrder = -2;

    PolylineObject3d(std::shared_ptr<const PointCloudPolylineFigure> figure,
                     const PointCloudPolylineRenderingSettingsCubitState &settings, bool showPoints,
                     Options options = {});
    ~PolylineObject3d() override;

    [[nodiscard]] scene::ObjectKind kind() const override { return scene::ObjectKind::Group; }

    [[nodiscard]] const std::shared_ptr<const PointCloudPolylineFigure> &figure() const
    {
        return m_figure;
    }
    [[nodiscard]] QUuid trackingUid() const;
    [[nodiscard]] const PointCloudPolylineRenderingSettingsCubitState &renderingSettings() const
    {
        return m_settings;
    }

    void applyNewRenderingSettings(const PointCloudPolylineRenderingSettingsCubitState &settings);
    void changeColor(std::optional<kestrum::common::AnnotationColorMode> colorMode);
    void setServerColorLookup(ServerColorLookup lookup);

    // The nearest edge under the ray (lines within the caster's line threshold); none without.
    [[nodiscard]] std::optional<PolylineEdgeHit>
    raycastLine(const scene::Raycaster &raycaster) const;
    [[nodiscard]] std::optional<PolylineEdgeHit> raycastLine(EditorRaycaster &raycaster,
                                                             const QPointF &position) const;
    // Whether the ray hits the edges, walls or fill (visible or not); vertex discs never count.
    [[nodiscard]] bool raycastAny(const scene::Raycaster &raycaster) const;
    [[nodiscard]] bool raycastAny(EditorRaycaster &raycaster, const QPointF &position) const;

    // The tracking uid of the polyline object whose direct child was tapped; none for any
    // other object.
    [[nodiscard]] static std::optional<QUuid>
    extractPolylineTrackingUidFromTapIntersection(const scene::Object3D &hit);

    // The colour of lines, walls and fill for a colour mode.
    [[nodiscard]] scene::Color
    lineColor(std::optional<kestrum::common::AnnotationColorMode> colorMode) const;

    [[nodiscard]] scene::LineSegments &edges() const { return *m_edges; }
    [[nodiscard]] scene::InstancedMesh &walls() const { return *m_walls; }
    [[nodiscard]] scene::Mesh *fill() const { return m_fill.get(); }
    [[nodiscard]] scene::InstancedMesh *vertexDiscs() const { return m_vertexDiscs.get(); }
    [[nodiscard]] const scene::BufferAttribute &positions() const { return *m_positions; }

private:
    void createWalls(const scene::Color &color, std::shared_ptr<scene::BufferGeometry> geometry);
    void createEdges(const scene::Color &color);
    void createFill();
    void createVertexDiscs(std::vector<float> colors);
    void repaintLine();
    void applyOpacityOverride();
    void setWallHeight(double oldHeight, double newHeight);

    std::shared_ptr<const PointCloudPolylineFigure> m_figure;
    PointCloudPolylineRenderingSettingsCubitState m_settings;
    std::optional<kestrum::common::AnnotationColorMode> m_colorMode;
    ServerColorLookup m_serverColorLookup;
    std::optional<QSet<QUuid>> m_highlightedPoints;
    std::optional<double> m_opacityOverride;
    std::shared_ptr<scene::BufferAttribute> m_positions;
    std::shared_ptr<scene::LineSegments> m_edges;
    std::shared_ptr<scene::InstancedMesh> m_walls;
    std::shared_ptr<scene::Mesh> m_fill;
    std::shared_ptr<scene::InstancedMesh> m_vertexDiscs;
};

// Sets a material to write 1 into the stencil buffer wherever it draws (on), or to leave the
// stencil as it is (off).
void applyPolylineStencilWrite(scene::Material &material, bool on);

} // namespace annotation_editor
