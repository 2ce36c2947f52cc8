#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>

namespace halvane {

// The last frame costs of a window, in milliseconds, in a fixed ring (no allocation per frame).
class FrameCostHistory
{
public:
    static constexpr std::size_t kCapacity = 120;

    void add(double milliseconds);
    [[nodiscard]] std::size_t size() const { return m_size; }
    // The i-th sample, oldest first.
    [[nodiscard]] double at(std::size_t index) const;
    [[nodiscard]] double average() const { return m_size ? m_sum / double(m_size) : 0.0; }
    [[nodiscard]] double maximum() const;

private:
    std::array<double, kCapacity> m_samples{};
    std::size_t m_head = 0; // where the next sample goes
    std::size_t m_size = 0;
    double m_sum = 0.0;
};

// The rendering performance graph laid over the app: one bar per recent frame of its window,
// the time the window took to paint and show it, against the budget of a 60 Hz display. It
// takes no input. It measures only while shown.
class PerformanceGraph final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kFrameBudgetMs = 1000.0 / 60.0;
    static constexpr int kRepaintIntervalMs = 200;

    explicit PerformanceGraph(QWidget *parent = nullptr);
    ~PerformanceGraph() override;

    [[nodiscard]] const FrameCostHistory &history() const { return m_history; }
    [[nodiscard]] QSize sizeHint() const override { return {300, 64}; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void watch(QWidget *window);

    FrameCostHistory m_history;
    QPointer<QWidget> m_window;
    QElapsedTimer m_clock;
    bool m_inFrame = false;
    bool m_changed = false;
    int m_timer = 0;
};

} // namespace halvane
