#include "kestrum_ui_kit/buttons/ui_kit_text_lines.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace kestrum::ui_kit {

QStringList wrapTextLines(const QString &text, const QFont &font, double width, int maxLines)
{
    QStringList lines;
    if (maxLines <= 0)
        return lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    int consumed = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (consumed < text.size() && !lines.isEmpty()) {
        const QFontMetricsF metrics(font);
        lines.back() = metrics.elidedText(lines.back() + QLatin1Char(' ') + text.mid(consumed),
                                          Qt::ElideRight, width);
    }
    return lines;
}

} // namespace kestrum::ui_kit
