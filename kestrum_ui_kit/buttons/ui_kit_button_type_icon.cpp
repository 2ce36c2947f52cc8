#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"

#include <QMouseEvent>

namespace kestrum::ui_kit {

UIKitButtonTypeIcon::UIKitButtonTypeIcon(QWidget *child, std::function<void()> onPressed,
                                         double width, double height, QWidget *parent)
    : QWidget(parent), m_child(child), m_onPressed(std::move(onPressed)),
      m_size(qRound(width), qRound(height))
{
    setFixedSize(m_size);
    setEnabled(static_cast<bool>(m_onPressed));
    setAccessibleName(QStringLiteral("button"));
    if (m_onPressed)
        setCursor(Qt::PointingHandCursor);
    if (m_child) {
        m_child->setParent(this);
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_child->show();
    }
}

int UIKitButtonTypeIcon::stateKey() const
{
    if (!m_onPressed)
        return 0;
    return m_highlighted ? 1 : 2;
}

QSize UIKitButtonTypeIcon::sizeHint() const
{
    return m_size;
}

void UIKitButtonTypeIcon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_child)
        return;
    // The child takes its own size (its hint within its limits; a child without a hint takes its
    // minimum) up to the tap area, centred. A child that cannot shrink that far (a fixed size)
    // stays centred and is cut at the edges.
    const QSize own =
        m_child->sizeHint().expandedTo(m_child->minimumSize()).boundedTo(m_child->maximumSize());
    const QSize shown = own.boundedTo(size()).expandedTo(m_child->minimumSize());
    m_child->setGeometry(
        QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
}

void UIKitButtonTypeIcon::mousePressEvent(QMouseEvent *event)
{
    if (!m_onPressed || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_highlighted = true;
}

void UIKitButtonTypeIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_highlighted)
        return QWidget::mouseReleaseEvent(event);
    m_highlighted = false;
    if (rect().contains(event->position().toPoint()) && m_onPressed)
        m_onPressed();
}

} // namespace kestrum::ui_kit
