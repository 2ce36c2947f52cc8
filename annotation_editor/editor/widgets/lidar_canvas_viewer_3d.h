#pragma once

#include "annotation_editor/editor/widgets/lidar_editor_canvas_content_view.h"

#include <memory>

namespace annotation_editor {

class NavigationRaycasting;
class Viewer3dControllerCubit;

// The lidar canvas's viewer as the 3D viewer widget (`Viewer3d`), in its form that fills the
// space it is given. The controller must outlive the viewers made.
[[nodiscard]] LidarCanvasViewerFactory
lidarCanvasViewer3dFactory(Viewer3dControllerCubit &controller,
                           std::shared_ptr<NavigationRaycasting> navigationRaycasting);

} // namespace annotation_editor
