#include "kestrum_ui_kit/inputs/ui_kit_web_radio_option_field.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr int kIndicator = 20;
constexpr int kRadioOptionFieldGap = 16;
constexpr int kRadioOptionFieldIcon = 14;
constexpr int kRadioOptionFieldIconGap = 8;

QFont titleFont()
{
    QFont font = UIKitTheme::ksBodySmall().font;
    font.setWeight(QFont::Medium);
    return font;
}
} // namespace

UIKitWebRadioOptionField::UIKitWebRadioOptionField(std::function<void()> onTap, bool selected,
                                                   UIKitIcon icon, QString title,
                                                   QString description, QColor activeColor,
                                                   QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_selected(selected), m_icon(icon),
      m_title(std::move(title)), m_description(std::move(description)), m_activeColor(activeColor)
{
    setCursor(Qt::PointingHandCursor);
}

QColor UIKitWebRadioOptionField::indicatorFill() const
{
    return m_selected ? m_activeColor : QColor(Qt::transparent);
}

QSize UIKitWebRadioOptionField::sizeHint() const
{
    const QFontMetricsF title(titleFont());
    const QFontMetricsF description(UIKitTheme::ksBodyExtraSmall().font);
    const double textWidth = std::max(kRadioOptionFieldIcon + kRadioOptionFieldIconGap +
                                          title.horizontalAdvance(m_title),
                                      description.horizontalAdvance(m_description));
    return {kIndicator + kRadioOptionFieldGap + static_cast<int>(std::ceil(textWidth)),
            static_cast<int>(
                std::ceil(std::max<double>(kIndicator, title.height() + description.height())))};
}

void UIKitWebRadioOptionField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor muted = UIKitColor::getTextColorL600D400(this);
    painter.setPen(QPen(muted, 1));
    painter.setBrush(indicatorFill());
    painter.drawEllipse(
        QRectF(0.5, (height() - kIndicator) / 2.0 + 0.5, kIndicator - 1, kIndicator - 1));
    const QFontMetricsF title(titleFont());
    const double left = kIndicator + kRadioOptionFieldGap;
    m_icon.paint(painter, QRectF(left, 0, kRadioOptionFieldIcon, title.height()),
                 kRadioOptionFieldIcon, UIKitColor::getTextColor(this));
    painter.setFont(titleFont());
    painter.setPen(UIKitColor::getTextColor(this));
    painter.drawText(QRectF(left + kRadioOptionFieldIcon + kRadioOptionFieldIconGap, 0,
                            width() - left, title.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.setFont(UIKitTheme::ksBodyExtraSmall().font);
    painter.setPen(muted);
    painter.drawText(QRectF(left, title.height(), width() - left, height() - title.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_description);
}

void UIKitWebRadioOptionField::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_onTap && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

} // namespace kestrum::ui_kit
