#include "kestrum_ui_kit/navigation/ui_kit_web_expanding_nav_tile.h"

#include "kestrum_ui_kit/navigation/ui_kit_web_simple_nav_tile.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"

#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebExpandingNavTile::UIKitWebExpandingNavTile(const NavItem &item, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navSection"));
    SectionTileOptions section;
    section.title = item.label;
    TextStyle style = UIKitTheme::ksLabelSmall();
    if (item.color)
        style.color = item.color;
    section.titleStyle = style;
    if (item.showAdminLabel) {
        section.subtitle = QStringLiteral("Admin");
        section.subtitleColor = item.color;
    }
    section.iconColor = item.color.value_or(defaultButtonIconColor(parent, ButtonStatus::selected));
    section.collapsedIconColor = defaultButtonIconColor(parent, ButtonStatus::idle);
    section.childrenBackgroundColor = QColor(Qt::transparent);
    section.initiallyExpanded = item.isExpanded;
    section.isTransparent = false;
    section.tilePadding = QMargins(4, 0, 16, 0);
    const QList<NavItem> children = item.children;
    section.children = [children](QWidget *parent) {
        QList<QWidget *> tiles;
        for (const NavItem &child : children)
            tiles.append(buildNavTile(child, parent));
        return tiles;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_section = new UIKitSectionTile(std::move(section), this);
    layout->addWidget(m_section);
}

} // namespace kestrum::ui_kit
