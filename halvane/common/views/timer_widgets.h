#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane {

// Shows one content widget and lets a builder replace it; a builder that returns the
// widget already shown keeps it (and may just update it).
class RebuildingContentHost : public QWidget
{
    Q_OBJECT

public:
    explicit RebuildingContentHost(QWidget *parent = nullptr);
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void setContent(QWidget *content);

private:
    QPointer<QWidget> m_content;
};

// Rebuilds its content at a fixed period (countdowns, elapsed-time texts).
class TimerWidget final : public RebuildingContentHost
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(TimerWidget &self)>;

    TimerWidget(kestrum::core::Clock &clock, std::chrono::milliseconds period, Builder builder,
                QWidget *parent = nullptr);
    ~TimerWidget() override;

    // A different period restarts the timer with it at once; the same period changes nothing.
    void setPeriod(std::chrono::milliseconds period);
    [[nodiscard]] int buildCount() const { return m_buildCount; }

private:
    void rebuild();

    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
    std::chrono::milliseconds m_period;
    Builder m_builder;
    int m_buildCount = 0;
};

// Tells its content whether its delay is still running: built once with true, and once
// more with false when the delay has passed. It never goes back; new parameters do not
// restart the delay.
class DelayedContentDisplayingWidget final : public RebuildingContentHost
{
    Q_OBJECT

public:
    using Builder =
        std::function<QWidget *(DelayedContentDisplayingWidget &self, bool isDelayActive)>;

    DelayedContentDisplayingWidget(kestrum::core::Clock &clock, std::chrono::milliseconds delay,
                                   Builder builder, QWidget *parent = nullptr);
    ~DelayedContentDisplayingWidget() override;

    // Replaces the builder and rebuilds with the current delay flag.
    void setBuilder(Builder builder);
    [[nodiscard]] bool isDelayActive() const;

private:
    void rebuild();

    std::unique_ptr<kestrum::core::ClockTimer> m_timer;
    Builder m_builder;
};

} // namespace halvane
