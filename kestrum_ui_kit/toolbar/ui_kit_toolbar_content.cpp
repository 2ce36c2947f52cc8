#include "kestrum_ui_kit/toolbar/ui_kit_toolbar_content.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kestrum::ui_kit {

double ToolbarContentItem::width() const
{
    if (!icon.isNull())
        return iconSize;
    if (!text.isEmpty())
        return QFontMetricsF(textStyle.font).horizontalAdvance(text);
    return gap;
}

ToolbarContentItem toolbarChevron(const QColor &color)
{
    ToolbarContentItem item;
    item.icon = UIKitIcon::light(0xF078);
    item.iconSize = 8;
    item.color = color;
    return item;
}

void paintToolbarContent(QPainter &painter, const QRectF &area,
                         const std::vector<ToolbarContentItem> &items, Qt::Alignment alignment)
{
    double total = 0;
    for (const auto &item : items)
        total += item.width();
    double x = area.left();
    if (alignment & Qt::AlignHCenter)
        x = area.center().x() - total / 2;
    else if (alignment & Qt::AlignRight)
        x = area.right() - total;
    for (const auto &item : items) {
        const double width = item.width();
        if (!item.icon.isNull()) {
            item.icon.paint(painter,
                            QRectF(x, area.center().y() - item.iconSize / 2, width, item.iconSize),
                            item.iconSize, item.color);
        } else if (!item.text.isEmpty()) {
            painter.setFont(item.textStyle.font);
            painter.setPen(item.color);
            painter.drawText(QRectF(x, area.top(), width + 1, area.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, item.text);
        }
        x += width;
    }
}

} // namespace kestrum::ui_kit
