#pragma once

#include <annotation_editor/common/camera_look_at.h>

#include <functional>

namespace annotation_editor {
class Viewer3dControllerCubit;
}
namespace kestrum::common::pointcloud {
class PointCloudCuboid;
}

namespace halvane::sequences {

class SequenceViewerState;

// Where the 3D camera goes to look at a cuboid: at its world position from twice its largest
// side, behind it along x and above it, pitched down by the look-at pitch.
[[nodiscard]] annotation_editor::CameraPose
cameraPoseFocusingOnCuboid(const kestrum::common::pointcloud::PointCloudCuboid &cuboid);

// Moves the 3D camera to that pose: the position first, then the rotation.
void focusOnCuboidWithCubit(const kestrum::common::pointcloud::PointCloudCuboid &cuboid,
                            annotation_editor::Viewer3dControllerCubit &controller);

// Turns the viewer's 3D camera to a cuboid; false, moving nothing, while the viewer has no 3D
// controller (not made yet, or released).
[[nodiscard]] std::function<bool(const kestrum::common::pointcloud::PointCloudCuboid &)>
focusOnCuboidInViewer(SequenceViewerState &state);

} // namespace halvane::sequences
