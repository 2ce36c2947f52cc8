#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kestrum::common {

// A toolbar callback. Two callbacks are equal when they are the same object, so a record
// rebuilt with the same callback compares equal and a new callback does not.
using ToolbarCallback = std::shared_ptr<const std::function<void()>>;

// One tab of a right toolbar.
struct RightToolbarTabConfig
{
    QString icon;
    QString selectedIcon;
    ToolbarCallback onTap;
    QString tooltip;
    bool isSelected = false;
    std::optional<QColor> color;

    // The selected icon and the tooltip do not take part.
    bool operator==(const RightToolbarTabConfig &other) const
    {
        return icon == other.icon && onTap == other.onTap && isSelected == other.isSelected &&
               color == other.color;
    }
};

// State of the item-detail toolbar centre.
struct ToolbarCenterDetailViewButtonsWithName
{
    QString fileName;
    std::optional<QString> key;
    bool showKey = false;
    bool showFilename = false;
    ToolbarCallback leftButtonCallback;
    ToolbarCallback rightButtonCallback;

    bool operator==(const ToolbarCenterDetailViewButtonsWithName &) const = default;
};

} // namespace kestrum::common
