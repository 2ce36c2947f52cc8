#pragma once

#include "annotation_editor/common/figure_attributes.h"
#include "annotation_editor/lidar/utils/cuboid_render_info.h"
#include "annotation_editor/lidar/utils/plane_figure_data.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"
#include "annotation_editor/lidar/utils/polyline_3d_track.h"
#include "annotation_editor/lidar/utils/polyline_pending_edge_object_3d.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"

#include <QPointF>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

// What the lidar canvas reads of the lidar figures. The figure classes belong to the lidar
// tools; each implements the kind below that names what the scene draws of it.

// A cuboid track (`LidarCuboidInstanceFigure`): its cuboids per frame.
class LidarCuboidTrackFigureKind
{
public:
    virtual ~LidarCuboidTrackFigureKind() = default;
    [[nodiscard]] virtual const LidarCuboidTrack &cuboidTrack() const = 0;
};

// One frame of a point-cloud segmentation figure: per-point categories and instance ids.
struct LidarFrameSegmentationEntry
{
    kestrum::common::LidarFrameKey frameKey;
    std::shared_ptr<const kestrum::common::ListBasedSegmentationData> data;
};

// The point-cloud segmentation figure (`LidarObjectInstanceSegmentationFigure`).
class LidarSegmentationFigureKind
{
public:
    virtual ~LidarSegmentationFigureKind() = default;
    // In the figure's order; a frame may appear more than once (the later entry wins).
    [[nodiscard]] virtual std::vector<LidarFrameSegmentationEntry> frameSegmentations() const = 0;
};

// A frame-independent plane (`PointCloudPlaneFigure`); its data holds no plane until fitted.
class PointCloudPlaneFigureKind
{
public:
    virtual ~PointCloudPlaneFigureKind() = default;
    [[nodiscard]] virtual const PointCloudPlaneFigureData &planeData() const = 0;
};

// The lidar-to-lidar calibration figure: the calibration parameters of every frame that has
// them, and its reference figures.
class LidarToLidarCalibrationFigureKind
{
public:
    virtual ~LidarToLidarCalibrationFigureKind() = default;
    [[nodiscard]] virtual LidarToLidarCalibrationByFrame calibrationByFrame() const = 0;
    [[nodiscard]] virtual std::vector<LidarToLidarReferenceFigure> referenceFigures() const = 0;
};

// A 3D polyline track (`Polyline3dInstanceFigure`).
class Polyline3dTrackFigureKind
{
public:
    virtual ~Polyline3dTrackFigureKind() = default;
    [[nodiscard]] virtual Polyline3dTrackPtr polylineTrack() const = 0;
};

// The edge being drawn from the focused polyline (`PolylinePendingEdge3dFigure`).
class PolylinePendingEdge3dFigureKind
{
public:
    virtual ~PolylinePendingEdge3dFigureKind() = default;
    [[nodiscard]] virtual PolylinePendingEdge3d pendingEdge() const = 0;
};

// The lasso polygon drawn flat over the 3D view (`PolygonFigureWithMutableList`): its
// vertices in screen pixels, the cursor position while drawing, and its stroke.
class LassoPolygonFigureKind
{
public:
    virtual ~LassoPolygonFigureKind() = default;
    [[nodiscard]] virtual std::vector<QPointF> vertices() const = 0;
    [[nodiscard]] virtual std::optional<QPointF> pendingVertex() const = 0;
    [[nodiscard]] virtual StrokeAttributes strokeAttributes() const = 0;
};

// The ground reconstruction figure: it has no scene content of its own.
class GroundReconstructionFigureKind
{
public:
    virtual ~GroundReconstructionFigureKind() = default;
};

} // namespace annotation_editor
