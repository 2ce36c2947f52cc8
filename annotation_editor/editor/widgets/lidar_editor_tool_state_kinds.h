#pragma once

#include "annotation_editor/editor/figure.h"
#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/polyline/point_cloud_polyline.h"

#include <QString>

#include <optional>

namespace annotation_editor {

// What the lidar editor screens and their canvas read of the lidar tools' states. The tool
// states belong to the lidar tools; each implements the kinds that apply to it.

// A tool state that selects points through the points-selection flow
// (`ToolStateUsesPointsSelectionFlow`): the category and instance being selected.
class LidarPointsSelectionFlowStateKind
{
public:
    virtual ~LidarPointsSelectionFlowStateKind() = default;
    [[nodiscard]] virtual std::optional<int> selectionCategory() const = 0;
    [[nodiscard]] virtual std::optional<int> selectionInstanceId() const = 0;
    // True while a lasso stroke that adds or removes points is drawn.
    [[nodiscard]] virtual bool isDrawingSelectionStroke() const = 0;
};

// The segmentation tool's lasso-editing state (`EditingWithLassoLidarSegmentationToolCubitState`);
// it also implements LidarPointsSelectionFlowStateKind.
class LidarSegmentationLassoEditingStateKind
{
public:
    virtual ~LidarSegmentationLassoEditingStateKind() = default;
    // The segmentation figure being edited; null when the state holds another kind of figure.
    [[nodiscard]] virtual FigurePtr segmentationFigure() const = 0;
};

// A tool state whose handle is being dragged (the views that follow the figure wait for the
// end of the drag).
class LidarHandleInteractionStateKind
{
public:
    virtual ~LidarHandleInteractionStateKind() = default;
    [[nodiscard]] virtual bool handleInteractionInProgress() const = 0;
};

// A state of the cuboid tool (editing or view-only use).
class LidarCuboidToolStateKind
{
public:
    virtual ~LidarCuboidToolStateKind() = default;
    // The edited cuboid of the editing state, else the shown cuboid of the view-only state.
    [[nodiscard]] virtual std::optional<kestrum::common::pointcloud::PointCloudCuboid>
    activeFrameCuboid() const = 0;
    // The editing state (`EditingLidarCuboidToolCubitState`).
    [[nodiscard]] virtual bool isEditingState() const = 0;
    // The active frame of the editing state.
    [[nodiscard]] virtual std::optional<kestrum::common::LidarFrameKey> activeFrameKey() const
    {
        return std::nullopt;
    }
};

// A point-cloud polyline tool state with a selected polyline (editing, overview or
// multi-point deletion).
class LidarSelectedPolylineStateKind
{
public:
    virtual ~LidarSelectedPolylineStateKind() = default;
    [[nodiscard]] virtual kestrum::common::pointcloud::PointCloudPolyline
    selectedPolyline() const = 0;
};

// The 3D polyline tool's editing state: a notice waiting to be shown (a vertex moved on
// other frames too).
class LidarPolyline3dEditingStateKind
{
public:
    virtual ~LidarPolyline3dEditingStateKind() = default;
    [[nodiscard]] virtual std::optional<QString> pendingCrossFrameToast() const = 0;
};

// The lidar-to-lidar calibration tool's state: the calibration being edited and the version
// counter of its figure data.
class LidarCalibrationToolStateKind
{
public:
    virtual ~LidarCalibrationToolStateKind() = default;
    [[nodiscard]] virtual std::optional<LidarToLidarCalibrationByFrame> calibration() const = 0;
    [[nodiscard]] virtual std::optional<int> dataVersion() const = 0;
};

// The lidar-to-lidar calibration figure's calibration.
class LidarCalibrationDataFigureKind
{
public:
    virtual ~LidarCalibrationDataFigureKind() = default;
    [[nodiscard]] virtual std::optional<LidarToLidarCalibrationByFrame> calibration() const = 0;
};

} // namespace annotation_editor
