#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <variant>
#include <vector>

namespace kestrum::common {

// The records a window-layout text reads into, generic over a page family's content type T;
// they do not depend on the view. Value equality over all fields.
template <typename T> struct MultiWindowLayoutDefinitionElement;

// A window: its rate in its parent, what it shows, and whether it is the full-screen window
// (expanded) or in the tray (minimized).
template <typename T> struct MultiWindowLayoutDefinitionWindow
{
    double rate = 1.0;
    T contentType{};
    bool expanded = false;
    bool minimized = false;
    bool operator==(const MultiWindowLayoutDefinitionWindow &) const = default;
};

// A container dividing its area among its children along its orientation.
template <typename T> struct MultiWindowLayoutDefinitionContainer
{
    double rate = 1.0;
    std::vector<MultiWindowLayoutDefinitionElement<T>> children;
    MultiWindowElementOrientation orientation = MultiWindowElementOrientation::horizontal;
    bool operator==(const MultiWindowLayoutDefinitionContainer &other) const
    {
        return rate == other.rate && children == other.children && orientation == other.orientation;
    }
};

// One element of a layout definition: a window or a container.
template <typename T> struct MultiWindowLayoutDefinitionElement
{
    std::variant<MultiWindowLayoutDefinitionWindow<T>, MultiWindowLayoutDefinitionContainer<T>>
        value;

    [[nodiscard]] double rate() const
    {
        return std::visit([](const auto &element) { return element.rate; }, value);
    }
    bool operator==(const MultiWindowLayoutDefinitionElement &) const = default;
};

} // namespace kestrum::common
