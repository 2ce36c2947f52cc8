#pragma once

#include "halvane/datasets/sequences/view/popups/camera_annotation_projection.h"

#include <annotation_editor/editor/figure.h>

#include <QColor>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {
struct EditorCubitState;
class PointCloudPolylineFigure;
} // namespace annotation_editor

namespace kestrum::common {
struct LidarFrameKey;
}

namespace halvane::sequences {

// A projected outline as a figure the image editor draws but never edits: the default
// polygon look with a 2 px stroke (in the colour when given), no edge directions, drawn the
// same whether selected or not. The tracking uid, when given, is copied into the outline.
[[nodiscard]] annotation_editor::FigurePtr
projectedOutlineFigure(const kestrum::common::Polyline2d &outline, const QString &uid,
                       std::optional<QColor> colour = std::nullopt,
                       std::optional<QUuid> trackingUid = std::nullopt);

// The tracking uid of the figure the editor's active tool holds: a box's polygon's, a
// polygon's own; none for other figures or without an active figure.
[[nodiscard]] std::optional<QUuid>
activeFigureTrackingUid(const annotation_editor::EditorCubitState &state);

// The uid of the active tool's figure (none without one).
[[nodiscard]] std::optional<QString>
activeFigureUid(const annotation_editor::EditorCubitState &state);

// Where the 3D figures of one frame are looked up by tracking uid, and how they are projected.
struct Tracked3dFigureSources
{
    // The known 3D polylines, searched first.
    std::vector<std::shared_ptr<const annotation_editor::PointCloudPolylineFigure>> knownPolylines;
    // The lidar editor's editable and active figures (cuboid tracks and polylines).
    std::vector<annotation_editor::FigurePtr> editorFigures;
    // Applied to cuboids only.
    double compressionStrength = 0;
};

// The outline of the first 3D figure with the tracking uid on the camera image: a cuboid
// track through its cuboid at the frame (none when it has none there), a 3D polyline through
// the polyline projection.
[[nodiscard]] std::optional<kestrum::common::Polyline2d>
projectTracked3dFigure(const QUuid &trackingUid, const Tracked3dFigureSources &sources,
                       const kestrum::common::LidarFrameKey &frame,
                       const CameraCalibrationState &calibration, ProjectionImageSize size,
                       const kestrum::common::LidarCameraImage &image);

} // namespace halvane::sequences
