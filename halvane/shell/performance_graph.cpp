#include "halvane/shell/performance_graph.h"

#include <QEvent>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

namespace halvane {

void FrameCostHistory::add(double milliseconds)
{
    if (m_size == kCapacity)
        m_sum -= m_samples[m_head];
    else
        ++m_size;
    m_samples[m_head] = milliseconds;
    m_sum += milliseconds;
    m_head = (m_head + 1) % kCapacity;
}

double FrameCostHistory::at(std::size_t index) const
{
    const std::size_t oldest = (m_head + kCapacity - m_size) % kCapacity;
    return m_samples[(oldest + index) % kCapacity];
}

double FrameCostHistory::maximum() const
{
    double most = 0.0;
    for (std::size_t i = 0; i < m_size; ++i)
        most = std::max(most, at(i));
    return most;
}

PerformanceGraph::PerformanceGraph(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-performance-overlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setFocusPolicy(Qt::NoFocus);
    m_clock.start();
}

PerformanceGraph::~PerformanceGraph()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void PerformanceGraph::watch(QWidget *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void PerformanceGraph::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watch(window());
    if (!m_timer)
        m_timer = startTimer(kRepaintIntervalMs);
}

void PerformanceGraph::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    watch(nullptr);
    if (m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
}

bool PerformanceGraph::eventFilter(QObject *watched, QEvent *event)
{
    // A frame is the window's handling of one update request (painting the dirty widgets and
    // flushing them); the graph hands the request on itself to time it, once.
    if (watched != m_window || event->type() != QEvent::UpdateRequest || m_inFrame)
        return QWidget::eventFilter(watched, event);
    m_inFrame = true;
    const qint64 start = m_clock.nsecsElapsed();
    QObject *window = m_window;
    window->event(event);
    m_inFrame = false;
    m_history.add(double(m_clock.nsecsElapsed() - start) / 1.0e6);
    m_changed = true;
    return true;
}

void PerformanceGraph::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return QWidget::timerEvent(event);
    // Repainted a few times a second, not on every frame, so the graph does not keep the
    // window drawing by itself.
    if (m_changed) {
        m_changed = false;
        update();
    }
}

void PerformanceGraph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 160));
    const QRectF plot = QRectF(rect()).adjusted(4, 18, -4, -4);
    // The vertical scale shows two budgets; a frame over budget is drawn in red.
    const double scaleMs = std::max(2.0 * kFrameBudgetMs, m_history.maximum());
    const std::size_t count = m_history.size();
    const double barWidth = plot.width() / double(FrameCostHistory::kCapacity);
    for (std::size_t i = 0; i < count; ++i) {
        const double cost = m_history.at(i);
        const double height = plot.height() * std::min(1.0, cost / scaleMs);
        const double x = plot.right() - double(count - i) * barWidth;
        painter.fillRect(QRectF(x, plot.bottom() - height, std::max(1.0, barWidth - 0.5), height),
                         cost > kFrameBudgetMs ? QColor(0xE5, 0x39, 0x35)
                                               : QColor(0x43, 0xA0, 0x47));
    }
    const double budgetY = plot.bottom() - plot.height() * (kFrameBudgetMs / scaleMs);
    painter.setPen(QPen(QColor(255, 255, 255, 180), 1, Qt::DashLine));
    painter.drawLine(QPointF(plot.left(), budgetY), QPointF(plot.right(), budgetY));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(rect()).adjusted(6, 2, -6, 0), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("UI  %1 ms/frame (max %2)")
                         .arg(m_history.average(), 0, 'f', 1)
                         .arg(m_history.maximum(), 0, 'f', 1));
}

} // namespace halvane
