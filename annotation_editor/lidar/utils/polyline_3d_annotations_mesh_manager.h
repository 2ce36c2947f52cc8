#pragma once

#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/lidar/utils/polyline_3d_track.h"
#include "annotation_editor/lidar/utils/polyline_interaction_subjects.h"
#include "annotation_editor/lidar/utils/polyline_object_3d.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace scene {
class LineSegments;
class Points;
} // namespace scene

namespace annotation_editor {

// What a pick on the static tracks found.
struct Polyline3dStaticHit
{
    kestrum::common::LidarFrameKey frameKey;
    kestrum::common::pointcloud::PointCloudPolyline polyline;
    QUuid trackingUid;
};

// One moved polyline of a cross-frame vertex drag.
struct Polyline3dMovePreview
{
    kestrum::common::LidarFrameKey frameKey;
    kestrum::common::pointcloud::PointCloudPolyline polyline;
};

// Draws the 3D polyline tracks of a sequence, one polyline object per track and frame, showing
// those of the staged frames. Static objects are every track but the edited one; the edited
// track is drawn by edited objects (its other frames) and the active object (its active frame,
// with vertex discs and edge picks). Hidden tracks are not built; an isolated track leaves only
// its static objects in the scene. A replacement keeps the objects of tracks whose value did
// not change. Also draws the 3D polyline tool's ego guideline, active-frame marker and
// cross-frame move previews.
class Polyline3dAnnotationsMeshManager final : public ThreeMeshManager,
                                               public SupportsFramesBasedVisibility
{
public:
    Polyline3dAnnotationsMeshManager(
        std::optional<kestrum::common::AnnotationColorMode> colorMode,
        std::vector<kestrum::common::LidarFrameKey> displayableSequenceFrames,
        PolylineInteractionSubjectsSink interactionSubjects,
        std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStagedFrameKeys,
        const PointCloudPolylineRenderingSettingsCubitState &renderingSettings);
    ~Polyline3dAnnotationsMeshManager() override;

    // The staged frames' objects, for the viewer to add; `enabled` is not consulted.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void dispose() override;

    void replaceAllPolylines(std::vector<Polyline3dTrackPtr> tracks, bool display = true);
    void
    replacePolylineThatIsBeingEdited(Polyline3dTrackPtr track,
                                     std::optional<kestrum::common::LidarFrameKey> activeFrameKey);

    [[nodiscard]] std::optional<PolylineEdgeHit>
    raycastActivePolyline(const scene::Raycaster &raycaster) const;
    // Staging order, then list order decide between several hits, not the distance.
    [[nodiscard]] std::optional<Polyline3dStaticHit>
    raycastAnyStaticPolyline(const scene::Raycaster &raycaster);

    void changePolylineVisibility(const QUuid &trackingUid, bool visible);
    void isolatePolyline3d(const QUuid &trackingUid);
    void showAllPolylines();
    [[nodiscard]] bool
    isTrackVisibleForCameraOverlay(const std::optional<QUuid> &trackingUid) const;

    void applyRenderingSettings(const PointCloudPolylineRenderingSettingsCubitState &settings);
    void setColorMode(std::optional<kestrum::common::AnnotationColorMode> colorMode);
    void setServerColorLookup(ServerColorLookup lookup);

    // Raised by 1 after every visibility change (hide, show, isolate, show all).
    [[nodiscard]] int visibilityRevision() const { return m_visibilityRevision; }
    void onVisibilityRevisionChanged(std::function<void(int)> listener);

    // The 3D polyline tool's guides.
    void setEgoGuideline(const std::vector<Eigen::Vector3f> &positions);
    void clearEgoGuideline();
    void setEgoActiveFrameMarker(const std::optional<Eigen::Vector3f> &position);
    void showCrossFrameMovePreviews(const std::vector<Polyline3dMovePreview> &previews);
    void clearCrossFrameMovePreviews();

    // Inspection.
    [[nodiscard]] const std::map<kestrum::common::LidarFrameKey,
                                 std::vector<std::shared_ptr<PolylineObject3d>>> &
    staticObjects() const
    {
        return m_static;
    }
    [[nodiscard]] const std::map<kestrum::common::LidarFrameKey,
                                 std::vector<std::shared_ptr<PolylineObject3d>>> &
    editedObjects() const
    {
        return m_edited;
    }
    [[nodiscard]] const std::map<kestrum::common::LidarFrameKey,
                                 std::vector<std::shared_ptr<PolylineObject3d>>> &
    movePreviews() const
    {
        return m_previews;
    }
    [[nodiscard]] const std::shared_ptr<PolylineObject3d> &activeObject() const { return m_active; }
    [[nodiscard]] const std::shared_ptr<scene::LineSegments> &guideline() const
    {
        return m_guideline;
    }
    [[nodiscard]] const std::shared_ptr<scene::Points> &guidelinePoints() const
    {
        return m_guidelinePoints;
    }
    [[nodiscard]] const std::shared_ptr<scene::Points> &activeFrameMarker() const
    {
        return m_activeFrameMarker;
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
        return m_initiallyStaged;
    }
    void doShowStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;
    void doHideStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;

private:
    using FrameObjects =
        std::map<kestrum::common::LidarFrameKey, std::vector<std::shared_ptr<PolylineObject3d>>>;
    // The objects built for one track, kept for reuse by the next replacement.
    struct BuiltTrack
    {
        Polyline3dTrackPtr track;
        std::vector<std::pair<kestrum::common::LidarFrameKey, std::shared_ptr<PolylineObject3d>>>
            objects;
    };

    [[nodiscard]] bool isDisplayable(const kestrum::common::LidarFrameKey &frameKey) const;
    [[nodiscard]] bool isStaged(const kestrum::common::LidarFrameKey &frameKey);
    [[nodiscard]] std::shared_ptr<PolylineObject3d> buildPolylineObject3d(
        const Polyline3dTrack &track, const kestrum::common::LidarFrameKey &frameKey,
        const kestrum::common::pointcloud::PointCloudPolyline &polyline, bool showPoints) const;
    [[nodiscard]] std::vector<std::shared_ptr<PolylineObject3d>>
    visibleStaticMeshesForFrame(const kestrum::common::LidarFrameKey &frameKey) const;
    [[nodiscard]] SceneObjects
    objectsForFrames(const std::vector<kestrum::common::LidarFrameKey> &frames, bool forRemoval,
                     bool includeMovePreviews) const;
    void addObjectsIfVisible(const kestrum::common::LidarFrameKey &frameKey,
                             const std::vector<std::shared_ptr<PolylineObject3d>> &objects);
    void removeAllStaticFromScene();
    void disposeEditedMeshes();
    void disposeActivePolylineObject();
    void syncEditedMeshesWithFigure(const Polyline3dTrack &track,
                                    const std::optional<kestrum::common::LidarFrameKey> &active);
    void syncActivePolylineObject(const Polyline3dTrack &track,
                                  const std::optional<kestrum::common::LidarFrameKey> &frameKey);
    void refreshInteractionSubjects();
    void raiseVisibilityRevision();
    [[nodiscard]] std::vector<std::shared_ptr<PolylineObject3d>> allLivePolylineObjects() const;
    void removeGuideline();
    void removeGuidelineVertexPoints();
    void removeActiveFrameMarker();

    std::optional<kestrum::common::AnnotationColorMode> m_colorMode;
    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    QSet<kestrum::common::LidarFrameKey> m_displayableSet;
    PolylineInteractionSubjectsSink m_interactionSubjects;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_initiallyStaged;
    PointCloudPolylineRenderingSettingsCubitState m_settings;
    ServerColorLookup m_serverColorLookup;
    // One wall quad for every object this manager builds.
    std::shared_ptr<scene::BufferGeometry> m_wallGeometry;

    FrameObjects m_static;
    QHash<QUuid, BuiltTrack> m_builtTracks;
    FrameObjects m_edited;
    Polyline3dTrackPtr m_editedTrack;
    std::shared_ptr<PolylineObject3d> m_active;
    std::optional<kestrum::common::LidarFrameKey> m_activeFrame;
    QSet<QUuid> m_hiddenTracks;
    std::vector<Polyline3dTrackPtr> m_allTracks;
    bool m_allDisplayed = true;
    std::optional<QUuid> m_isolatedTrack;
    int m_visibilityRevision = 0;
    std::vector<std::function<void(int)>> m_revisionListeners;

    FrameObjects m_previews;
    std::set<kestrum::common::LidarFrameKey> m_previewReplacedFrames;
    std::shared_ptr<scene::LineSegments> m_guideline;
    std::shared_ptr<scene::Points> m_guidelinePoints;
    std::shared_ptr<scene::Points> m_activeFrameMarker;
};

} // namespace annotation_editor
