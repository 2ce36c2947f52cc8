#pragma once

#include "kestrum_ui_kit/navigation/nav_item.h"

#include <QWidget>

namespace kestrum::ui_kit {

class UIKitWebBaseToolbarButton;

// A plain row of the navigation panel: a 16 px icon in a 37 px round box and the label, on a
// 30 px toolbar surface in the kit's selected, hover and pressed colours.
class UIKitWebSimpleNavTile final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebSimpleNavTile(const NavItem &item, QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebBaseToolbarButton *button() const { return m_button; }
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] UIKitIcon shownIcon() const;

private:
    NavItem m_item;
    UIKitWebBaseToolbarButton *m_button = nullptr;
};

// Builds the tile of an entry: a section for an entry with children, else a plain row.
QWidget *buildNavTile(const NavItem &item, QWidget *parent = nullptr);

} // namespace kestrum::ui_kit
