#pragma once

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane {

// Triggers once when pressed and then every `interval` until released (the 3D viewer's
// on-screen navigation buttons). Release, cancel (hiding) and destruction stop it.
class PressAndHoldListener final : public QWidget
{
    Q_OBJECT

public:
    PressAndHoldListener(kestrum::core::Clock &clock, std::chrono::milliseconds interval,
                         std::function<void()> onTrigger, QWidget *child,
                         QWidget *parent = nullptr);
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

    std::chrono::milliseconds m_interval;
    std::function<void()> m_onTrigger;
    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
};

} // namespace halvane
