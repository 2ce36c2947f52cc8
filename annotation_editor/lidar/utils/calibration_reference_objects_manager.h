#pragma once

#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/lidar/utils/plane_figure_data.h"

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class PlaneObject3d;

// Draws the reference planes of a lidar-to-lidar calibration per frame, each reference figure
// in its own colour; only the planes of staged frames are in the scene. At creation every
// displayable frame is staged.
class LidarLidarCalibrationReferenceObjectsAnnotationsManager final
    : public ThreeMeshManager,
      public SupportsFramesBasedVisibility
{
public:
    using FrameObjects = std::optional<std::vector<std::shared_ptr<PlaneObject3d>>>;

    LidarLidarCalibrationReferenceObjectsAnnotationsManager(
        std::vector<kestrum::common::LidarFrameKey> displayableFrames,
        kestrum::common::IndicesInclusiveRange frameRange,
        std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStagedFrames);
    ~LidarLidarCalibrationReferenceObjectsAnnotationsManager() override;

    // The discs of the staged frames, while enabled.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;

    void replaceReferenceObjects(const std::vector<LidarToLidarReferenceFigure> &figures);
    // Absent for a frame without discs or outside the range.
    [[nodiscard]] const FrameObjects *frameObjects(int frameIndex) const;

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
    [[nodiscard]] SceneObjects
    objectsOfFrames(const std::vector<kestrum::common::LidarFrameKey> &frames) const;

    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_initiallyStagedFrames;
    kestrum::common::FrameIndexInSequenceBasedList<FrameObjects> m_frameObjects;
};

} // namespace annotation_editor
