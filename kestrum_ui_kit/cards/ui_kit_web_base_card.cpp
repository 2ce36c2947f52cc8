#include "kestrum_ui_kit/cards/ui_kit_web_base_card.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebBaseCard::UIKitWebBaseCard(QWidget *child, const WebBaseCardOptions &options,
                                   QWidget *parent)
    : QWidget(parent), m_child(child), m_options(options)
{
    setObjectName(QStringLiteral("webBaseCard"));
    auto *layout = new QVBoxLayout(this);
    // One pixel inside the border so the border stays visible around the content.
    layout->setContentsMargins(m_options.margin + QMargins(1, 1, 1, 1));
    layout->setSpacing(0);
    if (m_child)
        layout->addWidget(m_child);
    if (m_options.interactive) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
}

void UIKitWebBaseCard::setSelected(bool selected)
{
    if (selected == m_options.selected)
        return;
    m_options.selected = selected;
    update();
}

void UIKitWebBaseCard::onHover(bool hovered)
{
    if (!m_options.interactive || hovered == m_hovered)
        return;
    m_hovered = hovered;
    update();
}

double UIKitWebBaseCard::elevation() const
{
    return m_options.elevated && (m_options.selected || m_hovered) ? 5.0 : 0.0;
}

QColor UIKitWebBaseCard::fillColor() const
{
    return m_options.selected ? UIKitColor::withOpacity(m_options.accentColor, 0.1)
                              : defaultButtonBaseColor(this, ButtonStatus::idle);
}

QColor UIKitWebBaseCard::borderColor() const
{
    return m_options.selected || m_hovered ? m_options.accentColor
                                           : UIKitColor::getWebBorderColor(this);
}

void UIKitWebBaseCard::enterEvent(QEnterEvent *)
{
    onHover(true);
}

void UIKitWebBaseCard::leaveEvent(QEvent *)
{
    onHover(false);
}

void UIKitWebBaseCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(m_options.margin.toMarginsF());
    const double radius = m_options.borderRadius;
    if (const double lift = elevation(); lift > 0) {
        // A soft black shadow below the raised surface.
        for (int i = 1; i <= 4; ++i) {
            QPainterPath shadow;
            shadow.addRoundedRect(box.adjusted(-i * 0.5, i * 0.6, i * 0.5, i * 1.1), radius + i,
                                  radius + i);
            painter.fillPath(shadow, QColor(0, 0, 0, static_cast<int>(14 - 2 * i)));
        }
    }
    QPainterPath path;
    path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, defaultButtonBaseColor(this, ButtonStatus::idle));
    painter.fillPath(path, fillColor());
    painter.setPen(QPen(borderColor(), 1));
    painter.drawPath(path);
}

} // namespace kestrum::ui_kit
