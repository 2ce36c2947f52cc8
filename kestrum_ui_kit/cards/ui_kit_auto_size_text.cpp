#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"

#include "kestrum_ui_kit/buttons/ui_kit_text_lines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

UIKitAutoSizeText::UIKitAutoSizeText(const QString &text, const TextStyle &style,
                                     const QColor &color, int maxLines, int minSize,
                                     QWidget *parent, Qt::Alignment alignment)
    : QWidget(parent), m_text(text), m_style(style), m_color(color),
      m_maxLines(std::max(1, maxLines)), m_minSize(std::max(1, minSize)), m_alignment(alignment)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QFont UIKitAutoSizeText::fontAt(int size) const
{
    QFont font = m_style.font;
    font.setPixelSize(size);
    return font;
}

double UIKitAutoSizeText::lineHeight(int size) const
{
    if (m_style.height)
        return *m_style.height * size;
    return QFontMetricsF(fontAt(size)).lineSpacing();
}

int UIKitAutoSizeText::fittedSize(int width) const
{
    const int top = std::max(m_minSize, m_style.pixelSize());
    for (int size = top; size > m_minSize; --size) {
        // Fits when the text wraps into maxLines lines without an ellipsis.
        const QFont font = fontAt(size);
        const QStringList lines = wrapTextLines(m_text, font, width, m_maxLines + 1);
        const QFontMetricsF metrics(font);
        bool fits = lines.size() <= m_maxLines;
        for (const QString &line : lines)
            fits = fits && metrics.horizontalAdvance(line) <= width + 0.5;
        if (fits)
            return size;
    }
    return m_minSize;
}

QStringList UIKitAutoSizeText::linesAt(int width) const
{
    return linesAt(width, fittedSize(width));
}

QStringList UIKitAutoSizeText::linesAt(int width, int size) const
{
    return wrapTextLines(m_text, fontAt(size), width, m_maxLines);
}

int UIKitAutoSizeText::heightForWidth(int width) const
{
    const int size = fittedSize(width);
    return static_cast<int>(
        std::ceil(lineHeight(size) * std::max<qsizetype>(1, linesAt(width, size).size())));
}

QSize UIKitAutoSizeText::sizeHint() const
{
    const QFontMetricsF metrics(fontAt(m_style.pixelSize()));
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text)));
    return {std::min(width, 400), heightForWidth(std::min(width, 400))};
}

QSize UIKitAutoSizeText::minimumSizeHint() const
{
    return {0, static_cast<int>(std::ceil(lineHeight(m_minSize)))};
}

void UIKitAutoSizeText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int size = fittedSize(width());
    painter.setFont(fontAt(size));
    painter.setPen(m_color);
    const double step = lineHeight(size);
    double y = 0;
    for (const QString &line : linesAt(width(), size)) {
        painter.drawText(QRectF(0, y, width(), step), m_alignment | Qt::AlignVCenter, line);
        y += step;
    }
}

} // namespace kestrum::ui_kit
