#pragma once

#include <QList>

#include <functional>
#include <memory>

class QWidget;

namespace halvane {

// Builds a list of toolbar items; run every time the toolbar is rebuilt, so it may read the
// page's current state. The caller owns the returned widgets.
using ToolbarItemsBuilder = std::function<QList<QWidget *>()>;

// A page's own toolbar items, by area. An absent builder counts as an empty list. Two
// configurations are equal when the same builders are present and share their target: a
// builder is compared by identity, never called for equality.
struct ToolbarConfig
{
    std::shared_ptr<const ToolbarItemsBuilder> leftItemsBuilder;
    std::shared_ptr<const ToolbarItemsBuilder> rightItemsBuilder;
    // When it yields nothing the toolbar puts its own search button in the centre.
    std::shared_ptr<const ToolbarItemsBuilder> centerItemsBuilder;

    [[nodiscard]] static std::shared_ptr<const ToolbarItemsBuilder>
    builder(ToolbarItemsBuilder function)
    {
        return std::make_shared<const ToolbarItemsBuilder>(std::move(function));
    }
    // Runs a builder; an absent one gives an empty list.
    [[nodiscard]] static QList<QWidget *>
    build(const std::shared_ptr<const ToolbarItemsBuilder> &builder)
    {
        return builder && *builder ? (*builder)() : QList<QWidget *>{};
    }
    bool operator==(const ToolbarConfig &) const = default;
};

// What a page declares about the frame. Equality compares the toolbar only; the default
// configuration means that the page has no toolbar.
struct RoutePageFrameConfig
{
    ToolbarConfig toolbarConfig;
    bool showAddNewButton = true;
    // Only the page's own items: no menu, navigation, search, help, coworker or profile buttons.
    bool minimalToolbar = false;

    [[nodiscard]] bool isDefault() const { return *this == RoutePageFrameConfig{}; }
    bool operator==(const RoutePageFrameConfig &other) const
    {
        return toolbarConfig == other.toolbarConfig;
    }
};

} // namespace halvane
