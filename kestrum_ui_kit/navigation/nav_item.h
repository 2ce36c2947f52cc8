#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

// One entry of the navigation panel's tree; an entry with children becomes a foldable section.
struct NavItem
{
    UIKitIcon icon;
    UIKitIcon selectedIcon;
    QString label;
    std::function<void()> onTap; // none: the row does not react
    QList<NavItem> children;
    bool showAdminLabel = false;
    bool isSelected = false;
    bool isExpanded = false;
    QMargins padding;
    std::optional<QColor> color;
    bool isEnabled = true;
};

} // namespace kestrum::ui_kit
