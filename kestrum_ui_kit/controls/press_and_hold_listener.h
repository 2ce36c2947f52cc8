#pragma once

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace kestrum::ui_kit {

// Triggers once when pressed and then, after the initial delay, every `interval` until released
// (the 3D viewer's on-screen navigation buttons repeat at once; the timeline's frame buttons
// wait 200 ms, so their first repeat comes 250 ms after the press). Release, cancel (hiding) and
// destruction stop it.
class PressAndHoldListener final : public QWidget
{
    Q_OBJECT

public:
    PressAndHoldListener(kestrum::core::Clock &clock, std::chrono::milliseconds interval,
                         std::function<void()> onTrigger, QWidget *child, QWidget *parent = nullptr,
                         std::chrono::milliseconds initialDelay = std::chrono::milliseconds(0));
    ~PressAndHoldListener() override;

    void press();
    void release();
    [[nodiscard]] bool isHolding() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void trigger();
    void timerFired();

    std::chrono::milliseconds m_interval;
    std::chrono::milliseconds m_initialDelay;
    bool m_waitingForFirstRepeat = false;
    std::function<void()> m_onTrigger;
    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
};

} // namespace kestrum::ui_kit
