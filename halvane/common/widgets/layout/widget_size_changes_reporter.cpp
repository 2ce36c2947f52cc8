#include "halvane/common/widgets/layout/widget_size_changes_reporter.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QGraphicsOpacityEffect>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace halvane {

namespace {

QVBoxLayout *passThroughLayout(QWidget *owner, QWidget *child)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    return layout;
}

} // namespace

WidgetSizeChangesReporter::WidgetSizeChangesReporter(QWidget *child, RectChanged onRectChanged,
                                                     QString debugLabel,
                                                     TransformChanged onTransformChanged,
                                                     bool paintChild, QWidget *parent)
    : QWidget(parent), m_child(child), m_onRectChanged(std::move(onRectChanged)),
      m_onTransformChanged(std::move(onTransformChanged)), m_debugLabel(std::move(debugLabel)),
      m_paintChild(true)
{
    passThroughLayout(this, child);
    setPaintChild(paintChild);
}

void WidgetSizeChangesReporter::setPaintChild(bool paintChild)
{
    if (m_paintChild == paintChild || !m_child)
        return;
    m_paintChild = paintChild;
    if (paintChild) {
        m_child->setGraphicsEffect(nullptr);
    } else {
        // Laid out and reported as usual, but drawn by someone else (the shared canvas).
        auto *invisible = new QGraphicsOpacityEffect(m_child);
        invisible->setOpacity(0);
        m_child->setGraphicsEffect(invisible);
    }
}

void WidgetSizeChangesReporter::paintEvent(QPaintEvent *)
{
    scheduleCheck();
}

void WidgetSizeChangesReporter::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    scheduleCheck();
}

void WidgetSizeChangesReporter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scheduleCheck();
}

void WidgetSizeChangesReporter::scheduleCheck()
{
    if (m_checkScheduled)
        return;
    m_checkScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_checkScheduled = false;
        checkRect();
    });
}

void WidgetSizeChangesReporter::checkRect()
{
    if (!window())
        return;
    QSizeF size = m_child ? QSizeF(m_child->size()) : QSizeF(this->size());
    if (size.width() <= 0 || size.height() <= 0)
        size = this->size();
    const QWidget *origin = m_child ? m_child : this;
    const QPointF topLeft = origin->mapTo(window(), QPointF(0, 0));
    QRectF rect(topLeft, size);
    if (!std::isfinite(rect.left()) || !std::isfinite(rect.top()) || !std::isfinite(rect.right()) ||
        !std::isfinite(rect.bottom()))
        rect = QRectF(QPointF(0, 0), QSizeF(this->size()));
    if (m_lastRect && *m_lastRect == rect)
        return;
    m_lastRect = rect;
    try {
        if (m_onRectChanged)
            m_onRectChanged(rect);
        if (m_onTransformChanged)
            m_onTransformChanged(size, rect);
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

BoardReadyStateWindowMarkerView::BoardReadyStateWindowMarkerView(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    passThroughLayout(this, child);
}

} // namespace halvane
