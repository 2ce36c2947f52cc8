#include "kestrum_ui_kit/chips/ui_kit_status_chip.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr int kStatusChipDot = 8;
constexpr int kStatusChipGap = 6;

QFont labelFont()
{
    QFont font = UIKitTheme::ksLabelSmall().font;
    font.setWeight(QFont::Medium);
    return font;
}
} // namespace

UIKitStatusChip::UIKitStatusChip(UIKitStatusChipType type, std::optional<QString> label,
                                 std::optional<QColor> dotColor, QWidget *parent)
    : QWidget(parent), m_type(type), m_label(std::move(label)), m_dotColor(dotColor)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString UIKitStatusChip::defaultLabel(UIKitStatusChipType type)
{
    switch (type) {
    case UIKitStatusChipType::active:
        return QStringLiteral("Active");
    case UIKitStatusChipType::inactive:
        return QStringLiteral("Inactive");
    case UIKitStatusChipType::warning:
        return QStringLiteral("Warning");
    case UIKitStatusChipType::error:
        return QStringLiteral("Error");
    case UIKitStatusChipType::info:
        return QStringLiteral("Info");
    }
    return {};
}

QColor UIKitStatusChip::defaultDotColor(UIKitStatusChipType type)
{
    switch (type) {
    case UIKitStatusChipType::active:
        return QColor::fromRgba(0xFF50CC3D);
    case UIKitStatusChipType::inactive:
        return QColor::fromRgba(0xFFB8BABF);
    case UIKitStatusChipType::warning:
        return QColor::fromRgba(0xFF705000);
    case UIKitStatusChipType::error:
        return QColor::fromRgba(0xFFD93636);
    case UIKitStatusChipType::info:
        return QColor::fromRgba(0xFF390F4C);
    }
    return {};
}

QString UIKitStatusChip::label() const
{
    return m_label.value_or(defaultLabel(m_type));
}

QColor UIKitStatusChip::dotColor() const
{
    return m_dotColor.value_or(defaultDotColor(m_type));
}

QColor UIKitStatusChip::fillColor() const
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0x4D000000 : 0xFFE6E8ED);
}

QSize UIKitStatusChip::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    return {16 + kStatusChipDot + kStatusChipGap +
                static_cast<int>(std::ceil(metrics.horizontalAdvance(label()))),
            8 + static_cast<int>(std::ceil(std::max<double>(metrics.height(), kStatusChipDot)))};
}

void UIKitStatusChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setBrush(dotColor());
    painter.drawEllipse(
        QRectF(8, (height() - kStatusChipDot) / 2.0, kStatusChipDot, kStatusChipDot));
    painter.setFont(labelFont());
    painter.setPen(UIKitColor::getTextColor(this));
    painter.drawText(QRectF(8 + kStatusChipDot + kStatusChipGap, 0,
                            width() - 8 - kStatusChipDot - kStatusChipGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label());
}

} // namespace kestrum::ui_kit
