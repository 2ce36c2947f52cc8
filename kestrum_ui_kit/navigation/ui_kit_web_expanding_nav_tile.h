#pragma once

#include "kestrum_ui_kit/navigation/nav_item.h"

#include <QWidget>

namespace kestrum::ui_kit {

class UIKitSectionTile;

// A foldable section of the navigation panel: an upper-case section tile (with an "Admin" badge
// when asked) whose rows are the tiles of the entry's children.
class UIKitWebExpandingNavTile final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebExpandingNavTile(const NavItem &item, QWidget *parent = nullptr);

    [[nodiscard]] UIKitSectionTile *section() const { return m_section; }

private:
    UIKitSectionTile *m_section = nullptr;
};

} // namespace kestrum::ui_kit
