#include "halvane/datasets/sequences/view/timeline/sequence_timeline_inputs.h"

#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/i18n/s.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace halvane::sequences {

namespace {

using kestrum::common::FrameNavigationStrategyType;
using kestrum::common::FrameVisibility;
using kestrum::common::FrameVisibilityState;

FrameVisibilityState timelineVisibilityOf(const SequenceTimelineInputs &inputs,
                                          const kestrum::common::LidarFrameKey &key)
{
    const auto &list = inputs.selection.frameVisibilityState.list();
    if (!list.containsIndex(key.index))
        return FrameVisibilityState::notLoaded;
    return kestrum::common::toFrameVisibilityState(list.getAtFrameKey(key));
}

FrameNavigationStrategyType
timelineStrategyOf(const kestrum::common::FramesNavigationStrategy &strategy)
{
    if (std::holds_alternative<kestrum::common::AbsoluteLockFramesNavigationStrategy>(strategy))
        return FrameNavigationStrategyType::absolute;
    if (std::holds_alternative<kestrum::common::RelativeLockFramesNavigationStrategy>(strategy))
        return FrameNavigationStrategyType::relative;
    return FrameNavigationStrategyType::reset;
}

const kestrum::common::LidarFrame *timelineFrameAt(const kestrum::common::LidarSequence *frames,
                                                   int position)
{
    if (!frames || position < 0 || position >= int(frames->frames().size()))
        return nullptr;
    return &frames->frames()[std::size_t(position)];
}

} // namespace

kestrum::common::UnifiedTimelineConfig
sequenceTimelineConfig(DatasetSequenceDetailPageMode pageMode)
{
    kestrum::common::UnifiedTimelineConfig config;
    config.showFrameStrip = true;
    config.showTimelineSlider = false;
    config.showFeatureBar = true;
    config.showMapViewToggle = true;
    config.showCameraLockToggle = true;
    config.showNavigationStrategySelector = true;
    config.showCuboidIndicators = pageMode == DatasetSequenceDetailPageMode::editorCuboid ||
                                  pageMode == DatasetSequenceDetailPageMode::viewerCuboid;
    config.showStopButton = true;
    config.showStepButtons = true;
    config.showPlayBackwardButton = true;
    config.showSpeedControl = true;
    config.showLoopToggle = true;
    config.showFrameCounter = true;
    return config;
}

std::vector<kestrum::common::TimelineFrameData>
sequenceTimelineFrames(const SequenceTimelineInputs &inputs, const S &texts)
{
    std::vector<kestrum::common::TimelineFrameData> cells;
    if (!inputs.loadedFrames)
        return cells;
    const auto &selected = inputs.selection.selectedFrameState.frame();
    const auto *cuboids = inputs.cuboidEditor && inputs.cuboidEditor->selectedObjectCuboids
                              ? &*inputs.cuboidEditor->selectedObjectCuboids
                              : nullptr;
    for (const auto &frame : inputs.loadedFrames->frames()) {
        kestrum::common::TimelineFrameData cell;
        cell.frameNumber = frame.frameKey.index;
        cell.label = QString::number(frame.index);
        cell.visibility = timelineVisibilityOf(inputs, frame.frameKey);
        cell.isSelected = selected && selected->frameKey == frame.frameKey;
        if (inputs.cuboidEditor) {
            if (cuboids) {
                const auto found = cuboids->find(frame.frameKey);
                cell.hasCuboid = found != cuboids->end();
                cell.hasUniqueSize = cell.hasCuboid && found->second.uniqueSize();
            }
            cell.isActiveFrame = inputs.cuboidEditor->activeFrame == frame.frameKey;
        }
        if (inputs.labels) {
            if (inputs.labels->errorsByFrameKey.contains(frame.frameKey)) {
                cell.loadError = kestrum::common::FrameLoadError{
                    texts.feedback_sequenceViewer_labelLoadFailed_tooltip(),
                    texts.feedback_sequenceViewer_labelLoadFailed_retry(),
                    texts.feedback_sequenceViewer_labelLoadFailed_retrying()};
            }
            cell.isRetrying = inputs.labels->retryingKeys.contains(frame.frameKey);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

kestrum::common::UnifiedTimelineState sequenceTimelineState(const SequenceTimelineInputs &inputs,
                                                            const S &texts)
{
    kestrum::common::UnifiedTimelineState state;
    state.isPlaying = inputs.playback.isPlaying;
    state.speed = inputs.playback.playbackSpeed;
    state.isLooping = inputs.playback.loopEnabled;
    const int count = inputs.loadedFrames ? int(inputs.loadedFrames->frames().size()) : 0;
    const auto &selected = inputs.selection.selectedFrameState.frame();
    int selectedPosition = 0;
    if (selected && inputs.loadedFrames) {
        const auto &frames = inputs.loadedFrames->frames();
        const auto found = std::find_if(frames.begin(), frames.end(), [&](const auto &frame) {
            return frame.frameKey == selected->frameKey;
        });
        selectedPosition = found == frames.end() ? -1 : int(found - frames.begin());
    }
    state.progress = count == 0 ? 0.0 : double(selectedPosition) / double(std::max(1, count - 1));
    state.currentFrameIndex = selectedPosition;
    state.totalFrames = count;
    state.frames = sequenceTimelineFrames(inputs, texts);
    state.hasHiddenFrames = inputs.selection.frameVisibilityState.list().any(
        [](FrameVisibility visibility) { return visibility == FrameVisibility::hidden; });
    state.isCameraLocked = inputs.cameraLocked;
    state.navigationStrategy = timelineStrategyOf(inputs.selection.strategy);
    state.hasSelectedFrame = selected.has_value();
    state.has3dData = inputs.has3dData;
    state.isMapMode = inputs.selection.isMapMode;
    return state;
}

kestrum::common::UnifiedTimelineCallbacks
sequenceTimelineCallbacks(std::shared_ptr<const kestrum::common::LidarSequence> loadedFrames,
                          bool frameSelected, const SequenceTimelineActions &actions)
{
    kestrum::common::UnifiedTimelineCallbacks callbacks;
    auto *playback = actions.playback;
    auto *selection = actions.selection;
    callbacks.onPlayPause = [playback] {
        if (playback)
            playback->togglePlayPause();
    };
    callbacks.onStop = [playback] {
        if (playback)
            playback->stop();
    };
    callbacks.onStepBackward = actions.previousFrame;
    callbacks.onStepForward = actions.nextFrame;
    callbacks.onSpeedChanged = [playback](double speed) {
        if (playback)
            playback->setSpeed(speed);
    };
    callbacks.onToggleLoop = [playback] {
        if (playback)
            playback->toggleLoop();
    };
    const auto toggleVisibility = [loadedFrames, selection](int position) {
        const auto *frame = timelineFrameAt(loadedFrames.get(), position);
        if (!frame || !selection)
            return;
        const auto &list = selection->state().frameVisibilityState.list();
        const bool visible = list.containsIndex(frame->frameKey.index) &&
                             list.getAtFrameKey(frame->frameKey) == FrameVisibility::visible;
        if (visible)
            selection->hideFrame(frame->frameKey);
        else
            selection->showFrame(frame->frameKey);
    };
    callbacks.onFrameTap = toggleVisibility;
    callbacks.onToggleMapView = actions.showAllFrames;
    if (frameSelected)
        callbacks.onToggleCameraLock = actions.toggleCameraLock;
    callbacks.onNavigationStrategyChanged = [selection](FrameNavigationStrategyType type) {
        if (selection)
            selection->setStrategy(type);
    };
    const auto withFrame = [loadedFrames](
                               std::function<void(const kestrum::common::LidarFrame &)> action) {
        return [loadedFrames, action = std::move(action)](int position) {
            if (const auto *frame = timelineFrameAt(loadedFrames.get(), position); frame && action)
                action(*frame);
        };
    };
    callbacks.onFocusFrameCamera = withFrame(actions.cameraToFrame);
    callbacks.onIsolateFrame = withFrame(actions.isolateFrame);
    if (actions.makeActiveFrame) {
        callbacks.onCuboidIndicatorTap =
            withFrame([makeActive = actions.makeActiveFrame,
                       isolate = actions.isolateFrame](const kestrum::common::LidarFrame &frame) {
                makeActive(frame.frameKey);
                if (isolate)
                    isolate(frame);
            });
    }
    if (actions.retryLabels) {
        callbacks.onRetryFrame =
            withFrame([retry = actions.retryLabels](const auto &frame) { retry(frame.frameKey); });
    }
    return callbacks;
}

std::optional<QString> validateSequenceFrameJump(const kestrum::common::LidarSequence *loadedFrames,
                                                 int frameNumber, const S &texts)
{
    if (loadedFrames) {
        for (const auto &frame : loadedFrames->frames()) {
            if (frame.frameKey.index == frameNumber)
                return std::nullopt;
        }
    }
    return texts.sequenceViewer_frameJump_notLoaded(frameNumber);
}

kestrum::common::TimelineFrameJumpConfig sequenceFrameJumpConfig(
    kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection,
    std::function<std::shared_ptr<const kestrum::common::LidarSequence>()> loadedFrames,
    kestrum::common::TimelineFrameJumpActivation *activation, std::function<S()> texts)
{
    kestrum::common::TimelineFrameJumpConfig config;
    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> guard(&selection);
    config.onJumpToFrame = [guard](int frameNumber) {
        if (guard)
            guard->goToFrameWithIndexInSequence(frameNumber);
    };
    config.activation = activation;
    config.validate = [loadedFrames = std::move(loadedFrames),
                       texts = std::move(texts)](int frameNumber) {
        const auto frames = loadedFrames ? loadedFrames() : nullptr;
        return validateSequenceFrameJump(frames.get(), frameNumber, texts());
    };
    return config;
}

void showAllSequenceFrames(kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection,
                           const std::function<void(bool)> &limitCuboidsToActiveFrame)
{
    const auto &state = selection.state();
    const auto limit = [&](bool value) {
        if (limitCuboidsToActiveFrame)
            limitCuboidsToActiveFrame(value);
    };
    if (state.isMapMode) {
        selection.toggleMapMode();
        limit(false);
        return;
    }
    const bool anyHidden = state.frameVisibilityState.list().any(
        [](FrameVisibility visibility) { return visibility == FrameVisibility::hidden; });
    if (anyHidden) {
        selection.showAllFrames();
        limit(false);
    } else {
        selection.toggleMapMode();
        limit(true);
    }
}

std::vector<CocTimelineEvent> sequenceCocTimelineEvents(const SequenceDetail &sequence)
{
    const auto &metadata = sequence.fields().metadata;
    if (!metadata)
        return {};
    const auto found = metadata->find(QStringLiteral("coc_timeline"));
    if (found == metadata->end())
        return {};
    return CocTimelineEvent::parseList(found->second.json());
}

bool shouldShowMissingCropDataWarning(std::optional<bool> userIsStaff, bool hasCropData,
                                      const std::optional<QString> &datasetOwnerName,
                                      const QString &cropCustomerOwnerIdentifier)
{
    return userIsStaff.value_or(false) && !hasCropData && datasetOwnerName &&
           !cropCustomerOwnerIdentifier.isEmpty() &&
           datasetOwnerName->contains(cropCustomerOwnerIdentifier);
}

} // namespace halvane::sequences
