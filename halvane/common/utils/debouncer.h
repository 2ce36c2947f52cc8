#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane {

// Runs only the last action of a burst of calls, `duration` after the last call. The owner
// calls cancel() (or destroys the debouncer) when it closes; a pending action then never runs.
class Debouncer
{
public:
    Debouncer(kestrum::core::Clock &clock, std::chrono::milliseconds duration);
    ~Debouncer();

    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    void call(std::function<void()> action);
    void cancel();
    [[nodiscard]] bool isPending() const;

private:
    std::chrono::milliseconds m_duration;
    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
    std::function<void()> m_action;
};

} // namespace halvane
