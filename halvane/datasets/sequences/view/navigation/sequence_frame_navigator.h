#pragma once

#include "kestrum_common/lidar/lidar_frame.h"
#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/playback/playback_controller.h"
#include "kestrum_common/records/shared_enums.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace kestrum::common {
class FrameSelectionAndVisibilityControllerCubit;
struct FrameSelectionAndVisibilityControllerState;
class LidarSequence;
class NavigationGuards;
} // namespace kestrum::common

namespace halvane::sequences {

// Moves the current frame of the sequence viewer. Steps, jumps, isolation and key-held
// playback ask the navigation guards first; a guard that blocks leaves everything as it is.
// While the frames player is paused it follows the selection.
class SequenceFrameNavigator final : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        kestrum::common::FrameSelectionAndVisibilityControllerCubit &selection;
        kestrum::common::NavigationGuards &guards;
        // Whether stepping past either end wraps (the timeline playback's loop flag).
        std::function<bool()> loopEnabled;
        // Nothing while the frame loader has no state, else whether every frame has loaded.
        std::function<std::optional<bool>()> allFramesLoaded;
        // The loaded frames in timeline order.
        std::function<std::shared_ptr<const kestrum::common::LidarSequence>()> loadedSequence;
    };

    explicit SequenceFrameNavigator(Inputs inputs, QObject *parent = nullptr);
    ~SequenceFrameNavigator() override;

    // The guard answer; a guard that fails counts as a block and is reported.
    QCoro::Task<bool> canNavigateAnotherFrame();
    QCoro::Task<void> navigateToNextFrame();
    QCoro::Task<void> navigateToPreviousFrame();
    QCoro::Task<void> navigateToFrame(kestrum::common::LidarFrameKey key);
    // The selected frame is left alone without asking the guards.
    QCoro::Task<void> isolateFrame(kestrum::common::LidarFrame frame);

    // The player that keeps camera images and other media in step; absent before the
    // sequence data first load.
    void setFramesPlayer(kestrum::common::PlaybackController *player);
    [[nodiscard]] kestrum::common::PlaybackController *framesPlayer() const { return m_player; }

    // Key-held playback: starts only when the guards agree and every frame has loaded; each
    // frame index of the player is applied once.
    QCoro::Task<void> startKeyHeldPlayback(kestrum::common::PlaybackDirection direction);
    void stopKeyHeldPlayback();
    [[nodiscard]] bool isKeyHeldPlaybackActive() const { return m_keyHeldActive; }

private:
    void onFramesPlayerChangedDuringKeyHeldPlayback();
    void
    onSelectionChanged(const kestrum::common::FrameSelectionAndVisibilityControllerState &state);

    Inputs m_inputs;
    QPointer<kestrum::common::PlaybackController> m_player;
    bool m_keyHeldActive = false;
    bool m_keyHeldStarting = false;
    std::optional<qint64> m_lastHandledPlayerIndex;
    QMetaObject::Connection m_playerConnection;
    std::optional<kestrum::common::LidarFrameKey> m_lastSelectedKey;
};

} // namespace halvane::sequences
