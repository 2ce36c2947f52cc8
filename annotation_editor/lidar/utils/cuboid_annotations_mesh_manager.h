#pragma once

#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/lidar/utils/cuboid_color_resolver.h"
#include "annotation_editor/lidar/utils/cuboid_frame_batch.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"

#include "kestrum_common/lidar/lidar_sequence.h"

#include <QSet>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class CuboidPathObject3d;
class Editor3dContentInteractionsCubit;

struct CuboidAnnotationsMeshManagerOptions
{
    kestrum::common::AnnotationColorMode cuboidColorMode =
        kestrum::common::AnnotationColorMode::object;
    // Not owned; must outlive the manager.
    Editor3dContentInteractionsCubit *contentInteractions = nullptr;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> framesToStage;
    std::function<void(const QSet<QUuid> &)> onHiddenCuboidUidsChange;
};

// Draws the cuboids of every loaded frame: one batch per frame (three scene objects whatever
// its cuboid count), the track being edited with objects of its own on top of everything,
// and that track's path. Decides which cuboids are drawn at all: those hidden by the user,
// outside an isolation, non-active ones while only the active one is shown, and the edited
// track (drawn separately) are left out. Only the staged frames' objects are in the scene.
class CuboidAnnotationsMeshManager final : public ThreeMeshManager,
                                           public SupportsFramesBasedVisibility
{
public:
    using Options = CuboidAnnotationsMeshManagerOptions;

    CuboidAnnotationsMeshManager(std::vector<kestrum::common::LidarFrameKey> displayableFrames,
                                 bool initiallyVisible, bool isolateSelected,
                                 std::optional<CuboidColorTable> labelColors,
                                 CuboidColorTable occlusionColors,
                                 CuboidColorTable truncationColors, Options options = {});
    ~CuboidAnnotationsMeshManager() override;

    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;

    // Frames that are not displayable are skipped; refreshes (and shows) only on a change.
    void onLoadFrameCuboids(const CuboidsPerFrame &cuboids);
    // The infos' raycast infos are dropped: batches make their own.
    void replaceAllCuboids(const CuboidRenderInfosPerFrame &cuboids, bool display = true);
    void onCuboidsVisibilityChanged(bool visible);
    void setNonActiveCuboidsShown(bool shown);
    void isolateCuboid(const QUuid &objectId);
    void showAllCuboids();
    void changeCuboidVisibility(const QUuid &objectId, bool visible);
    // Every stored object id outside the set is hidden.
    void setGroupIsolation(const QSet<QUuid> &objectIds);
    void setLimitCuboidsToActiveFrame(bool limit);
    void setActiveFrameForPathColor(const kestrum::common::LidarFrameKey &frameKey);
    // Re-poses every batch about its frame's calibrated sensor origin; each call starts again
    // from the identity. Batches of frames the sequence lacks are left as they are.
    void updateLidarToLidarCalibration(const std::optional<LidarToLidarCalibrationByFrame> &current,
                                       const LidarToLidarCalibrationByFrame &base);

    // Colouring inputs; they take effect at the next refresh.
    void setKestrumCuboidsWithClassifications(std::vector<LidarCuboidTrack> tracks);
    void
    updateOcclusionAndTruncationRenderInfo(QHash<QUuid, OcclusionAndTruncationRenderInfo> info);
    [[nodiscard]] CuboidColorResolver &colors() { return m_colors; }
    [[nodiscard]] scene::Color
    cuboidColor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid) const
    {
        return m_colors.colorOf(cuboid);
    }

    // Edited track, path and standalone objects.
    // The objects are in no scene: the interaction objects (infos with raycast info) in order,
    // then the edge object, then the face object (render layer 1 only).
    [[nodiscard]] SceneObjects
    createCuboidsObject3d(std::span<const PointCloudCuboidRenderInfo> infos, bool visible,
                          bool showOnTopOfEverything = false);
    void replaceCuboidThatIsBeingEdited(const std::optional<LidarCuboidTrack> &track);
    void changeCuboidPathAndCenterVisibility(bool showPaths, bool showCenters);

    std::optional<kestrum::common::LidarSequence> sequence;

    [[nodiscard]] const QSet<QUuid> &hiddenCuboidUids() const { return m_hiddenCuboidUids; }
    [[nodiscard]] const std::map<kestrum::common::LidarFrameKey, std::unique_ptr<CuboidFrameBatch>>
        &batches() const
    {
        return m_batches;
    }
    [[nodiscard]] const CuboidsPerFrame &storedCuboids() const { return m_storedCuboids; }
    [[nodiscard]] const std::map<kestrum::common::LidarFrameKey, SceneObjects> &
    editedCuboidObjects() const
    {
        return m_editedCuboidObjects;
    }
    [[nodiscard]] const std::shared_ptr<CuboidPathObject3d> &selectedCuboidPath() const
    {
        return m_selectedCuboidPath;
    }
    [[nodiscard]] bool cuboidsVisible() const { return m_cuboidsVisible; }
    [[nodiscard]] bool showNonActiveCuboids() const { return m_showNonActiveCuboids; }
    [[nodiscard]] const std::optional<QUuid> &isolatedCuboidUid() const
    {
        return m_isolatedCuboidUid;
    }
    [[nodiscard]] const QSet<QUuid> &userHiddenCuboidUids() const { return m_userHiddenCuboidUids; }

protected:
    [[nodiscard]] std::vector<kestrum::common::LidarFrameKey>
    displayableSequenceFrames() const override
    {
        return m_displayableFrames;
    }
    [[nodiscard]] std::optional<std::vector<kestrum::common::LidarFrameKey>>
    initiallyStagedFrames() const override
    {
        return m_framesToStage;
    }
    void doShowStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;
    void doHideStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;

private:
    [[nodiscard]] std::optional<QUuid> activeObjectId() const;
    [[nodiscard]] std::optional<QUuid> editedObjectId() const;
    bool recomputeHiddenSet(const std::optional<QUuid> &active);
    void refreshBatchesFromStored(bool display = false);
    void removeFrame(const kestrum::common::LidarFrameKey &frameKey);
    void upsertFrame(const kestrum::common::LidarFrameKey &frameKey,
                     std::span<const CuboidFrameBatch::Slot> cuboidSlots);
    [[nodiscard]] SceneObjects
    objectsForFrames(const std::vector<kestrum::common::LidarFrameKey> &frames,
                     bool applyFrameFilter = true) const;
    [[nodiscard]] bool isStaged(const kestrum::common::LidarFrameKey &frameKey);

    void updateSelectedCuboidPath(const LidarCuboidTrack &track);
    void removeSelectedCuboidPathObject();
    void disposeEditedCuboidMeshes();
    void syncEditedCuboidsWithFigure(const LidarCuboidTrack &track);
    void updateEditedCuboidObjects(const SceneObjects &objects,
                                   const kestrum::common::pointcloud::PointCloudCuboid &cuboid);
    std::shared_ptr<CuboidPathObject3d>
    createCuboidPathObject(const LidarCuboidTrack &track, std::shared_ptr<CuboidPathObject3d> path);

    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_framesToStage;
    Editor3dContentInteractionsCubit *m_contentInteractions;
    std::function<void(const QSet<QUuid> &)> m_onHiddenCuboidUidsChange;
    CuboidColorResolver m_colors;

    std::shared_ptr<scene::BufferGeometry> m_unitBox;
    std::shared_ptr<scene::Material> m_invisibleMaterial;
    CuboidFrameBatch::Scratch m_scratch;
    CuboidFrameBatch::ColorOf m_colorOf;

    std::map<kestrum::common::LidarFrameKey, std::unique_ptr<CuboidFrameBatch>> m_batches;
    CuboidsPerFrame m_storedCuboids;
    QSet<QUuid> m_hiddenCuboidUids;
    QSet<QUuid> m_userHiddenCuboidUids;
    bool m_showNonActiveCuboids;
    std::optional<QUuid> m_isolatedCuboidUid;
    bool m_limitCuboidsToActiveFrame = false;
    std::optional<kestrum::common::LidarFrameKey> m_activeFrameKey;
    bool m_cuboidsVisible;

    std::optional<LidarCuboidTrack> m_cuboidBeingEdited;
    std::map<kestrum::common::LidarFrameKey, SceneObjects> m_editedCuboidObjects;
    std::shared_ptr<CuboidPathObject3d> m_selectedCuboidPath;
    bool m_showCuboidPaths = true;
    bool m_showCuboidCenters = true;
};

} // namespace annotation_editor
