#include "halvane/common/widgets/layout/resizable_footer.h"

#include "halvane/common/views/common_palette.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvane {

ResizableFooter::ResizableFooter(QWidget *timeline, double initialHeight, double minHeight,
                                 QWidget *parent)
    : QWidget(parent), m_timeline(timeline), m_dragStrip(new QWidget(this)),
      m_initialHeight(initialHeight), m_minHeight(minHeight), m_heldHeight(initialHeight)
{
    if (m_timeline)
        m_timeline->setParent(this);
    m_dragStrip->setCursor(Qt::SizeVerCursor);
    m_dragStrip->setAttribute(Qt::WA_Hover);
    m_dragStrip->setMouseTracking(true);
    m_dragStrip->installEventFilter(this);
    m_dragStrip->raise();
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    applyHeight();
}

double ResizableFooter::maxHeightFor(double availableHeight, double initialHeight, double minHeight)
{
    double maxHeight = 0.55 * availableHeight;
    if (!std::isfinite(maxHeight) || maxHeight <= 0)
        maxHeight = 2 * initialHeight;
    return std::max(maxHeight, minHeight);
}

double ResizableFooter::availableHeight() const
{
    const QWidget *parent = parentWidget();
    return parent ? parent->height() : std::numeric_limits<double>::infinity();
}

double ResizableFooter::shownHeight() const
{
    return std::clamp(m_heldHeight, m_minHeight,
                      maxHeightFor(availableHeight(), m_initialHeight, m_minHeight));
}

void ResizableFooter::dragBy(double deltaY)
{
    if (!std::isfinite(deltaY))
        return;
    m_heldHeight = std::clamp(m_heldHeight - deltaY, m_minHeight,
                              maxHeightFor(availableHeight(), m_initialHeight, m_minHeight));
    applyHeight();
}

void ResizableFooter::applyHeight()
{
    const int height = static_cast<int>(std::lround(shownHeight()));
    if (this->height() != height || minimumHeight() != height)
        setFixedHeight(height);
    update();
}

bool ResizableFooter::event(QEvent *event)
{
    // The available height is the parent's: follow it when the parent changes or resizes.
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange) {
        if (parentWidget())
            parentWidget()->installEventFilter(this);
        applyHeight();
    }
    return QWidget::event(event);
}

void ResizableFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_timeline)
        m_timeline->setGeometry(0, kLineHeight, width(), std::max(0, height() - kLineHeight));
    m_dragStrip->setGeometry(0, 0, width(), kDragStripHeight);
}

bool ResizableFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        applyHeight();
        return false;
    }
    if (watched != m_dragStrip)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        m_hovered = true;
        update();
        break;
    case QEvent::Leave:
        m_hovered = false;
        update();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_dragging = mouse->button() == Qt::LeftButton;
        m_lastDragY = mouse->globalPosition().y();
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging) {
            const double y = mouse->globalPosition().y();
            dragBy(y - m_lastDragY);
            m_lastDragY = y;
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ResizableFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), kLineHeight),
                     m_hovered ? common_palette::brandPurple() : common_palette::border(this));
}

} // namespace halvane
