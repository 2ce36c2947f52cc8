#include "kestrum_ui_kit/buttons/ui_kit_ink_well_wrapper.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitInkWellWrapper::UIKitInkWellWrapper(QWidget *child, UIKitInkWellCallbacks callbacks,
                                         QWidget *parent)
    : QWidget(parent), m_child(child),
      m_tracker({std::move(callbacks.onTapDown), std::move(callbacks.onTapUp),
                 std::move(callbacks.onTapCancel)},
                kSlop)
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
    if (watched == m_child && event->type() == QEvent::Hide)
        m_tracker.cancel();
    return QWidget::eventFilter(watched, event);
}

void UIKitInkWellWrapper::mousePressEvent(QMouseEvent *event)
{
    if (!m_tracker.press(*event)) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
}

void UIKitInkWellWrapper::mouseMoveEvent(QMouseEvent *event)
{
    m_tracker.move(*event, rect());
    event->accept();
}

void UIKitInkWellWrapper::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracker.release(*event, rect())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

UIKitInkWellWrapper *inkWellWrapper(QWidget *child, UIKitInkWellCallbacks callbacks,
                                    QWidget *parent)
{
    return new UIKitInkWellWrapper(child, std::move(callbacks), parent);
}

} // namespace kestrum::ui_kit
