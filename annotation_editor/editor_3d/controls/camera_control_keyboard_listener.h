#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <set>

class QKeyEvent;
class QWidget;

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace annotation_editor {

class Viewer3dControllerCubit;

// The keys of the keyboard camera control, by their position on the keyboard.
enum class CameraKey {
    w,
    s,
    a,
    d,
    q,
    e,
    arrowUp,
    arrowDown,
    arrowLeft,
    arrowRight,
    bracketLeft,
    bracketRight,
    numpadAdd,
    equal,
    numpadSubtract,
    minus,
};

// The camera key at the event's physical position: by the native scan code where the platform
// gives one we know (X11 keycodes), else by the key code, so other layouts move the same way.
[[nodiscard]] std::optional<CameraKey> cameraKeyOfEvent(const QKeyEvent &event);

// Moves, turns and scales the points while camera keys are held over the host widget. A
// ticker runs once per display frame exactly while a listed key is held; each tick sends one
// step per kind of held key (Shift: ten times the movement and rotation step, read at the
// tick). Losing focus releases every key, since their key-up events go elsewhere.
class CameraControlKeyboardListener final : public QObject
{
public:
    // One display frame.
    static constexpr int kTickIntervalMs = 16;
    static constexpr double kRotationStep = 3.141592653589793 / 4 * 33 / 4000;
    static constexpr double kPointScaleIncrease = 1.033;
    static constexpr double kPointScaleDecrease = 0.967;

    CameraControlKeyboardListener(QWidget &host, Viewer3dControllerCubit &controller,
                                  kestrum::core::Clock &clock);
    ~CameraControlKeyboardListener() override;

    [[nodiscard]] const std::set<CameraKey> &activeKeys() const { return m_activeKeys; }
    [[nodiscard]] bool tickerRunning() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the event was a camera key's.
    bool handleKeyEvent(const QKeyEvent &event, bool pressed);
    void releaseAllKeys();
    void tick();
    void sendCameraMovementEvent();
    void sendCameraRotationEvent();
    void sendMeshSizeChangeEvent();
    [[nodiscard]] double calculateDelta(CameraKey positive, CameraKey negative, double step) const;

    Viewer3dControllerCubit &m_controller;
    std::unique_ptr<kestrum::core::ClockTimer> m_ticker;
    std::set<CameraKey> m_activeKeys;
    bool m_shiftHeld = false;
};

} // namespace annotation_editor
