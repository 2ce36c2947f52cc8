#include "kestrum_ui_kit/navigation/ui_kit_web_simple_nav_tile.h"

#include "kestrum_ui_kit/navigation/ui_kit_web_expanding_nav_tile.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kestrum::ui_kit {

UIKitWebSimpleNavTile::UIKitWebSimpleNavTile(const NavItem &item, QWidget *parent)
    : QWidget(parent), m_item(item)
{
    setObjectName(QStringLiteral("navTile"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(m_item.padding + QMargins(0, 0, 0, 2));
    ToolbarButtonOptions button;
    const bool selected = m_item.isSelected;
    button.color =
        selected ? defaultButtonBaseColor(parent, ButtonStatus::selected) : QColor(Qt::transparent);
    button.hoverColor =
        defaultButtonBaseColor(parent, selected ? ButtonStatus::selected : ButtonStatus::hover);
    button.tapColor = defaultButtonBaseColor(parent, ButtonStatus::tap);
    button.height = 30;
    button.borderRadius = 4;
    button.onPressed = m_item.isEnabled ? m_item.onTap : std::function<void()>();
    m_button = new UIKitWebBaseToolbarButton(button, this);
    auto *row = new QHBoxLayout(m_button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *iconBox = new UIKitGlyphView(shownIcon(), 16, iconColor(), QSize(37, 30), m_button);
    iconBox->setObjectName(QStringLiteral("navTileIcon"));
    row->addWidget(iconBox);
    row->addSpacing(8);
    QLabel *label = makeTextLabel(m_item.label, UIKitTheme::ksBodySmall().withWeight(300),
                                  labelColor(), m_button);
    label->setObjectName(QStringLiteral("navTileLabel"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    outer->addWidget(m_button);
}

UIKitIcon UIKitWebSimpleNavTile::shownIcon() const
{
    return m_item.isSelected ? m_item.selectedIcon : m_item.icon;
}

QColor UIKitWebSimpleNavTile::iconColor() const
{
    if (!m_item.isEnabled)
        return defaultButtonIconColor(parentWidget(), ButtonStatus::disabled);
    return defaultButtonIconColor(parentWidget(), m_item.isSelected ? ButtonStatus::selectedAlt
                                                                    : ButtonStatus::idle);
}

QColor UIKitWebSimpleNavTile::labelColor() const
{
    if (!m_item.isEnabled)
        return defaultButtonTextColor(parentWidget(), ButtonStatus::disabled);
    return defaultButtonTextColor(parentWidget(),
                                  m_item.isSelected ? ButtonStatus::selected : ButtonStatus::idle);
}

QWidget *buildNavTile(const NavItem &item, QWidget *parent)
{
    if (item.children.isEmpty())
        return new UIKitWebSimpleNavTile(item, parent);
    return new UIKitWebExpandingNavTile(item, parent);
}

} // namespace kestrum::ui_kit
