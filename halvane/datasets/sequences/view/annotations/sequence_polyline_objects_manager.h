#pragma once

#include <memory>

namespace annotation_editor {
class PointCloudPolylineRenderingSettingsCubit;
class PolylineAnnotations3dObjectsManager;
} // namespace annotation_editor

namespace halvane::sequences {

class SequenceViewerState;

// The viewer's manager of point-cloud polylines in the 3D scene, made while the viewer creates
// its components: drawn in the configured colour mode and with the given drawing settings,
// shown while the 4D polylines are, its hidden polylines reported to the individual
// visibility holder and its points-under-polylines switch applied to the point cloud. The
// stored polylines reach it through the existing-annotations listener, which starts after the
// components; the page's "polyline objects manager created" callback hears of it. The state
// and the drawing settings must outlive the manager.
[[nodiscard]] std::unique_ptr<annotation_editor::PolylineAnnotations3dObjectsManager>
createSequencePolylineObjectsManager(
    SequenceViewerState &state,
    annotation_editor::PointCloudPolylineRenderingSettingsCubit &settings);

} // namespace halvane::sequences
