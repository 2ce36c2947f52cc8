#pragma once

#include "halvane/datasets/sequence_url/cuboid_grid_view_column.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state_managers.h"

#include <annotation_editor/editor_3d/camera/camera_rotation.h>
#include <kestrum_common/lidar/lidar_frame_key.h>

#include <functional>
#include <optional>
#include <set>

class QObject;
class QWidget;

namespace halvane::sequences {

class SequenceViewerWidget;

// What the viewer hands the objects grid it shows in its "cuboidGrid" window.
struct SequenceObjectsGridInputs
{
    // Shows the frame in the viewer and leaves the grid layout.
    std::function<void(const kestrum::common::LidarFrameKey &)> onGoToFrame;
    // The viewer's active-editor changes part; null when the viewer has none.
    QObject *activeEditorChanges = nullptr;
    // The rotation the viewer's camera views share with the grid's (yaw a quarter turn).
    annotation_editor::Rotation cameraRotationDelta;
    std::function<void(const std::set<CuboidGridViewColumn> &)> onColumnVisibilityChanged;
    std::optional<std::set<CuboidGridViewColumn>> initialColumnVisibility;
    // Submits the grid's cuboid changes through the cuboid editor's submission.
    std::function<void(const CuboidEditorStateManager::Figures &)> onWorkSubmitted;
};

// Makes the objects grid's view from the viewer's inputs.
using SequenceObjectsGridBuilder =
    std::function<QWidget *(const SequenceObjectsGridInputs &inputs, QWidget *parent)>;

// The grid's inputs over one viewer; the handlers do nothing once the viewer is gone.
[[nodiscard]] SequenceObjectsGridInputs sequenceObjectsGridInputs(SequenceViewerWidget &viewer);

// Navigates the viewer to the frame (its navigation guards may keep the frame), then leaves the
// objects grid layout for the windows.
void goToFrameFromObjectsGrid(SequenceViewerWidget &viewer,
                              const kestrum::common::LidarFrameKey &key);

// Hands cuboid work to the cuboid editor's submission: a failure shows "Error: " with its text
// and nothing changed shows "No modifications to submit", as snackbars over `context`.
void submitSequenceCuboidWork(SequenceViewerWidget &viewer, QWidget *context,
                              const CuboidEditorStateManager::Figures &changes);

} // namespace halvane::sequences
