#pragma once

#include <QObject>

class QWidget;

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace kestrum::ui_kit {

// A value between a lower and an upper bound that runs toward a target over time on a Clock
// (the system clock in the app, a ManualClock in tests). A run covers the full range in
// `duration`, a partial distance in the matching share of it. Starting another run, stop() or
// setValue() cancels the current run: its completion callback is dropped, never called.
class UIKitAnimationController final : public QObject
{
    Q_OBJECT

public:
    UIKitAnimationController(core::Clock &clock, std::chrono::milliseconds duration,
                             double lower = 0.0, double upper = 1.0, QObject *parent = nullptr);
    // Runs on the clock of the widget's scope, looked up anew when each run starts (so a
    // widget built before it joined its window uses the window's clock).
    UIKitAnimationController(QWidget *context, std::chrono::milliseconds duration,
                             double lower = 0.0, double upper = 1.0);
    ~UIKitAnimationController() override;

    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] std::chrono::milliseconds duration() const { return m_duration; }
    void setDuration(std::chrono::milliseconds duration) { m_duration = duration; }

    // Runs toward the target; onComplete runs when the value arrives (at once when it is there
    // already) unless the run is cancelled first.
    void animateTo(double target, std::function<void()> onComplete = {});
    void forward(std::function<void()> onComplete = {})
    {
        animateTo(m_upper, std::move(onComplete));
    }
    void reverse(std::function<void()> onComplete = {})
    {
        animateTo(m_lower, std::move(onComplete));
    }
    // Runs from min to max over period and repeats (back and forth when reverse) until stopped.
    void repeat(double min, double max, std::chrono::milliseconds period, bool reverse = false);
    void stop();
    // Stops and jumps to the value (clamped to the bounds).
    void setValue(double value);

Q_SIGNALS:
    void valueChanged(double value);

private:
    void tick();
    core::Clock &bindClock();
    void scheduleFrame();
    void publish(double value);

    core::Clock *m_clock;
    QWidget *m_context = nullptr;
    std::unique_ptr<core::ClockTimer> m_timer;
    std::chrono::milliseconds m_duration;
    double m_lower;
    double m_upper;
    double m_value;

    struct Run
    {
        double from = 0, to = 0;
        qint64 startMs = 0, lengthMs = 0;
        bool repeating = false, bounce = false;
        std::function<void()> onComplete;
    } m_run;
};

} // namespace kestrum::ui_kit
