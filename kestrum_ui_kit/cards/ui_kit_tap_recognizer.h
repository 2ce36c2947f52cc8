#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace kestrum::ui_kit {

class UIKitTimer;

// Single and double taps on a widget (and its children). Without a double-tap action a single
// tap is reported on release; with one, a single tap waits 300 ms (on the region's clock) for
// a second tap, and a second tap in time reports only the double tap.
class UIKitTapRecognizer final : public QObject
{
    Q_OBJECT

public:
    UIKitTapRecognizer(QWidget *target, std::function<void()> onTap,
                       std::function<void()> onDoubleTap);

    void setActions(std::function<void()> onTap, std::function<void()> onDoubleTap);

    static constexpr int kDoubleTapTimeoutMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void released();

    QWidget *m_target;
    std::function<void()> m_onTap;
    std::function<void()> m_onDoubleTap;
    UIKitTimer *m_wait;
    bool m_pressed = false;
    bool m_waiting = false;
};

} // namespace kestrum::ui_kit
