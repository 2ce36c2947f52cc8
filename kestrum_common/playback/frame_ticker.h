#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace kestrum::common {

// About one display frame.
inline constexpr std::chrono::milliseconds kFrameTickInterval{16};

// Calls back once per interval with the time since start() on the clock's steady time, so a
// late or skipped tick never makes the elapsed time drift.
class FrameTicker final : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(std::chrono::milliseconds elapsed)>;

    FrameTicker(core::Clock &clock, Callback onTick,
                std::chrono::milliseconds interval = kFrameTickInterval, QObject *parent = nullptr);
    ~FrameTicker() override;

    void start();
    void stop();
    [[nodiscard]] bool isActive() const;

private:
    void handleTimeout();

    core::Clock &m_clock;
    Callback m_onTick;
    std::chrono::milliseconds m_interval;
    std::unique_ptr<core::ClockTimer> m_timer;
    qint64 m_startMs = 0;
};

} // namespace kestrum::common
