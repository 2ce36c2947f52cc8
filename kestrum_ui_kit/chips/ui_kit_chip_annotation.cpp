#include "kestrum_ui_kit/chips/ui_kit_chip_annotation.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kChipAnnotationGlyph = 12;
constexpr double kChipAnnotationGlyphGap = 6;

double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
} // namespace

UIKitChipAnnotation::UIKitChipAnnotation(UIKitChipAnnotationOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double UIKitChipAnnotation::relativeLuminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

QColor UIKitChipAnnotation::textColorOn(const QColor &fill)
{
    return relativeLuminance(fill) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QString UIKitChipAnnotation::shownText() const
{
    return m_options.lowercase ? m_options.text.toLower() : m_options.text;
}

QFont UIKitChipAnnotation::font() const
{
    QFont result = UIKitTheme::ksLabelSmall().font;
    result.setFamily(UIKitTheme::ksTertiaryFont());
    result.setWeight(QFont::Bold);
    return result;
}

QSize UIKitChipAnnotation::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMargins outer = m_options.margin + m_options.padding.value_or(QMargins(8, 8, 8, 8));
    double width = metrics.horizontalAdvance(shownText());
    if (!m_options.icon.isNull())
        width += kChipAnnotationGlyphGap + kChipAnnotationGlyph;
    return {static_cast<int>(std::ceil(width)) + outer.left() + outer.right(),
            static_cast<int>(std::ceil(std::max(metrics.height(), kChipAnnotationGlyph))) +
                outer.top() + outer.bottom()};
}

void UIKitChipAnnotation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(m_options.margin.toMarginsF());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_options.color);
    painter.drawRoundedRect(box, 4, 4);
    const QRectF inner =
        box.marginsRemoved(m_options.padding.value_or(QMargins(8, 8, 8, 8)).toMarginsF());
    const QColor text = textColorOn(m_options.color);
    const QFont labelFont = font();
    const double textWidth = QFontMetricsF(labelFont).horizontalAdvance(shownText());
    painter.setFont(labelFont);
    painter.setPen(text);
    painter.drawText(QRectF(inner.left(), inner.top(), textWidth + 1, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shownText());
    if (!m_options.icon.isNull())
        m_options.icon.paint(painter,
                             QRectF(inner.left() + textWidth + kChipAnnotationGlyphGap, inner.top(),
                                    kChipAnnotationGlyph, inner.height()),
                             kChipAnnotationGlyph, text);
}

} // namespace kestrum::ui_kit
