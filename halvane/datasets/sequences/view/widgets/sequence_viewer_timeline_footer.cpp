#include "halvane/datasets/sequences/view/widgets/sequence_viewer_timeline_footer.h"

#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/view/navigation/sequence_cuboid_tool_access.h"
#include "halvane/datasets/sequences/view/navigation/sequence_frame_navigator.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/timeline/sequence_timeline_inputs.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_playback_join.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/segmentation/labels_loader_cubit.h>
#include <kestrum_common/unified_timeline/unified_timeline_controls.h>

#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

namespace {

DatasetSequenceDetailPageMode timelineFooterPageMode(SequenceViewerWidget &viewer)
{
    const auto &options = viewer.options();
    if (options.regions && options.regions->pageMode)
        return options.regions->pageMode->state().currentMode;
    if (options.frameData.pageMode)
        return options.frameData.pageMode();
    return viewer.state().environment().pageMode;
}

} // namespace

SequenceViewerTimelineFooter::SequenceViewerTimelineFooter(SequenceViewerWidget &viewer,
                                                           SequenceViewerPlayback &playback,
                                                           QWidget *parent)
    : QWidget(parent), m_viewer(viewer), m_playback(playback)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-timeline"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_controls = new kestrum::common::UnifiedTimelineControls(currentInputs(), this);
    layout->addWidget(m_controls);
    setFixedHeight(kHeight);

    auto &state = viewer.state();
    const auto context = viewer.context();
    follow(state.frameNavigation.frameSelectionController.get());
    follow(state.frameNavigation.playbackCubit ? playback.playback() : nullptr);
    follow(context.cameraLockToFrame);
    if (viewer.options().regions)
        follow(viewer.options().regions->pageMode);
    // Of the labels only the per-frame errors and the retrying frames are shown.
    if (auto *labels = viewer.options().frameData.labelsLoader) {
        connect(labels, &kestrum::core::StateHolder::stateChanged, this, [this, labels] {
            const auto &labelsState = labels->state();
            if (labelsState.errorsByFrameKey == m_shownLabelErrors &&
                labelsState.retryingKeys == m_shownRetryingKeys)
                return;
            refresh();
        });
    }
    connect(&playback, &SequenceViewerPlayback::cuboidToolChanged, this, [this] {
        if (auto *tool = m_playback.cuboidTool())
            follow(tool->changes());
        refresh();
    });
}

SequenceViewerTimelineFooter::~SequenceViewerTimelineFooter() = default;

void SequenceViewerTimelineFooter::follow(QObject *holder)
{
    if (auto *stateHolder = qobject_cast<kestrum::core::StateHolder *>(holder))
        connect(stateHolder, &kestrum::core::StateHolder::stateChanged, this,
                &SequenceViewerTimelineFooter::refresh, Qt::UniqueConnection);
}

void SequenceViewerTimelineFooter::refresh()
{
    if (m_viewer.state().released())
        return;
    if (auto *labels = m_viewer.options().frameData.labelsLoader) {
        m_shownLabelErrors = labels->state().errorsByFrameKey;
        m_shownRetryingKeys = labels->state().retryingKeys;
    }
    m_controls->setInputs(currentInputs());
}

kestrum::common::UnifiedTimelineInputs SequenceViewerTimelineFooter::currentInputs() const
{
    auto &state = m_viewer.state();
    auto &selection = *state.frameNavigation.frameSelectionController;
    const auto context = m_viewer.context();
    auto *playbackHolder = m_playback.playback();
    auto *labelsLoader = m_viewer.options().frameData.labelsLoader;
    auto *tool = m_playback.cuboidTool();
    const auto loaded = m_playback.loadedFrames();
    const auto texts = S::maybeOf(this).value_or(S::current());

    SequenceTimelineInputs timeline(selection.state());
    timeline.loadedFrames = loaded;
    timeline.has3dData = state.sequence().fields().totalPoints > 0;
    if (playbackHolder)
        timeline.playback = playbackHolder->state();
    timeline.pageMode = timelineFooterPageMode(m_viewer);
    timeline.cameraLocked = context.cameraLockToFrame && context.cameraLockToFrame->state().locked;
    if (tool) {
        SequenceTimelineCuboidEditor editor;
        if (const auto *cuboids = tool->selectedObjectCuboids())
            editor.selectedObjectCuboids = *cuboids;
        editor.activeFrame = tool->activeFrame();
        timeline.cuboidEditor = std::move(editor);
    }
    if (labelsLoader) {
        kestrum::common::LabelsLoaderState labels;
        labels.errorsByFrameKey = labelsLoader->state().errorsByFrameKey;
        labels.retryingKeys = labelsLoader->state().retryingKeys;
        timeline.labels = std::move(labels);
    }

    kestrum::common::UnifiedTimelineInputs inputs;
    inputs.config = sequenceTimelineConfig(timeline.pageMode);
    inputs.state = sequenceTimelineState(timeline, texts);
    inputs.height = kHeight;

    QPointer<SequenceFrameNavigator> navigator(m_playback.navigator());
    QPointer<SequenceViewerWidget> viewer(&m_viewer);
    SequenceTimelineActions actions;
    actions.playback = playbackHolder;
    actions.selection = &selection;
    actions.previousFrame = [navigator] {
        if (navigator)
            static_cast<void>(navigator->navigateToPreviousFrame());
    };
    actions.nextFrame = [navigator] {
        if (navigator)
            static_cast<void>(navigator->navigateToNextFrame());
    };
    actions.cameraToFrame = [viewer](const kestrum::common::LidarFrame &frame) {
        if (!viewer || viewer->state().released())
            return;
        auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            viewer->state().viewer3dControllerCubit);
        if (!controller)
            return;
        controller->setCameraPositionFromVector(frame.sensor.position);
        controller->setCameraRotationFromQuaternion(frame.sensor.heading);
    };
    actions.isolateFrame = [navigator](const kestrum::common::LidarFrame &frame) {
        if (navigator)
            static_cast<void>(navigator->isolateFrame(frame));
    };
    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> selectionGuard(
        &selection);
    actions.showAllFrames = [viewer, selectionGuard] {
        if (!viewer || !selectionGuard || viewer->state().released())
            return;
        auto *cuboids = sequenceViewerPart<annotation_editor::CuboidAnnotationsMeshManager>(
            viewer->state().meshManagers.cuboidAnnotationsMeshManager);
        showAllSequenceFrames(*selectionGuard, [cuboids](bool limit) {
            if (cuboids)
                cuboids->setLimitCuboidsToActiveFrame(limit);
        });
    };
    QPointer<CameraLockToFrameCubit> cameraLock(context.cameraLockToFrame);
    actions.toggleCameraLock = [cameraLock] {
        if (cameraLock)
            cameraLock->toggleCameraLock();
    };
    if (tool) {
        actions.makeActiveFrame = [tool](const kestrum::common::LidarFrameKey &key) {
            tool->makeActiveFrame(key);
        };
    }
    if (labelsLoader) {
        QPointer<kestrum::common::LabelsLoaderCubit> labels(labelsLoader);
        actions.retryLabels = [labels](const kestrum::common::LidarFrameKey &key) {
            if (labels)
                static_cast<void>(labels->retry({key}));
        };
    }
    inputs.callbacks = sequenceTimelineCallbacks(loaded, inputs.state.hasSelectedFrame, actions);

    QPointer<SequenceViewerPlayback> playback(&m_playback);
    inputs.frameJump = sequenceFrameJumpConfig(
        selection, [playback] { return playback ? playback->loadedFrames() : nullptr; },
        &m_playback.frameJumpActivation(), [] { return S::current(); });
    return inputs;
}

} // namespace halvane::sequences
