#pragma once

#include "halvane/common/shortcuts/key_press_listener.h"

#include "kestrum_common/lidar/visualization_mode_name.h"
#include "kestrum_common/records/shared_enums.h"

#include <cstdint>
#include <optional>
#include <vector>

class QKeyEvent;

namespace halvane::sequences {

// What the viewer's page-wide keys act on. Every action degrades to "not done" when its
// object (3D view, cuboid editor, selection, cursor ray) is missing.
class SequenceShortcutActions
{
public:
    virtual ~SequenceShortcutActions() = default;

    [[nodiscard]] virtual bool isKeyHeldPlaybackActive() const = 0;
    virtual void startKeyHeldPlayback(kestrum::common::PlaybackDirection direction) = 0;
    virtual void stopKeyHeldPlayback() = 0;
    virtual void navigateToPreviousFrame() = 0;
    virtual void navigateToNextFrame() = 0;
    // Asks the timeline to open its frame-jump dialog.
    virtual void requestFrameJump() = 0;

    // The modes the 3D view offers, ordered by mode key; nothing without a 3D view.
    [[nodiscard]] virtual std::optional<std::vector<kestrum::common::VisualizationModeName>>
    availableVisualizationModes() const = 0;
    // The 3D view keeps its mode when none of that type is available.
    virtual void changeVisualizationModeByType(kestrum::common::VisualizationModeName type) = 0;
    // Points the 3D camera at the selected cuboid; false when nothing was focused.
    virtual bool focusCameraOnSelectedCuboid() = 0;
    // Pins the current cursor ray; false when there was none.
    virtual bool persistCurrentRay() = 0;
    virtual void clearAllPersistentRays() = 0;
    // Flips whether camera windows follow the selected cuboid; false when no cuboid with
    // frames is selected in an active cuboid tool.
    virtual bool toggleCuboidCameraFocus() = 0;
};

// The physical keys of the viewer, as USB HID usages.
enum class SequenceShortcutKey : std::uint32_t {
    frameJump = 0x7000A,           // G
    focusToggle = 0x70009,         // F
    rayPersistence = 0x70015,      // R
    focusSelectedCuboid = 0x70017, // T
    previousFrame = 0x70036,       // Comma
    nextFrame = 0x70037,           // Period
};

// Whether the event is of the physical key: by the native scan code where the platform gives
// one we know, else by the logical key.
[[nodiscard]] bool isSequenceShortcutKey(const QKeyEvent &event, SequenceShortcutKey key);

// The page-wide key handler of the sequence viewer. A repeat of Period or Comma starts
// key-held playback and their release ends it; only key-down events are ever consumed.
[[nodiscard]] KeyEventResult handleSequenceKeyEvent(const QKeyEvent &event,
                                                    SequenceShortcutActions &actions);

// The listener the viewer registers: not asked while a text input has the focus.
[[nodiscard]] KeyPressListenerPtr sequenceKeyPressListener(SequenceShortcutActions &actions);

} // namespace halvane::sequences
