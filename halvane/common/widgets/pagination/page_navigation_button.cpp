#include "halvane/common/widgets/pagination/page_navigation_button.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace halvane {

PageNavigationButton::PageNavigationButton(bool enabled, bool selected, std::function<void()> onTap,
                                           QWidget *content, QWidget *parent)
    : QWidget(parent), m_enabled(enabled), m_selected(selected), m_onTap(std::move(onTap)),
      m_content(content)
{
    setObjectName(QStringLiteral("pageNavigationButton"));
    setFixedSize(kSide + 2 * kMargin, kSide);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, 0, kMargin, 0);
    if (m_content != nullptr) {
        layout->addWidget(m_content, 0, Qt::AlignCenter);
        if (!enabled) {
            auto *fade = new QGraphicsOpacityEffect(m_content);
            fade->setOpacity(0.25);
            m_content->setGraphicsEffect(fade);
        }
    }
}

QColor PageNavigationButton::backgroundColor() const
{
    if (!m_enabled) {
        return Qt::transparent;
    }
    if (m_selected) {
        return QColor(0xFFA422E1);
    }
    if (m_hovered) {
        QColor border = kestrum::ui_kit::UIKitColor::getWebBorderColor(this);
        border.setAlphaF(0.25f);
        return border;
    }
    return Qt::transparent;
}

void PageNavigationButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawEllipse(QRectF(kMargin, 0, kSide, kSide));
}

void PageNavigationButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void PageNavigationButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void PageNavigationButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_enabled && event->button() == Qt::LeftButton && rect().contains(event->pos()) &&
        m_onTap) {
        m_onTap();
    }
}

void PageNavigationButton::keyPressEvent(QKeyEvent *event)
{
    if (m_enabled && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                      event->key() == Qt::Key_Space)) {
        if (m_onTap) {
            m_onTap();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace halvane
