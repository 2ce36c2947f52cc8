#pragma once

#include <QObject>

#include <chrono>
#include <memory>

class QWidget;

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace kestrum::ui_kit {

// A timer on the clock of a widget's scope, looked up anew at every start (so a widget built
// before it joined its window waits on the window's clock).
class UIKitTimer final : public QObject
{
    Q_OBJECT

public:
    explicit UIKitTimer(QWidget *context);
    ~UIKitTimer() override;

    void start(std::chrono::milliseconds interval, bool singleShot);
    void stop();
    [[nodiscard]] bool isActive() const;

Q_SIGNALS:
    void timeout();

private:
    QWidget *m_context;
    core::Clock *m_clock = nullptr;
    std::unique_ptr<core::ClockTimer> m_timer;
};

} // namespace kestrum::ui_kit
