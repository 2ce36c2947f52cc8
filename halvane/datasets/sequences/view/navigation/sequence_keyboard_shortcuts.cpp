#include "halvane/datasets/sequences/view/navigation/sequence_keyboard_shortcuts.h"

#include <QKeyEvent>

namespace halvane::sequences {

namespace {

using kestrum::common::VisualizationModeName;

struct SequenceShortcutKeyCodes
{
    SequenceShortcutKey key;
    // Native scan code under X11/Wayland (evdev code + 8) and on Windows (set 1).
    quint32 linuxScanCode;
    quint32 windowsScanCode;
    Qt::Key fallback;
};

constexpr SequenceShortcutKeyCodes kSequenceShortcutKeyCodes[] = {
    {SequenceShortcutKey::frameJump, 42, 0x22, Qt::Key_G},
    {SequenceShortcutKey::focusToggle, 41, 0x21, Qt::Key_F},
    {SequenceShortcutKey::rayPersistence, 27, 0x13, Qt::Key_R},
    {SequenceShortcutKey::focusSelectedCuboid, 28, 0x14, Qt::Key_T},
    {SequenceShortcutKey::previousFrame, 59, 0x33, Qt::Key_Comma},
    {SequenceShortcutKey::nextFrame, 60, 0x34, Qt::Key_Period},
};

quint32 platformScanCode(const SequenceShortcutKeyCodes &codes)
{
#if defined(Q_OS_WIN)
    return codes.windowsScanCode;
#elif defined(Q_OS_LINUX)
    return codes.linuxScanCode;
#else
    Q_UNUSED(codes);
    return 0;
#endif
}

bool isSequenceKeyDown(const QKeyEvent &event)
{
    return event.type() == QEvent::KeyPress && !event.isAutoRepeat();
}

// Logical 1..6 of the main row; keypad digits are other keys.
std::optional<int> sequenceModeDigit(const QKeyEvent &event)
{
    if (event.modifiers().testFlag(Qt::KeypadModifier))
        return std::nullopt;
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_6)
        return event.key() - Qt::Key_0;
    return std::nullopt;
}

KeyEventResult activateVisualizationModeByDigit(int digit, SequenceShortcutActions &actions)
{
    const auto available = actions.availableVisualizationModes();
    if (!available)
        return KeyEventResult::ignored;
    static constexpr VisualizationModeName kFixedModes[] = {
        VisualizationModeName::label, VisualizationModeName::intensity,
        VisualizationModeName::imageProjection, VisualizationModeName::neutral,
        VisualizationModeName::rainbow};
    VisualizationModeName type;
    if (digit <= 5) {
        type = kFixedModes[digit - 1];
    } else {
        // The seventh available mode, counting from zero at six.
        constexpr std::size_t kPosition = 6;
        if (available->size() <= kPosition)
            return KeyEventResult::ignored;
        type = (*available)[kPosition];
    }
    actions.changeVisualizationModeByType(type);
    return KeyEventResult::handled;
}

KeyEventResult answered(bool done)
{
    return done ? KeyEventResult::handled : KeyEventResult::ignored;
}

} // namespace

bool isSequenceShortcutKey(const QKeyEvent &event, SequenceShortcutKey key)
{
    for (const auto &codes : kSequenceShortcutKeyCodes) {
        if (codes.key != key)
            continue;
        const quint32 expected = platformScanCode(codes);
        if (expected != 0 && event.nativeScanCode() != 0)
            return event.nativeScanCode() == expected;
        return event.key() == codes.fallback;
    }
    return false;
}

KeyEventResult handleSequenceKeyEvent(const QKeyEvent &event, SequenceShortcutActions &actions)
{
    const bool isNext = isSequenceShortcutKey(event, SequenceShortcutKey::nextFrame);
    const bool isPrevious = isSequenceShortcutKey(event, SequenceShortcutKey::previousFrame);
    if (event.type() == QEvent::KeyPress && event.isAutoRepeat() &&
        !actions.isKeyHeldPlaybackActive() && (isNext || isPrevious)) {
        actions.startKeyHeldPlayback(isNext ? kestrum::common::PlaybackDirection::forward
                                            : kestrum::common::PlaybackDirection::backward);
    }
    if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat() &&
        actions.isKeyHeldPlaybackActive() && (isNext || isPrevious)) {
        actions.stopKeyHeldPlayback();
    }
    if (!isSequenceKeyDown(event))
        return KeyEventResult::ignored;
    if (const auto digit = sequenceModeDigit(event))
        return activateVisualizationModeByDigit(*digit, actions);

    if (isSequenceShortcutKey(event, SequenceShortcutKey::focusSelectedCuboid))
        return answered(actions.focusCameraOnSelectedCuboid());
    if (isSequenceShortcutKey(event, SequenceShortcutKey::frameJump)) {
        actions.requestFrameJump();
        return KeyEventResult::handled;
    }
    if (isSequenceShortcutKey(event, SequenceShortcutKey::rayPersistence)) {
        if (event.modifiers().testFlag(Qt::ShiftModifier)) {
            actions.clearAllPersistentRays();
            return KeyEventResult::handled;
        }
        return answered(actions.persistCurrentRay());
    }
    if (isSequenceShortcutKey(event, SequenceShortcutKey::focusToggle))
        return answered(actions.toggleCuboidCameraFocus());
    if (isPrevious) {
        actions.navigateToPreviousFrame();
        return KeyEventResult::handled;
    }
    if (isNext) {
        actions.navigateToNextFrame();
        return KeyEventResult::handled;
    }
    return KeyEventResult::ignored;
}

KeyPressListenerPtr sequenceKeyPressListener(SequenceShortcutActions &actions)
{
    auto listener = std::make_shared<KeyPressListener>();
    listener->onKeyEvent = [&actions](const QKeyEvent &event) {
        return handleSequenceKeyEvent(event, actions);
    };
    listener->ignoreWhileTextInputFocused = true;
    return listener;
}

} // namespace halvane::sequences
