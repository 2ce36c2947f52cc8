#pragma once

#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/lidar/utils/plane_figure_data.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

class PlaneObject3d;

// Draws the editor's frame-independent planes as translucent orange discs, the same in every
// frame: staging does not change them, the enabled switch shows or hides them all.
class PlaneAnnotationsMeshManager final : public ThreeMeshManager,
                                          public SupportsFramesBasedVisibility
{
public:
    static constexpr std::uint32_t kPlaneColor = 0xFFFF5C00;

    PlaneAnnotationsMeshManager(
        std::vector<kestrum::common::LidarFrameKey> displayableFrames,
        std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStagedFrames);
    ~PlaneAnnotationsMeshManager() override;

    // The discs kept so far, while enabled.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;

    // Each pair is a plane figure and whether it may be selected; the previous discs leave the
    // scene.
    void replaceFrameIndependentPlanes(
        const std::vector<std::pair<PointCloudPlaneFigureData, bool>> &planes);
    [[nodiscard]] const std::vector<std::shared_ptr<PlaneObject3d>> &planeObjects() const
    {
        return m_planes;
    }

protected:
    [[nodiscard]] std::vector<kestrum::common::LidarFrameKey>
    displayableSequenceFrames() const override
    {
        return m_displayableFrames;
    }
    [[nodiscard]] std::optional<std::vector<kestrum::common::LidarFrameKey>>
    initiallyStagedFrames() const override
    {
        return m_initiallyStagedFrames;
    }
    void doShowStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;
    void doHideStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;

private:
    [[nodiscard]] SceneObjects planeSceneObjects() const;

    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_initiallyStagedFrames;
    std::vector<std::shared_ptr<PlaneObject3d>> m_planes;
};

} // namespace annotation_editor
