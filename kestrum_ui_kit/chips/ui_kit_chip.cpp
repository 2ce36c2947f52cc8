#include "kestrum_ui_kit/chips/ui_kit_chip.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr double kLabelInset = 6;
}

UIKitChip::UIKitChip(UIKitChipOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    if (m_options.onTap) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    if (m_options.maxWidth)
        setMaximumWidth(static_cast<int>(*m_options.maxWidth));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor UIKitChip::contentColor() const
{
    if (m_options.outlined && m_options.color)
        return *m_options.color;
    if (m_options.textColor)
        return *m_options.textColor;
    return m_options.color ? QColor(Qt::white) : UIKitColor::getTextColor(this);
}

QColor UIKitChip::fillColor() const
{
    if (m_options.outlined || !m_options.color) {
        QColor card = UIKitColor::getAppCardColor(this);
        card.setAlpha(128);
        return card;
    }
    return *m_options.color;
}

QColor UIKitChip::borderColor() const
{
    if (!m_options.showBorder)
        return Qt::transparent;
    if (m_options.borderColor)
        return *m_options.borderColor;
    if (!m_options.color)
        return UIKitColor::getTextColor(this);
    return m_options.outlined ? *m_options.color : QColor(Qt::transparent);
}

TextStyle UIKitChip::style() const
{
    return m_options.textStyle.value_or(UIKitTheme::ksLabelThin());
}

QMargins UIKitChip::padding() const
{
    return m_options.padding.value_or(QMargins(4, 2, 4, 2));
}

double UIKitChip::labelWidthLimit(int chipWidth) const
{
    const QMargins outer = m_options.margin + padding();
    const double inner = chipWidth - outer.left() - outer.right();
    return inner - (m_options.icon.isNull() ? 0 : kGlyphSpace) - 2 * kLabelInset;
}

QString UIKitChip::shownText() const
{
    const QFontMetricsF metrics(style().font);
    return metrics.elidedText(m_options.text, Qt::ElideRight,
                              std::max(0.0, labelWidthLimit(width())));
}

QSize UIKitChip::sizeHint() const
{
    const QFontMetricsF metrics(style().font);
    const QMargins outer = m_options.margin + padding();
    double width = metrics.horizontalAdvance(m_options.text) + 2 * kLabelInset +
                   (m_options.icon.isNull() ? 0 : kGlyphSpace) + outer.left() + outer.right();
    if (m_options.maxWidth)
        width = std::min(width, *m_options.maxWidth);
    const double height = std::max(metrics.height(), m_options.icon.isNull() ? 0.0 : kGlyphSize) +
                          outer.top() + outer.bottom();
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize UIKitChip::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void UIKitChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(m_options.margin.toMarginsF());
    const double radius = std::min(m_options.borderRadius.value_or(9999), box.height() / 2);
    const QColor border = borderColor();
    const bool drawBorder = m_options.showBorder && border.alpha() > 0;
    painter.setPen(drawBorder ? QPen(border, 1) : QPen(Qt::NoPen));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(drawBorder ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, radius, radius);

    const QRectF inner = box.marginsRemoved(padding().toMarginsF());
    const QColor content = contentColor();
    const QString text = shownText();
    const TextStyle textStyle = style();
    const QFontMetricsF metrics(textStyle.font);
    const double glyph = m_options.icon.isNull() ? 0 : kGlyphSpace;
    const double rowWidth = glyph + metrics.horizontalAdvance(text) + 2 * kLabelInset;
    double x = inner.left() + std::max(0.0, (inner.width() - rowWidth) / 2);
    if (!m_options.icon.isNull()) {
        m_options.icon.paint(painter,
                             QRectF(x + kLabelInset, inner.top(), kGlyphSize, inner.height()),
                             kGlyphSize, content);
        x += glyph;
    }
    painter.setFont(textStyle.font);
    painter.setPen(content);
    painter.drawText(
        QRectF(x + kLabelInset, inner.top(), metrics.horizontalAdvance(text) + 1, inner.height()),
        Qt::AlignLeft | Qt::AlignVCenter, text);
}

void UIKitChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_options.onTap && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_options.onTap();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kestrum::ui_kit
