#pragma once

#include "halvane/common/shortcuts/key_press_listener.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/datasets/sequences/view/navigation/sequence_keyboard_shortcuts.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace kestrum::common {
class LidarSequence;
class PlaybackController;
class TimelineFrameJumpActivation;
struct FrameSelectionAndVisibilityControllerState;
} // namespace kestrum::common

namespace halvane::sequences {

class SequenceCameraFrameFollower;
class SequenceCuboidToolAccess;
class SequenceFrameNavigator;
class SequencePlaybackCubit;
class SequenceViewerWidget;
struct LidarSequenceDataLoaderState;

// Joins frame navigation and playback to a viewer whose components exist: makes the frame
// navigator and the camera's frame follower into the viewer state (released in its fixed
// order), the frames player once the first frames are held, the page-wide key listener of the
// viewer's shortcuts and the frame-jump request the timeline opens its dialog on. Lives as a
// child of the viewer widget; reads every holder through the viewer and finds nothing after
// the viewer's release.
class SequenceViewerPlayback final : public QObject, private SequenceShortcutActions
{
    Q_OBJECT

public:
    explicit SequenceViewerPlayback(SequenceViewerWidget &viewer);
    ~SequenceViewerPlayback() override;

    [[nodiscard]] SequenceFrameNavigator *navigator() const;
    [[nodiscard]] SequencePlaybackCubit *playback() const;
    // Null until the first frames are held.
    [[nodiscard]] kestrum::common::PlaybackController *framesPlayer() const;
    [[nodiscard]] kestrum::common::TimelineFrameJumpActivation &frameJumpActivation() const
    {
        return *m_frameJump;
    }
    [[nodiscard]] const KeyPressListenerPtr &keyListener() const { return m_keyListener; }
    [[nodiscard]] PageWideKeyPressListenerView *keyListenerView() const { return m_keyView; }
    // The frames the selection moves over, in timeline order; null before any arrived.
    [[nodiscard]] std::shared_ptr<const kestrum::common::LidarSequence> loadedFrames() const;

    // The cuboid editor's tool while one exists (null when none); must outlive its use here.
    void setCuboidTool(SequenceCuboidToolAccess *tool);
    [[nodiscard]] SequenceCuboidToolAccess *cuboidTool() const { return m_cuboidTool; }

Q_SIGNALS:
    void cuboidToolChanged();

private:
    void onLoaderState(const LidarSequenceDataLoaderState &state);
    void
    onSelectionChanged(const kestrum::common::FrameSelectionAndVisibilityControllerState &state);
    void createFramesPlayer(const LidarSequenceDataLoaderState &state);
    void installKeyListener();

    // The viewer's page-wide keys.
    [[nodiscard]] bool isKeyHeldPlaybackActive() const override;
    void startKeyHeldPlayback(kestrum::common::PlaybackDirection direction) override;
    void stopKeyHeldPlayback() override;
    void navigateToPreviousFrame() override;
    void navigateToNextFrame() override;
    void requestFrameJump() override;
    [[nodiscard]] std::optional<std::vector<kestrum::common::VisualizationModeName>>
    availableVisualizationModes() const override;
    void changeVisualizationModeByType(kestrum::common::VisualizationModeName type) override;
    bool focusCameraOnSelectedCuboid() override;
    bool persistCurrentRay() override;
    void clearAllPersistentRays() override;
    bool toggleCuboidCameraFocus() override;

    SequenceViewerWidget &m_viewer;
    QPointer<SequenceFrameNavigator> m_navigator;
    std::unique_ptr<kestrum::common::TimelineFrameJumpActivation> m_frameJump;
    KeyPressListenerPtr m_keyListener;
    QPointer<PageWideKeyPressListenerView> m_keyView;
    SequenceCuboidToolAccess *m_cuboidTool = nullptr;
    std::optional<kestrum::common::LidarFrameKey> m_lastSelectedKey;
};

} // namespace halvane::sequences
