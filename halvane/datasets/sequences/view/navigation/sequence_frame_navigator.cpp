#include "halvane/datasets/sequences/view/navigation/sequence_frame_navigator.h"

#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/playback/playback_controller.h>
#include <kestrum_common/utils/navigation_guards.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

namespace halvane::sequences {

namespace {

std::optional<kestrum::common::LidarFrameKey>
selectedKeyOf(const kestrum::common::FrameSelectionAndVisibilityControllerState &state)
{
    const auto &frame = state.selectedFrameState.frame();
    if (!frame)
        return std::nullopt;
    return frame->frameKey;
}

} // namespace

SequenceFrameNavigator::SequenceFrameNavigator(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{
    m_lastSelectedKey = selectedKeyOf(m_inputs.selection.state());
    m_inputs.selection.listen(this, [this](const auto &state) { onSelectionChanged(state); });
}

SequenceFrameNavigator::~SequenceFrameNavigator()
{
    QObject::disconnect(m_playerConnection);
}

QCoro::Task<bool> SequenceFrameNavigator::canNavigateAnotherFrame()
{
    QPointer self(this);
    try {
        const auto decision = co_await m_inputs.guards.canNavigate();
        if (!self)
            co_return false;
        co_return decision == kestrum::common::NavigationDecision::proceed;
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        co_return false;
    }
}

QCoro::Task<void> SequenceFrameNavigator::navigateToNextFrame()
{
    QPointer self(this);
    const bool allowed = co_await canNavigateAnotherFrame();
    if (!self || !allowed)
        co_return;
    auto &selection = m_inputs.selection;
    if (selection.state().selectedFrameState.isLastFrame()) {
        if (m_inputs.loopEnabled && m_inputs.loopEnabled())
            selection.goToFirstFrame();
        co_return;
    }
    selection.goToNextFrame();
}

QCoro::Task<void> SequenceFrameNavigator::navigateToPreviousFrame()
{
    QPointer self(this);
    const bool allowed = co_await canNavigateAnotherFrame();
    if (!self || !allowed)
        co_return;
    auto &selection = m_inputs.selection;
    if (selection.state().selectedFrameState.isFirstFrame()) {
        if (m_inputs.loopEnabled && m_inputs.loopEnabled())
            selection.goToLastFrame();
        co_return;
    }
    selection.goToPreviousFrame();
}

QCoro::Task<void> SequenceFrameNavigator::navigateToFrame(kestrum::common::LidarFrameKey key)
{
    QPointer self(this);
    const bool allowed = co_await canNavigateAnotherFrame();
    if (!self || !allowed)
        co_return;
    m_inputs.selection.goToFrameWithKey(key);
}

QCoro::Task<void> SequenceFrameNavigator::isolateFrame(kestrum::common::LidarFrame frame)
{
    QPointer self(this);
    if (selectedKeyOf(m_inputs.selection.state()) != frame.frameKey) {
        const bool allowed = co_await canNavigateAnotherFrame();
        if (!self || !allowed)
            co_return;
    }
    m_inputs.selection.goToFrame(frame);
}

void SequenceFrameNavigator::setFramesPlayer(kestrum::common::PlaybackController *player)
{
    if (m_player == player)
        return;
    stopKeyHeldPlayback();
    m_player = player;
}

QCoro::Task<void>
SequenceFrameNavigator::startKeyHeldPlayback(kestrum::common::PlaybackDirection direction)
{
    if (m_keyHeldActive || m_keyHeldStarting)
        co_return;
    QPointer self(this);
    m_keyHeldStarting = true;
    const bool allowed = co_await canNavigateAnotherFrame();
    if (!self)
        co_return;
    m_keyHeldStarting = false;
    if (!allowed || !m_player || m_keyHeldActive)
        co_return;
    const auto loaded = m_inputs.allFramesLoaded ? m_inputs.allFramesLoaded() : std::nullopt;
    if (loaded && !*loaded)
        co_return;
    m_keyHeldActive = true;
    m_lastHandledPlayerIndex.reset();
    m_player->playContent(direction);
    m_playerConnection = connect(m_player.data(), &kestrum::common::PlaybackController::changed,
                                 this, [this] { onFramesPlayerChangedDuringKeyHeldPlayback(); });
}

void SequenceFrameNavigator::onFramesPlayerChangedDuringKeyHeldPlayback()
{
    if (!m_keyHeldActive || !m_player)
        return;
    const auto loaded = m_inputs.allFramesLoaded ? m_inputs.allFramesLoaded() : std::nullopt;
    if (loaded && *loaded) {
        const qint64 index = m_player->state().currentFrameIndex;
        if (m_lastHandledPlayerIndex == index)
            return;
        m_lastHandledPlayerIndex = index;
        const auto sequence = m_inputs.loadedSequence ? m_inputs.loadedSequence() : nullptr;
        if (sequence && index >= 0 && index < qint64(sequence->frames().size())) {
            m_inputs.selection.goToFrame(sequence->frames()[std::size_t(index)]);
            return;
        }
    }
    stopKeyHeldPlayback();
}

void SequenceFrameNavigator::stopKeyHeldPlayback()
{
    if (!m_keyHeldActive)
        return;
    m_keyHeldActive = false;
    m_lastHandledPlayerIndex.reset();
    QObject::disconnect(m_playerConnection);
    if (m_player)
        m_player->pause();
}

void SequenceFrameNavigator::onSelectionChanged(
    const kestrum::common::FrameSelectionAndVisibilityControllerState &state)
{
    const auto key = selectedKeyOf(state);
    const bool changed = key != m_lastSelectedKey;
    m_lastSelectedKey = key;
    // States arrive queued: one the selection has already left would move the player back.
    if (key != selectedKeyOf(m_inputs.selection.state()))
        return;
    // The player leads while it plays and while a held key plays it.
    if (!changed || !m_player || m_player->isPlaying() || m_keyHeldActive)
        return;
    if (const auto timelineIndex = state.selectedFrameState.currentFrameIndexInTimeline())
        m_player->setFrame(*timelineIndex);
}

} // namespace halvane::sequences
