#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {

class Clock;
class ClockTimer;

// Runs an action once a burst of requests has been quiet for `delay` on the given clock: each
// `schedule` restarts the wait. `flush` runs a pending action at once (a holder closing writes
// what it still owes); nothing runs after `cancel` or once this object is gone.
class DebouncedAction final
{
public:
    DebouncedAction(Clock &clock, std::chrono::milliseconds delay, std::function<void()> action);
    ~DebouncedAction();
    DebouncedAction(const DebouncedAction &) = delete;
    DebouncedAction &operator=(const DebouncedAction &) = delete;

    void schedule();
    void flush();
    void cancel();
    [[nodiscard]] bool isPending() const;

private:
    Clock &m_clock;
    std::chrono::milliseconds m_delay;
    std::function<void()> m_action;
    std::unique_ptr<ClockTimer> m_timer;
};

} // namespace kestrum::core
