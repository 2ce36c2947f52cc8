#pragma once

#include "halvane/common/utils/debouncer.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/listeners/sequence_scene_targets.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_state.h"
#include "annotation_editor/lidar/categories_visibility/segmentation_categories_visibility_cubit.h"
#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_state.h"
#include "kestrum_common/lidar/visualization_mode_name.h"
#include "kestrum_common/sequences/sequence_status.h"

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::api {
struct User;
}

namespace halvane::sequences {

class SequenceListenerTable;
struct LidarCalibrationSubmissionState;
struct SequenceViewerCallbacks;

// The holders the secondary rows watch. The 3D controller's row set needs the 3D view.
struct SequenceSecondaryListenerSources
{
    kestrum::core::Cubit<annotation_editor::Viewer3dControllerCubitState> &viewer3d;
    kestrum::core::Cubit<kestrum::common::FrameSelectionAndVisibilityControllerState>
        &frameSelection;
    kestrum::core::Cubit<CuboidVisiblityState> *cuboidVisibility = nullptr;
    kestrum::core::Cubit<annotation_editor::SegmentationCategoriesVisibilityState>
        *categoriesVisibility = nullptr;
    kestrum::core::Cubit<ChunkPointsVisualizationState> *chunkPoints = nullptr;
    kestrum::core::Cubit<Polylines4DVisibilityState> *polylines4DVisibility = nullptr;
    // The lidar calibration saves; given only when the viewer has a dataset or slice.
    kestrum::core::Cubit<LidarCalibrationSubmissionState> *calibrationSubmission = nullptr;
};

// What the rows call besides the host's callbacks.
struct SequenceSecondaryListenerActions
{
    // The frame change listener of the navigation.
    std::function<void(const std::optional<kestrum::common::LidarFrame> &)> onSelectedFrameChanged;
    // Camera movement counts as user activity for the work-time tracking.
    std::function<void()> onUserActivity;
    // The scene managers the rows act on; none when absent.
    SequenceSceneTargetsSource sceneTargets;
    // The notifications of the page, by title and message.
    std::function<void(const QString &title, const QString &message)> showError;
    std::function<void(const QString &title, const QString &message)> showSuccess;
    // A lidar calibration was saved: what was sent becomes the reference of the next save.
    std::function<void()> onCalibrationSaved;
};

// The secondary rows that report view changes to the host page, with the viewer's three
// 100 ms debouncers (point scale, camera state, hidden frames): a change within 100 ms of the
// previous one postpones the report, which then carries the last state.
class SequenceSecondaryListeners final
{
public:
    static constexpr std::chrono::milliseconds kReportDebounce{100};

    explicit SequenceSecondaryListeners(kestrum::core::Clock &clock);

    // Adds the rows in table order. `callbacks` must outlive the table.
    void install(SequenceListenerTable &table, const SequenceSecondaryListenerSources &sources,
                 const SequenceViewerCallbacks &callbacks,
                 const SequenceSecondaryListenerActions &actions);

private:
    Debouncer m_pointScaleDebouncer;
    Debouncer m_cameraStateDebouncer;
    Debouncer m_hiddenFramesDebouncer;
};

// The point cloud's colouring each time its scene is created: the first time the mode the page
// address names (the 3D controller's settings then reach the point cloud); every later time
// the label mode in the segmentation editor and the intensity mode otherwise, when the
// controller offers one.
class SequenceVisualizationModeSwitch final
{
public:
    SequenceVisualizationModeSwitch(
        std::optional<kestrum::common::VisualizationModeQueryParamsDefinition> initialMode,
        std::function<DatasetSequenceDetailPageMode()> pageMode,
        SequenceSceneTargetsSource targets);

    // Called after the point cloud created its initial scene.
    void afterInitialScene();
    [[nodiscard]] bool initialModeApplied() const { return m_initialModeApplied; }

private:
    std::optional<kestrum::common::VisualizationModeQueryParamsDefinition> m_initialMode;
    std::function<DatasetSequenceDetailPageMode()> m_pageMode;
    SequenceSceneTargetsSource m_targets;
    bool m_initialModeApplied = false;
};

// The sequence indices of the frames marked hidden.
[[nodiscard]] std::vector<int>
sequenceHiddenFrameIds(const kestrum::common::FrameSelectionAndVisibilityControllerState &state);

// The selected frame's sequence index, -1 when nothing is selected.
[[nodiscard]] int sequenceSelectedFrameIndex(
    const kestrum::common::FrameSelectionAndVisibilityControllerState &state);

// Whether the signed-in user (none: nobody) may see the loaded labels of a sequence.
[[nodiscard]] bool shouldDisplaySequenceLabels(const kestrum::api::User *user,
                                               kestrum::common::SequenceStatus status);

} // namespace halvane::sequences
