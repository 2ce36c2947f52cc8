#pragma once

#include "halvane/shared_widgets/ks_cell_view.h"

#include <QColor>
#include <QStringList>

#include <vector>

namespace kestrum::ui_kit {
class NetworkImageCache;
}

namespace halvane {

// An entry of an action menu cell.
struct ActionMenuCellRendererItem
{
    QString label;
    char32_t glyph = 0;
    std::function<void()> onTap;
};

// The cells that list pages put into a KsDataTable. Each factory returns a cell that paints
// itself from the values given and runs its action on a tap.

// The vertical ellipsis; a click opens a 200 px menu of the items next to the cell.
[[nodiscard]] std::unique_ptr<KsCellView>
actionMenuCellRenderer(std::vector<ActionMenuCellRendererItem> items);
// Bordered chips 6 px apart, wrapping; "--" without labels.
[[nodiscard]] std::unique_ptr<KsCellView> classificationLabelsCellRenderer(QStringList labels);
// A 20 px star, amber when favourite; keyed "hv-common-favorite-cell-<identifier>".
[[nodiscard]] std::unique_ptr<KsCellView>
favoriteCellRenderer(bool isFavorite, std::function<void()> onTap, const QString &identifier);
// Up to four lines of text; with an action it is a link (click cursor, primary colour on hover).
[[nodiscard]] std::unique_ptr<KsCellView>
navigationTextCellRenderer(QString text, std::function<void()> onTap = {}, int trailingSpace = 0);
// The owner's round avatar, 16 px, then the name; both run the action.
[[nodiscard]] std::unique_ptr<KsCellView> ownerAvatarCellRenderer(QString owner,
                                                                  std::function<void()> onTap);
// A 12.8 px dot in the colour, 8 px, then the text on one elided line.
[[nodiscard]] std::unique_ptr<KsCellView> statusIndicatorCellRenderer(QString status, QColor color);
// A row of preview images in a 100 px box (nothing without links). Pictures come from the
// cache; the grid repaints when the cache reports a load.
[[nodiscard]] std::unique_ptr<KsCellView>
thumbnailCellRenderer(QStringList urls, kestrum::ui_kit::NetworkImageCache *cache);
// A bordered chip with the lock (private) or globe glyph and the text.
[[nodiscard]] std::unique_ptr<KsCellView> visibilityChipCellRenderer(QString text, bool isPrivate);
// A glyph at 12.8 px, 6 px, the text; the text is also the tooltip.
[[nodiscard]] std::unique_ptr<KsCellView> infoLabelCellRenderer(char32_t glyph, QString text);
// A small ring that shows a dataset's processing, after the name of a dataset being created.
[[nodiscard]] std::unique_ptr<KsCellView> processingNameCellRenderer(QString name);

} // namespace halvane
