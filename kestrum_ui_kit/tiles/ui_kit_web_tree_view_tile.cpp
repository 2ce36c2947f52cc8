#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_tile.h"

#include "kestrum_ui_kit/tiles/base_expansion_tile.h"
#include "kestrum_ui_kit/tiles/ui_kit_web_tree_view_content.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebTreeViewTile::UIKitWebTreeViewTile(TreeViewTileOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    const bool hasChildren = !m_options.children.isEmpty();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Built under the tile (and so inside the owner's themed region) before the expansion tile
    // takes it into its header.
    m_content = new UIKitWebTreeViewContent(m_options, hasChildren, this);
    BaseExpansionTileOptions tile;
    tile.title = m_content;
    tile.onExpansionChanged = [this](bool value) { onExpanded(value); };
    for (QWidget *child : std::as_const(m_options.children)) {
        auto *indent = new QWidget;
        indent->setObjectName(QStringLiteral("treeChildIndent"));
        auto *indentLayout = new QHBoxLayout(indent);
        indentLayout->setContentsMargins(20, 0, 0, 0);
        indentLayout->addWidget(child);
        tile.children.append(indent);
    }
    tile.initiallyExpanded = m_options.initiallyExpanded;
    tile.isExpanded = m_options.isExpanded;
    tile.maintainState = true;
    const QColor strong = UIKitTheme::isDarkMode(parent) ? QColor(Qt::white) : QColor(Qt::black);
    tile.textColor = strong;
    tile.iconColor = strong;
    tile.collapsedTextColor = UIKitColor::withOpacity(m_options.color, 0.5);
    tile.collapsedIconColor = UIKitColor::withOpacity(m_options.color, 0.5);
    tile.storageKey = m_options.storageKey;
    m_tile = new BaseExpansionTile(std::move(tile), this);
    column->addWidget(m_tile);
    m_expanded = m_tile->isExpanded();
    m_content->setExpandedIcon(m_expanded);
}

void UIKitWebTreeViewTile::setRequestedExpanded(std::optional<bool> isExpanded)
{
    m_tile->setRequestedExpanded(isExpanded);
}

void UIKitWebTreeViewTile::onExpanded(bool value)
{
    if (m_options.onExpansionChanged)
        m_options.onExpansionChanged(value);
    m_expanded = value;
    m_content->setExpandedIcon(value);
}

} // namespace kestrum::ui_kit
