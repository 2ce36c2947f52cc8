#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>

#include <vector>

class QPainter;
class QRectF;

namespace kestrum::ui_kit {

// One item of a toolbar button's content row: a glyph, a text or a gap.
struct ToolbarContentItem
{
    UIKitIcon icon;
    double iconSize = 0;
    QString text;
    TextStyle textStyle;
    QColor color;
    double gap = 0; // a gap alone when icon and text are empty

    [[nodiscard]] double width() const;
};

// The light chevron-down every toolbar variant draws at 8 px.
[[nodiscard]] ToolbarContentItem toolbarChevron(const QColor &color);

// Paints the row of items in the area with the horizontal alignment (centred vertically).
void paintToolbarContent(QPainter &painter, const QRectF &area,
                         const std::vector<ToolbarContentItem> &items,
                         Qt::Alignment alignment = Qt::AlignHCenter);

} // namespace kestrum::ui_kit
