#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"

#include "kestrum_ui_kit/buttons/ui_kit_text_lines.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

UIKitWebTextButton::UIKitWebTextButton(UIKitWebTextButtonOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setAttribute(Qt::WA_Hover);
    if (m_options.onPressed) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    if (m_options.tooltip) {
        UIKitTooltipOptions tip;
        tip.message = m_options.tooltip;
        tip.preferBelow = true;
        tip.waitDurationMs = 400;
        tip.verticalOffset = 32;
        m_tooltip = UIKitTooltip::attach(this, tip);
    }
}

double UIKitWebTextButton::iconSize() const
{
    return m_options.iconSize.value_or(16);
}

double UIKitWebTextButton::iconGap() const
{
    return m_options.icon.isNull() ? 0 : iconSize() / 2;
}

double UIKitWebTextButton::leading() const
{
    return m_options.icon.isNull() ? 0 : iconSize() + iconGap();
}

QFont UIKitWebTextButton::font() const
{
    QFont result = m_options.style.font;
    result.setUnderline(isUnderlined());
    return result;
}

QColor UIKitWebTextButton::labelColor() const
{
    if (isActiveHover())
        return m_options.hoverColor;
    return m_options.style.color.value_or(UIKitColor::getTextColor(this));
}

QColor UIKitWebTextButton::iconColor() const
{
    if (isActiveHover())
        return m_options.hoverColor;
    return m_options.iconColor.value_or(UIKitColor::getTextColor(this));
}

QStringList UIKitWebTextButton::linesAt(int width) const
{
    return wrapTextLines(m_options.text, font(), width - leading(), m_options.maxLines);
}

QStringList UIKitWebTextButton::shownLines() const
{
    return linesAt(width());
}

QSize UIKitWebTextButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const int width =
        static_cast<int>(std::ceil(leading() + metrics.horizontalAdvance(m_options.text)));
    return {width + 1, heightForWidth(width + 1)};
}

int UIKitWebTextButton::heightForWidth(int width) const
{
    const double spacing = m_options.style.lineSpacing();
    const auto count = std::max<qsizetype>(1, linesAt(width).size());
    return static_cast<int>(
        std::ceil(std::max(count * spacing, m_options.icon.isNull() ? 0.0 : iconSize())));
}

void UIKitWebTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double spacing = m_options.style.lineSpacing();
    const QStringList lines = shownLines();
    const double top = std::max(0.0, (height() - lines.size() * spacing) / 2);
    if (!m_options.icon.isNull())
        m_options.icon.paint(painter, QRectF(0, 0, iconSize(), height()), iconSize(), iconColor());
    painter.setFont(font());
    painter.setPen(labelColor());
    const double left = leading();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(left, top + i * spacing, width() - left, spacing),
                         (m_options.textAlign & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                         lines[i]);
}

void UIKitWebTextButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void UIKitWebTextButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void UIKitWebTextButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_options.onPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_options.onPressed();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kestrum::ui_kit
