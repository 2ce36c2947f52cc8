#pragma once

#include <vector>

class QWidget;

namespace annotation_editor {
class ThreeMeshManager;
}

namespace halvane::sequences {

class SequenceViewerWidget;

// The 3D view of one window of the sequence viewer: a Viewer3d over the point cloud first,
// then the given scene managers, driven by the viewer's 3D controller. It must lie inside the
// viewer's 3D canvas. Null while the components do not exist yet.
[[nodiscard]] QWidget *
createSequenceViewer3dContent(SequenceViewerWidget &viewer,
                              const std::vector<annotation_editor::ThreeMeshManager *> &managers,
                              QWidget *parent);

// The scene managers every 3D window of the viewer draws besides the point cloud: cuboids,
// 3D polylines, calibration references, planes, editor handles, distance barriers, image
// panels, the car path, helper objects, chunk box and ground, those that exist.
[[nodiscard]] std::vector<annotation_editor::ThreeMeshManager *>
sequenceViewerSceneManagers(SequenceViewerWidget &viewer);

} // namespace halvane::sequences
