#include "kestrum_ui_kit/buttons/ui_kit_ink_well_wrapper.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitInkWellWrapper::UIKitInkWellWrapper(QWidget *child, UIKitInkWellCallbacks callbacks,
                                         QWidget *parent)
    : QWidget(parent), m_child(child), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("hv-ink-well"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child) {
        layout->addWidget(m_child);
        // A press on the child that the child does not take reaches us as usual; the filter
        // only notices a hide of the child in the middle of a tap.
        m_child->installEventFilter(this);
    }
}

bool UIKitInkWellWrapper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && event->type() == QEvent::Hide && m_tracking)
        cancel();
    return QWidget::eventFilter(watched, event);
}

void UIKitInkWellWrapper::cancel()
{
    m_tracking = false;
    if (m_callbacks.onTapCancel)
        m_callbacks.onTapCancel();
}

void UIKitInkWellWrapper::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_tracking = true;
    m_downAt = event->position().toPoint();
    if (m_callbacks.onTapDown)
        m_callbacks.onTapDown();
    event->accept();
}

void UIKitInkWellWrapper::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking && (event->position().toPoint() - m_downAt).manhattanLength() > kSlop)
        cancel();
    event->accept();
}

void UIKitInkWellWrapper::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_tracking) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (!rect().contains(event->position().toPoint())) {
        cancel();
        return;
    }
    m_tracking = false;
    if (m_callbacks.onTapUp)
        m_callbacks.onTapUp();
    event->accept();
}

UIKitInkWellWrapper *inkWellWrapper(QWidget *child, UIKitInkWellCallbacks callbacks,
                                    QWidget *parent)
{
    return new UIKitInkWellWrapper(child, std::move(callbacks), parent);
}

} // namespace kestrum::ui_kit
