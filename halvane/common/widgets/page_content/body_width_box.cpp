#include "halvane/common/widgets/page_content/body_width_box.h"

#include "halvane/common/widgets/page_content/page_frame_parts.h"

#include <QEvent>
#include <QVBoxLayout>

#include <cmath>

namespace halvane {

BodyWidthBox::BodyWidthBox(QWidget *child, double maxWidth, QWidget *parent)
    : QWidget(parent), m_maxWidth(maxWidth)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

void BodyWidthBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updatePadding();
}

void BodyWidthBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *top = window();
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        if (top && top != this)
            top->installEventFilter(this);
    }
    updatePadding();
}

bool BodyWidthBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        updatePadding();
    return QWidget::eventFilter(watched, event);
}

void BodyWidthBox::updatePadding()
{
    const int padding =
        static_cast<int>(std::lround(Body::horizontalPadding(window()->width(), m_maxWidth)));
    const QMargins margins(padding, 0, padding, 0);
    if (layout()->contentsMargins() != margins)
        layout()->setContentsMargins(margins);
}

} // namespace halvane
