#pragma once

#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"

#include "kestrum_common/lidar/box3.h"

#include <memory>
#include <optional>

namespace annotation_editor {

// How the chunk of space a sequence was opened on is drawn.
enum class PointsChunkBoxVisualizationMode { innerFaces, outerFaces, edgesOnly, hidden };

// Draws the chunk box: green see-through side faces (seen from inside, from both sides, or
// clear), white edges, nothing when hidden or without a box. Rebuilt on every mode change once
// it is in a scene.
class PointsChunkBox3dContentManager final : public ThreeMeshManager
{
public:
    explicit PointsChunkBox3dContentManager(std::optional<kestrum::common::Box3> chunkBox);

    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void changeVisualizationMode(PointsChunkBoxVisualizationMode mode);

    [[nodiscard]] PointsChunkBoxVisualizationMode mode() const { return m_mode; }
    // The object last built; null before the first build.
    [[nodiscard]] const std::shared_ptr<scene::Object3D> &currentBoxObject() const
    {
        return m_currentBoxObject;
    }

private:
    [[nodiscard]] std::shared_ptr<scene::Object3D> createBoxObject() const;

    std::optional<kestrum::common::Box3> m_chunkBox;
    PointsChunkBoxVisualizationMode m_mode = PointsChunkBoxVisualizationMode::edgesOnly;
    std::shared_ptr<scene::Object3D> m_currentBoxObject;
};

} // namespace annotation_editor
