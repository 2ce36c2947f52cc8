#pragma once

#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "kestrum_common/ground/ground_reconstruction_params.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrum::common {
class GroundSurface;
} // namespace kestrum::common

namespace scene {
class Line;
class Material;
class Mesh;
} // namespace scene

namespace annotation_editor {

// Shows the ground surface of a sequence as one triangle mesh coloured by elevation, in the
// wireframe, translucent or solid look, and draws the ground brush's circular cursor. Heights
// that change on the same grid are written into the existing mesh; any other change rebuilds
// it.
class GroundMeshManager final : public ThreeMeshManager
{
public:
    using GroundVisualizationMode = kestrum::common::GroundVisualizationMode;
    using SurfacePtr = std::shared_ptr<const kestrum::common::GroundSurface>;

    GroundMeshManager();
    ~GroundMeshManager() override;

    // Builds the mesh afresh from the stored surface (brush objects of an earlier scene are
    // forgotten): the mesh alone, or nothing.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void dispose() override;

    // None or an empty surface removes the mesh.
    void setSurface(SurfacePtr surface);
    // Writes the heights of the given cells of the new surface into the mesh, or shows the
    // surface anew when the grid no longer matches.
    void updateHeightsForCells(SurfacePtr surface, const std::vector<std::int64_t> &cells);
    void setMode(GroundVisualizationMode mode);
    void setVisible(bool visible);
    void setBrushCursor(double radius, double x, double y, double z);
    void clearBrushCursor();

    [[nodiscard]] const std::shared_ptr<scene::Mesh> &mesh() const { return m_mesh; }
    [[nodiscard]] GroundVisualizationMode mode() const { return m_mode; }
    [[nodiscard]] double minHeight() const { return m_minHeight; }
    [[nodiscard]] double maxHeight() const { return m_maxHeight; }
    [[nodiscard]] const std::shared_ptr<scene::Line> &brushOutline() const
    {
        return m_brushOutline;
    }
    [[nodiscard]] const std::shared_ptr<scene::Mesh> &brushDisc() const { return m_brushDisc; }

private:
    [[nodiscard]] std::shared_ptr<scene::Mesh> buildMesh();
    void removeMesh();
    // False when the mesh has no positions to write into.
    [[nodiscard]] bool updateAllHeightsInPlace(const kestrum::common::GroundSurface &surface);
    void recomputeNormals(const kestrum::common::GroundSurface &surface);
    [[nodiscard]] std::shared_ptr<scene::Material> materialFor(GroundVisualizationMode mode) const;

    GroundVisualizationMode m_mode = GroundVisualizationMode::wireframe;
    SurfacePtr m_surface;
    std::shared_ptr<scene::Mesh> m_mesh;
    bool m_visible = false;
    std::vector<std::int32_t> m_cellVertexIndex;
    double m_minHeight = 0;
    double m_maxHeight = 0;
    std::shared_ptr<scene::Line> m_brushOutline;
    std::shared_ptr<scene::Mesh> m_brushDisc;
};

} // namespace annotation_editor
