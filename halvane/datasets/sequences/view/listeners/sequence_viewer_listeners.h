#pragma once

#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations.h"
#include "halvane/datasets/sequences/view/listeners/sequence_cuboid_focus.h"
#include "halvane/datasets/sequences/view/listeners/sequence_primary_listeners.h"
#include "halvane/datasets/sequences/view/listeners/sequence_secondary_listeners.h"

#include "annotation_editor/editor/figure.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
class LabelsLoaderCubit;
}

namespace halvane::sequences {

class SequenceDetailsPageModeCubit;
class SequenceExistingAnnotationsListener;
class SequenceExistingAnnotationsSceneSink;
class SequenceListenerTable;
class SequenceViewerWidget;
class TimeTrackingCubit;

// What the viewer's tables read from the page beyond the viewer itself; every member is
// optional.
struct SequenceViewerListenerInputs
{
    kestrum::common::LabelsLoaderCubit *labels = nullptr;
    TimeTrackingCubit *timeTracking = nullptr;
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    // Whether the signed-in user may see the sequence's labels; none: nobody may.
    std::function<bool()> labelsShown;
    // The editor's selected cuboid, for the camera focus.
    std::function<std::optional<SequenceSelectedCuboid>()> selectedCuboid;
    // The renderer's texture of a camera image the texture pool gave (the app's uploaded KTX
    // texture); without it no image projection mode is made.
    annotation_editor::SceneTextureOfPooled sceneTextureOf;
    // The frame change listener of the navigation.
    std::function<void(const std::optional<kestrum::common::LidarFrame> &)> onSelectedFrameChanged;
};

// The primary and secondary listener tables of one sequence viewer, installed over the
// viewer's holders once its components exist, with the page's callbacks as the host. The
// secondary table needs the 3D controller and is left out without it. Both tables end with
// this object, which the viewer releases before anything else.
class SequenceViewerListeners final
{
public:
    SequenceViewerListeners(SequenceViewerWidget &viewer, SequenceViewerListenerInputs inputs);
    ~SequenceViewerListeners();

    // The point cloud created its initial scene: applies the visualization mode.
    void afterInitialScene();

    [[nodiscard]] SequenceListenerTable &primaryTable() const { return *m_primaryTable; }
    // The primary rows' own operations (the calibration editor's edits reach the image
    // projection through it).
    [[nodiscard]] SequencePrimaryListeners &primary() const { return *m_primary; }
    // Null without a 3D controller.
    [[nodiscard]] SequenceListenerTable *secondaryTable() const { return m_secondaryTable.get(); }
    [[nodiscard]] const SequenceVisualizationModeSwitch &modeSwitch() const { return m_modeSwitch; }
    [[nodiscard]] SequenceCuboidFocus *cuboidFocus() const { return m_cuboidFocus; }
    // The point-cloud polylines of the sequence's stored results, as the page last showed them.
    [[nodiscard]] std::vector<annotation_editor::FigurePtr> existingPointCloudPolylines() const;

private:
    void installPrimary(SequenceViewerWidget &viewer);
    void installSecondary(SequenceViewerWidget &viewer);
    void makeExistingAnnotations(SequenceViewerWidget &viewer);

    SequenceViewerListenerInputs m_inputs;
    SequenceSceneTargetsSource m_targets;
    std::unique_ptr<SequenceListenerTable> m_primaryTable;
    std::unique_ptr<SequenceListenerTable> m_secondaryTable;
    std::unique_ptr<SequenceExistingTracks> m_existingTracks;
    std::unique_ptr<SequenceExistingAnnotationsSceneSink> m_existingSink;
    std::unique_ptr<SequenceExistingAnnotationsListener> m_existingAnnotations;
    // The sequence's cuboids as the cuboid loader keeps them, placed for the scene; the same
    // object while the loader's list stays the same.
    kestrum::common::CuboidsByFrameKey m_sequenceCuboidsSource;
    std::shared_ptr<const SnippetCuboidsByFrame> m_sequenceCuboids;
    std::unique_ptr<SequencePrimaryListeners> m_primary;
    std::unique_ptr<SequenceSecondaryListeners> m_secondary;
    SequenceVisualizationModeSwitch m_modeSwitch;
    SequenceCuboidFocus *m_cuboidFocus = nullptr; // kept by the viewer state
};

} // namespace halvane::sequences
