#include "halvane/datasets/sequences/view/widgets/sequence_viewer_playback_join.h"

#include "halvane/common/shortcuts/keyboard_shortcuts_registrar.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/i18n/s.h"
#include "halvane/datasets/sequences/view/navigation/sequence_shortcuts_help.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"
#include "halvane/datasets/sequences/view/navigation/sequence_camera_frame_follower.h"
#include "halvane/datasets/sequences/view/navigation/sequence_cuboid_tool_access.h"
#include "halvane/datasets/sequences/view/navigation/sequence_frame_navigator.h"
#include "halvane/datasets/sequences/view/navigation/sequence_playback_tickers.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/playback/dummy_media_source.h>
#include <kestrum_common/playback/playback_controller.h>
#include <kestrum_common/unified_timeline/unified_timeline_records.h>
#include <kestrum_common/utils/navigation_guards.h>

#include <QOpenGLWidget>

namespace halvane::sequences {

namespace {

// Follows the frame's pose with the viewer's 3D camera.
class PlaybackJoinCameraTarget final : public SequenceCameraFollowTarget
{
public:
    explicit PlaybackJoinCameraTarget(annotation_editor::Viewer3dControllerCubit &controller)
        : m_controller(controller)
    {}
    void followSensorChange(const kestrum::common::LidarSensor &previous,
                            const kestrum::common::LidarSensor &next) override
    {
        m_controller.followSensorChange(previous, next);
    }

private:
    annotation_editor::Viewer3dControllerCubit &m_controller;
};

std::optional<kestrum::common::LidarFrameKey>
playbackJoinSelectedKey(const kestrum::common::FrameSelectionAndVisibilityControllerState &state)
{
    const auto &frame = state.selectedFrameState.frame();
    return frame ? std::optional(frame->frameKey) : std::nullopt;
}

// The 3D view shown in the viewer now, if any.
QOpenGLWidget *playbackJoinShownView(const QWidget &viewer)
{
    for (auto *view : viewer.findChildren<QOpenGLWidget *>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

} // namespace

SequenceViewerPlayback::SequenceViewerPlayback(SequenceViewerWidget &viewer)
    : QObject(&viewer), m_viewer(viewer),
      m_frameJump(std::make_unique<kestrum::common::TimelineFrameJumpActivation>())
{
    auto &state = viewer.state();
    auto &selection = *state.frameNavigation.frameSelectionController;
    QPointer<SequenceViewerWidget> guard(&viewer);

    if (auto *tickers = viewer.parts().playbackTickers())
        tickers->setShownView([guard]() -> QOpenGLWidget * {
            return guard ? playbackJoinShownView(*guard) : nullptr;
        });

    SequenceFrameNavigator::Inputs inputs{selection, *state.navigationGuards, {}, {}, {}};
    inputs.loopEnabled = [this] {
        const auto *playbackHolder = playback();
        return !playbackHolder || playbackHolder->state().loopEnabled;
    };
    inputs.allFramesLoaded = [guard]() -> std::optional<bool> {
        if (!guard || guard->state().released())
            return std::nullopt;
        auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            guard->state().dataLoaders.lidarSequenceDataLoaderCubit);
        if (!loader)
            return std::nullopt;
        return loader->state().allFramesLoaded();
    };
    inputs.loadedSequence = [this] { return loadedFrames(); };
    auto navigator = std::make_unique<SequenceFrameNavigator>(std::move(inputs));
    m_navigator = navigator.get();
    setSequenceViewerFieldOnce(state.frameNavigator, std::move(navigator));

    SequenceCameraFrameFollower::Inputs follow;
    follow.cameraLocked = [guard] {
        const auto context = guard ? guard->context() : SequenceViewerContext{};
        return context.cameraLockToFrame && context.cameraLockToFrame->state().locked;
    };
    follow.selectedCuboidFrames = [this]() -> const SequenceCameraFrameFollower::CuboidsByFrame * {
        return m_cuboidTool ? m_cuboidTool->selectedObjectCuboids() : nullptr;
    };
    QPointer<SequenceFrameNavigator> navigatorGuard(m_navigator);
    QPointer<kestrum::common::FrameSelectionAndVisibilityControllerCubit> selectionGuard(
        &selection);
    // Selection states reach listeners queued: a frame the selection has already left is not
    // isolated again (that would step back to it).
    follow.isolateFrame = [navigatorGuard,
                           selectionGuard](const kestrum::common::LidarFrame &frame) {
        if (navigatorGuard && selectionGuard &&
            playbackJoinSelectedKey(selectionGuard->state()) == frame.frameKey)
            static_cast<void>(navigatorGuard->isolateFrame(frame));
    };
    auto camera = std::make_shared<std::unique_ptr<PlaybackJoinCameraTarget>>();
    follow.camera = [guard, camera]() -> SequenceCameraFollowTarget * {
        if (!guard || guard->state().released())
            return nullptr;
        auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            guard->state().viewer3dControllerCubit);
        if (!controller)
            return nullptr;
        *camera = std::make_unique<PlaybackJoinCameraTarget>(*controller);
        return camera->get();
    };
    auto follower = std::make_unique<SequenceCameraFrameFollower>(
        std::move(follow), selection.state().selectedFrameState.frame());
    setSequenceViewerFieldOnce(state.cameraFrameFollower,
                               SequenceViewerPartBox::owning(std::move(follower)));

    m_lastSelectedKey = playbackJoinSelectedKey(selection.state());
    selection.listen(this,
                     [this](const auto &selectionState) { onSelectionChanged(selectionState); });

    if (auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            state.dataLoaders.lidarSequenceDataLoaderCubit)) {
        onLoaderState(loader->state());
        loader->listen(this, [this](const LidarSequenceDataLoaderState &loaderState) {
            onLoaderState(loaderState);
        });
    }
    installKeyListener();
}

SequenceViewerPlayback::~SequenceViewerPlayback() = default;

SequenceFrameNavigator *SequenceViewerPlayback::navigator() const
{
    return m_navigator;
}

SequencePlaybackCubit *SequenceViewerPlayback::playback() const
{
    if (m_viewer.state().released())
        return nullptr;
    return sequenceViewerPart<SequencePlaybackCubit>(
        m_viewer.state().frameNavigation.playbackCubit);
}

kestrum::common::PlaybackController *SequenceViewerPlayback::framesPlayer() const
{
    if (m_viewer.state().released())
        return nullptr;
    return sequenceViewerPart<kestrum::common::PlaybackController>(
        m_viewer.state().playbackController);
}

std::shared_ptr<const kestrum::common::LidarSequence> SequenceViewerPlayback::loadedFrames() const
{
    const auto &selection = m_viewer.state().frameNavigation.frameSelectionController;
    if (m_viewer.state().released() || !selection)
        return nullptr;
    return selection->state().selectedFrameState.lidarSequence();
}

void SequenceViewerPlayback::setCuboidTool(SequenceCuboidToolAccess *tool)
{
    if (m_cuboidTool == tool)
        return;
    m_cuboidTool = tool;
    Q_EMIT cuboidToolChanged();
}

void SequenceViewerPlayback::onLoaderState(const LidarSequenceDataLoaderState &state)
{
    if (!m_viewer.state().playbackController && !state.lidarSequenceData.frames().empty())
        createFramesPlayer(state);
}

void SequenceViewerPlayback::createFramesPlayer(const LidarSequenceDataLoaderState &state)
{
    auto &viewerState = m_viewer.state();
    const auto frameCount = qint64(state.frameLoadStatuses.size());
    auto player =
        std::make_unique<kestrum::common::PlaybackController>(*m_viewer.parts().services().clock);
    // One placeholder frame of 40 ms per requested frame; the player owns its source.
    auto *source =
        kestrum::common::DummyMediaSource::withDefaultNonVideoSourceFps(frameCount).release();
    source->setParent(player.get());
    player->addMediaSource(*source);
    const auto &selected = viewerState.frameNavigation.frameSelectionController->state();
    if (const auto index = selected.selectedFrameState.currentFrameIndexInTimeline())
        player->setFrame(*index);
    auto *raw = player.get();
    viewerState.playbackController =
        SequenceViewerPartBox::owning<kestrum::common::PlaybackController>(
            std::move(player), [](kestrum::common::PlaybackController &owned) { owned.dispose(); });
    if (m_navigator)
        m_navigator->setFramesPlayer(raw);
}

void SequenceViewerPlayback::onSelectionChanged(
    const kestrum::common::FrameSelectionAndVisibilityControllerState &state)
{
    const auto key = playbackJoinSelectedKey(state);
    if (key == m_lastSelectedKey)
        return;
    m_lastSelectedKey = key;
    auto &viewerState = m_viewer.state();
    auto *follower =
        sequenceViewerPart<SequenceCameraFrameFollower>(viewerState.cameraFrameFollower);
    if (viewerState.released() || !follower)
        return;
    const auto &frame = state.selectedFrameState.frame();
    auto *perfLogger = viewerState.perfLogger.get();
    if (frame && perfLogger)
        perfLogger->startFrame(frame->frameKey.index);
    follower->onSelectedFrameChanged(frame);
    if (frame && perfLogger)
        perfLogger->endFrame();
}

void SequenceViewerPlayback::installKeyListener()
{
    m_keyListener = sequenceKeyPressListener(*this);
    // An empty view: it only holds the registration with the page's key dispatcher.
    m_keyView = new PageWideKeyPressListenerView(nullptr, m_keyListener, false, &m_viewer);
    m_keyView->setObjectName(QStringLiteral("hv-datasets-sequences-viewer-keys"));
    m_keyView->setGeometry(0, 0, 0, 0);
    m_keyView->show();
    if (auto *shortcuts = m_viewer.options().shortcuts) {
        const auto texts = S::maybeOf(&m_viewer).value_or(S::current());
        auto *registrar = new KeyboardShortcutsRegistrar(
            shortcuts, sequenceViewerShortcutsContext(texts), nullptr, &m_viewer);
        registrar->setGeometry(0, 0, 0, 0);
    }
}

// ---- keys ----

bool SequenceViewerPlayback::isKeyHeldPlaybackActive() const
{
    return m_navigator && m_navigator->isKeyHeldPlaybackActive();
}

void SequenceViewerPlayback::startKeyHeldPlayback(kestrum::common::PlaybackDirection direction)
{
    if (m_navigator)
        static_cast<void>(m_navigator->startKeyHeldPlayback(direction));
}

void SequenceViewerPlayback::stopKeyHeldPlayback()
{
    if (m_navigator)
        m_navigator->stopKeyHeldPlayback();
}

void SequenceViewerPlayback::navigateToPreviousFrame()
{
    if (m_navigator)
        static_cast<void>(m_navigator->navigateToPreviousFrame());
}

void SequenceViewerPlayback::navigateToNextFrame()
{
    if (m_navigator)
        static_cast<void>(m_navigator->navigateToNextFrame());
}

void SequenceViewerPlayback::requestFrameJump()
{
    m_frameJump->notify();
}

std::optional<std::vector<kestrum::common::VisualizationModeName>>
SequenceViewerPlayback::availableVisualizationModes() const
{
    if (m_viewer.state().released())
        return std::nullopt;
    auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
        m_viewer.state().viewer3dControllerCubit);
    if (!controller)
        return std::nullopt;
    std::vector<kestrum::common::VisualizationModeName> names;
    for (const auto &mode :
         controller->state().visualizationSettings.availableVisualizationModes.modes())
        names.push_back(mode->modeName());
    return names;
}

void SequenceViewerPlayback::changeVisualizationModeByType(
    kestrum::common::VisualizationModeName type)
{
    if (m_viewer.state().released())
        return;
    if (auto *controller = sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            m_viewer.state().viewer3dControllerCubit))
        controller->changeVisualizationModeByType(type);
}

bool SequenceViewerPlayback::focusCameraOnSelectedCuboid()
{
    if (m_viewer.state().released() || !m_cuboidTool)
        return false;
    if (!sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            m_viewer.state().viewer3dControllerCubit))
        return false;
    return m_cuboidTool->focusCameraOnSelectedCuboid();
}

bool SequenceViewerPlayback::persistCurrentRay()
{
    if (m_viewer.state().released())
        return false;
    auto *rays = sequenceViewerPart<annotation_editor::CursorRayChangeNotifier>(
        m_viewer.state().cursorRayChangeNotifier);
    return rays && rays->persistCurrentRay();
}

void SequenceViewerPlayback::clearAllPersistentRays()
{
    if (m_viewer.state().released())
        return;
    if (auto *rays = sequenceViewerPart<annotation_editor::CursorRayChangeNotifier>(
            m_viewer.state().cursorRayChangeNotifier))
        rays->clearAllPersistentRays();
}

bool SequenceViewerPlayback::toggleCuboidCameraFocus()
{
    auto &state = m_viewer.state();
    if (state.released() || !m_cuboidTool || !state.cuboidCameraFocusEnabledCubit)
        return false;
    const auto *cuboids = m_cuboidTool->selectedObjectCuboids();
    if (!cuboids || cuboids->empty())
        return false;
    state.cuboidCameraFocusEnabledCubit->toggle();
    return true;
}

} // namespace halvane::sequences
