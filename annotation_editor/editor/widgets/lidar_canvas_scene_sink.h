#pragma once

#include "annotation_editor/lidar/utils/cuboid_render_info.h"
#include "annotation_editor/lidar/utils/plane_figure_data.h"
#include "annotation_editor/lidar/utils/polyline_3d_track.h"
#include "annotation_editor/lidar/utils/polyline_pending_edge_object_3d.h"
#include "annotation_editor/tools/common/handle.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

class CuboidAnnotationsMeshManager;
class EditorHandlesMeshManager;
class LidarDataMeshManager;
class LidarLidarCalibrationReferenceObjectsAnnotationsManager;
class PlaneAnnotationsMeshManager;
class PointCloudPolylineFigure;
class Polyline3dAnnotationsMeshManager;
class PolylineAnnotations3dObjectsManager;

// A point-cloud polyline handed to the scene, and whether the user may pick it for editing.
struct LidarCanvasPolylineItem
{
    std::shared_ptr<const PointCloudPolylineFigure> figure;
    bool isSelectableForEdition = true;
};

using LidarCanvasSegmentationLabels =
    std::map<kestrum::common::LidarFrameKey, kestrum::common::ListBasedSegmentationData>;

// The scene calls of the lidar canvas, one per manager operation it uses. The canvas talks to
// the scene only through this, so a screen can be tested against a recording sink.
class LidarCanvasSceneSink
{
public:
    virtual ~LidarCanvasSceneSink() = default;

    virtual void replaceCuboidThatIsBeingEdited(const std::optional<LidarCuboidTrack> &track) = 0;
    virtual void replaceAllCuboids(const CuboidRenderInfosPerFrame &cuboids) = 0;
    virtual void
    onFocusedPolylineChanged(const std::shared_ptr<const PointCloudPolylineFigure> &figure) = 0;
    virtual void replaceNonSelectedPolylines(const std::vector<LidarCanvasPolylineItem> &items) = 0;
    virtual void
    onPendingEdgeOfFocusedPolylineChanged(const std::optional<PolylinePendingEdge3d> &edge) = 0;
    virtual void replaceFrameIndependentPlanes(
        const std::vector<std::pair<PointCloudPlaneFigureData, bool>> &planes) = 0;
    virtual void
    replaceReferenceObjects(const std::vector<LidarToLidarReferenceFigure> &figures) = 0;
    virtual void onLabelsChanged(const LidarCanvasSegmentationLabels &labels) = 0;

    // Absent managers: the calls below are never made.
    [[nodiscard]] virtual bool hasPolyline3dManager() const = 0;
    virtual void replaceAllPolylines(const std::vector<Polyline3dTrackPtr> &tracks) = 0;
    virtual void replacePolylineThatIsBeingEdited(
        const Polyline3dTrackPtr &track,
        const std::optional<kestrum::common::LidarFrameKey> &frame) = 0;
    [[nodiscard]] virtual bool hasHandlesManager() const = 0;
    virtual void replaceAllHandles(const std::vector<HandlePtr> &handles) = 0;
};

// The screen's scene managers (not owned; the page creates and disposes them).
struct LidarCanvasManagers
{
    LidarDataMeshManager *lidarData = nullptr;
    CuboidAnnotationsMeshManager *cuboids = nullptr;
    PlaneAnnotationsMeshManager *planes = nullptr;
    LidarLidarCalibrationReferenceObjectsAnnotationsManager *calibrationReferences = nullptr;
    PolylineAnnotations3dObjectsManager *polylines = nullptr;
    // Optional.
    Polyline3dAnnotationsMeshManager *polylines3d = nullptr;
    EditorHandlesMeshManager *handles = nullptr;
};

// The sink over the real managers.
class LidarCanvasManagersSink final : public LidarCanvasSceneSink
{
public:
    explicit LidarCanvasManagersSink(LidarCanvasManagers managers) : m_managers(managers) {}

    void replaceCuboidThatIsBeingEdited(const std::optional<LidarCuboidTrack> &track) override;
    void replaceAllCuboids(const CuboidRenderInfosPerFrame &cuboids) override;
    void onFocusedPolylineChanged(
        const std::shared_ptr<const PointCloudPolylineFigure> &figure) override;
    void replaceNonSelectedPolylines(const std::vector<LidarCanvasPolylineItem> &items) override;
    void onPendingEdgeOfFocusedPolylineChanged(
        const std::optional<PolylinePendingEdge3d> &edge) override;
    void replaceFrameIndependentPlanes(
        const std::vector<std::pair<PointCloudPlaneFigureData, bool>> &planes) override;
    void replaceReferenceObjects(const std::vector<LidarToLidarReferenceFigure> &figures) override;
    void onLabelsChanged(const LidarCanvasSegmentationLabels &labels) override;
    [[nodiscard]] bool hasPolyline3dManager() const override
    {
        return m_managers.polylines3d != nullptr;
    }
    void replaceAllPolylines(const std::vector<Polyline3dTrackPtr> &tracks) override;
    void replacePolylineThatIsBeingEdited(
        const Polyline3dTrackPtr &track,
        const std::optional<kestrum::common::LidarFrameKey> &frame) override;
    [[nodiscard]] bool hasHandlesManager() const override { return m_managers.handles != nullptr; }
    void replaceAllHandles(const std::vector<HandlePtr> &handles) override;

private:
    LidarCanvasManagers m_managers;
};

} // namespace annotation_editor
