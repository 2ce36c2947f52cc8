#include "kestrum_ui_kit/cards/ui_kit_web_project_card.h"

#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/cards/ui_kit_web_portrait_base_card.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_item.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebProjectCard::UIKitWebProjectCard(ProjectCardOptions options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("projectCard"));
    auto *nameRow = new QWidget(this);
    auto *nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(0);
    if (options.leadingBuilder) {
        if (QWidget *leading = options.leadingBuilder(nameRow)) {
            nameLayout->addWidget(leading);
            nameLayout->addSpacing(8);
        }
    }
    UIKitWebTextButtonOptions name;
    name.text = options.name;
    name.style = UIKitTheme::ksBodyRegular().withWeight(500);
    name.textAlign = Qt::AlignHCenter;
    name.maxLines = 4;
    name.underlineOnHover = false;
    name.hoverColor = QColor::fromRgba(0xFFA422E1);
    name.onPressed = options.onTap;
    m_name = new UIKitWebTextButton(name, nameRow);
    m_name->setObjectName(QStringLiteral("projectName"));
    nameLayout->addWidget(m_name);
    nameLayout->addStretch(1);
    QLabel *description = makeTextLabel(options.description, UIKitTheme::ksBodyExtraSmall(),
                                        UIKitColor::getTextColor(parent));

    QWidget *footer = nullptr;
    if (options.hideMenu) {
        footer = new QWidget;
        footer->setFixedSize(0, 0);
    } else {
        std::vector<UIKitDropdownMenuEntry> items;
        const std::pair<const char *, char32_t> inert[] = {
            {"Rename", 0xE1BF},    {"Move to folder", 0xF07C},
            {"Duplicate", 0xF24D}, {"Convert to tempate", 0xF872},
            {"Copy link", 0xE1CD}, {"Archive", 0xF187}};
        for (const auto &[label, glyph] : inert) {
            UIKitDropdownMenuButtonItem item;
            item.label = QString::fromLatin1(label);
            item.icon = withFreeGlyph(UIKitIcon::light(glyph));
            m_menuLabels << item.label;
            items.emplace_back(item);
        }
        UIKitDropdownMenuButtonItem remove;
        remove.label = QStringLiteral("Delete");
        remove.icon = UIKitIcon::solid(0xF1F8);
        remove.iconColor = QColor::fromRgba(0xFFD93636);
        remove.onTap = options.onDelete;
        m_menuLabels << remove.label;
        items.emplace_back(remove);
        ToolbarIconButtonWithMenuOptions menu;
        menu.items = std::move(items);
        menu.icon = UIKitIcon::light(0xF141);
        menu.width = 30;
        menu.height = 30;
        menu.borderRadius = 9999;
        menu.isTransparent = true;
        menu.menuWidth = 250;
        m_menu = new UIKitWebToolbarIconButtonWithMenu(std::move(menu));
        footer = m_menu;
    }

    PortraitBaseCardOptions card;
    card.label = options.label;
    card.labelIcon = options.labelIcon;
    card.preview = options.preview;
    card.content = {nameRow, description};
    card.footer = footer;
    card.onTap = options.onTap;
    card.accentColor = QColor::fromRgba(0xFFA422E1);
    card.contentHeight = 75;
    card.status = options.status;
    card.selectable = true;
    card.showStar = true;
    card.starred = options.starred;
    card.onStarTap = options.onStarTap;
    m_card = new UIKitWebPortraitBaseCard(std::move(card), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

} // namespace kestrum::ui_kit
