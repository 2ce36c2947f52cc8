#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"
#include "kestrum_ui_kit/tiles/tree_visibility.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class BaseExpansionTile;
class UIKitWebTreeViewContent;

struct TreeViewTileOptions
{
    QString title;
    QColor color = QColor::fromRgba(0xFFFF5C00);
    std::optional<UIKitIcon> icon; // none: open or closed folder by the expanded state
    std::optional<QString> subtitle;
    QList<QWidget *> children; // nested rows (taken over)
    bool initiallyExpanded = false;
    std::optional<bool> isExpanded;
    TreeVisibility visibility = TreeVisibility::none;
    std::optional<int> count; // badge shown when greater than 1
    bool annotationCountStyle = false;
    std::optional<StatusIndicatorOptions> statusIndicator;
    std::function<void()> onVisibilityToggle;
    std::function<void()> onIsolate;
    std::function<void()> onCopy;
    std::function<void()> onOpen;
    std::function<void()> onHover;
    std::function<void(bool)> onExpansionChanged;
    // Extra elements at the right end for (parent, hovered); rebuilt on every hover change.
    std::function<QList<QWidget *>(QWidget *parent, bool hovered)> trailingBuilder;
    QString storageKey; // page storage key of the open flag (see BaseExpansionTile)
};

// One row of the kit's trees: chevron, icon, title with subtitle, status and count badge, and
// per-row actions revealed on hover. Nested rows sit 20 px further right per level; a hidden
// row is drawn at 25 % opacity.
class UIKitWebTreeViewTile final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebTreeViewTile(TreeViewTileOptions options, QWidget *parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    [[nodiscard]] BaseExpansionTile *expansionTile() const { return m_tile; }
    [[nodiscard]] UIKitWebTreeViewContent *content() const { return m_content; }
    [[nodiscard]] QList<QWidget *> childRows() const { return m_options.children; }
    void setRequestedExpanded(std::optional<bool> isExpanded);

private:
    void onExpanded(bool value);

    TreeViewTileOptions m_options;
    BaseExpansionTile *m_tile = nullptr;
    UIKitWebTreeViewContent *m_content = nullptr;
    bool m_expanded = false;
};

} // namespace kestrum::ui_kit
