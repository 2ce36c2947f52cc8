#include "kestrum_ui_kit/cards/ui_kit_rich_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {

const QChar kEllipsis(0x2026);

} // namespace

UIKitRichText::UIKitRichText(std::vector<UIKitTextSpan> spans, const TextStyle &style,
                             const QColor &color, int maxLines, QWidget *parent)
    : QWidget(parent), m_spans(std::move(spans)), m_style(style), m_color(color),
      m_maxLines(std::max(1, maxLines))
{
    for (const UIKitTextSpan &span : m_spans) {
        if (span.text.isEmpty())
            continue;
        QTextCharFormat format;
        if (span.weight)
            format.setFontWeight(*span.weight);
        if (span.color)
            format.setForeground(*span.color);
        if (span.italic)
            format.setFontItalic(true);
        if (span.underline)
            format.setFontUnderline(true);
        m_formats.append(
            {static_cast<int>(m_text.size()), static_cast<int>(span.text.size()), format});
        m_text += span.text;
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QTextCharFormat UIKitRichText::formatAt(int position) const
{
    for (const QTextLayout::FormatRange &range : m_formats)
        if (position >= range.start && position < range.start + range.length)
            return range.format;
    return {};
}

double UIKitRichText::lineHeight() const
{
    if (m_style.height)
        return *m_style.height * m_style.pixelSize();
    return QFontMetricsF(m_style.font).lineSpacing();
}

void UIKitRichText::layoutPrefix(QTextLayout &layout, int length, bool ellipsis, int width) const
{
    QString text = m_text.left(length);
    QList<QTextLayout::FormatRange> formats;
    for (QTextLayout::FormatRange range : m_formats) {
        if (range.start >= length)
            break;
        range.length = std::min(range.length, length - range.start);
        formats.append(range);
    }
    if (ellipsis) {
        // The ellipsis continues the style of the character it follows.
        const QTextCharFormat last = length > 0 ? formatAt(length - 1) : QTextCharFormat();
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        formats.erase(std::remove_if(formats.begin(), formats.end(),
                                     [&](const QTextLayout::FormatRange &r) {
                                         return r.start >= text.size();
                                     }),
                      formats.end());
        for (QTextLayout::FormatRange &range : formats)
            range.length = std::min(range.length, static_cast<int>(text.size()) - range.start);
        formats.append({static_cast<int>(text.size()), 1, last});
        text += kEllipsis;
    }
    layout.setText(text);
    layout.setFont(m_style.font);
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    const double step = lineHeight();
    double y = 0;
    // One line past the limit shows whether the text overflows.
    for (int i = 0; i <= m_maxLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += step;
    }
    layout.endLayout();
}

void UIKitRichText::layoutShown(QTextLayout &layout, int width) const
{
    const int full = static_cast<int>(m_text.size());
    layoutPrefix(layout, full, false, width);
    if (layout.lineCount() <= m_maxLines)
        return;
    // Longest prefix that, with the ellipsis, still fits in maxLines lines.
    int low = 0;
    int high = full;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        QTextLayout probe;
        layoutPrefix(probe, mid, true, width);
        if (probe.lineCount() <= m_maxLines)
            low = mid;
        else
            high = mid - 1;
    }
    layoutPrefix(layout, low, true, width);
}

QStringList UIKitRichText::linesAt(int width) const
{
    QTextLayout layout;
    layoutShown(layout, width);
    QStringList lines;
    const QString text = layout.text();
    for (int i = 0; i < std::min(layout.lineCount(), m_maxLines); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    return lines;
}

int UIKitRichText::heightForWidth(int width) const
{
    QTextLayout layout;
    layoutShown(layout, width);
    const int lines = std::clamp(layout.lineCount(), 1, m_maxLines);
    return static_cast<int>(std::ceil(lineHeight() * lines));
}

QSize UIKitRichText::sizeHint() const
{
    const int width = std::min(
        400, static_cast<int>(std::ceil(QFontMetricsF(m_style.font).horizontalAdvance(m_text))));
    return {width, heightForWidth(width)};
}

QSize UIKitRichText::minimumSizeHint() const
{
    return {0, static_cast<int>(std::ceil(lineHeight()))};
}

void UIKitRichText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_color);
    QTextLayout layout;
    layoutShown(layout, width());
    const double total = lineHeight() * std::clamp(layout.lineCount(), 1, m_maxLines);
    const double top = std::max(0.0, (height() - total) / 2.0);
    for (int i = 0; i < std::min(layout.lineCount(), m_maxLines); ++i)
        layout.lineAt(i).draw(&painter, QPointF(0, top));
}

} // namespace kestrum::ui_kit
