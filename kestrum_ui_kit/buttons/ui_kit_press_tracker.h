#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

class QMouseEvent;

namespace kestrum::ui_kit {

class UIKitAnimationController;

// Follows one left-button press on a widget, which forwards its mouse events. A press starts
// it (down); a release inside the area ends it as a tap (up); a release outside, or the
// pointer going too far, ends it as a cancel. Too far is outside the area, or, with a slop,
// more than that many pixels (Manhattan) from where the press began.
class UIKitPressTracker final
{
public:
    struct Callbacks
    {
        std::function<void()> down;
        std::function<void()> up;
        std::function<void()> cancel;
    };

    explicit UIKitPressTracker(Callbacks callbacks, std::optional<int> slop = std::nullopt);

    // Starts tracking a left-button press; false for other buttons (the event is not taken).
    bool press(const QMouseEvent &event);
    void move(const QMouseEvent &event, const QRect &area);
    // Ends a tracked left-button press; false when there was none to end.
    bool release(const QMouseEvent &event, const QRect &area);
    // Ends a tracked press as a cancel, for outside reasons (disabled, hidden); idle: nothing.
    void cancel();

    [[nodiscard]] bool isTracking() const { return m_tracking; }

private:
    Callbacks m_callbacks;
    std::optional<int> m_slop;
    QPoint m_downAt;
    bool m_tracking = false;
};

// The press animation of a kit button: the button sinks while pressed and rises again when
// released, and its action runs as it rises. A release before the sink has finished waits for
// it, so a quick tap still shows the whole press; a cancel drops the press at once.
class UIKitPressSink final
{
public:
    explicit UIKitPressSink(std::function<void()> onPressed);

    // The controller whose value is the depth of the press (0 up, 1 down). A controller
    // given mid-press at full depth counts as sunk.
    void setController(UIKitAnimationController *controller);

    void down();
    void up();
    void cancel();

private:
    void rise();

    std::function<void()> m_onPressed;
    QPointer<UIKitAnimationController> m_controller;
    bool m_sinkDone = false;
    bool m_releaseWaiting = false;
};

} // namespace kestrum::ui_kit
