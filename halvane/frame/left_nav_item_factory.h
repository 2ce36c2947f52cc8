#pragma once

#include "halvane/common/menus/left_nav_state.h"
#include "halvane/frame/frame_environment.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <functional>
#include <vector>

namespace halvane::frame {

// One entry of the expanded left navigation as the panel draws it.
struct LeftNavEntry
{
    LeftNavMenuId id = LeftNavMenuId::home;
    QString title;
    kestrum::ui_kit::UIKitIcon icon;       // inactive (light style)
    kestrum::ui_kit::UIKitIcon activeIcon; // active (solid style)
    std::function<void()> onTap;           // none: the entry has no tap action
    std::vector<LeftNavEntry> children;
    bool isGroup = false;
    bool showAdminLabel = false;
    bool isActive = false;
    bool isExpanded = false;
    bool isEnabled = true;
    double horizontalPadding = 0;
};

// Turns the left navigation tree into the entries a user of a kind sees. Made anew for every
// build; entries whose id is missing from the tree (or a group id naming a simple entry) are
// dropped.
class LeftNavItemFactory
{
public:
    LeftNavItemFactory(const FrameEnvironment &env, LeftNavState state, QWidget *context);

    [[nodiscard]] std::vector<LeftNavEntry> buildNavItemsHeader() const { return {}; }
    [[nodiscard]] std::vector<LeftNavEntry> buildNavItemsTree(bool isCustomer, bool isCoworker,
                                                              bool isStaff) const;
    [[nodiscard]] std::vector<LeftNavEntry> buildNavItemsFooter(bool isCoworker) const;

private:
    [[nodiscard]] std::optional<LeftNavEntry>
    simpleItem(LeftNavMenuId id, char32_t glyph, const QString &title, std::function<void()> action,
               bool isEnabled = true, double padding = 0) const;
    [[nodiscard]] std::optional<LeftNavEntry>
    groupHeaderItem(std::vector<std::optional<LeftNavEntry>> children, LeftNavMenuId id,
                    char32_t glyph, const QString &title, bool showAdminLabel = false) const;
    // Goes to a page under the signed-in user's profile (nothing without a user).
    [[nodiscard]] std::function<void()>
    goUnderOwnProfile(std::function<RoutePathPtr(const QString &handle)> make) const;
    [[nodiscard]] std::function<void()> goTo(std::function<RoutePathPtr()> make) const;

    FrameEnvironment m_env;
    LeftNavState m_state;
    QWidget *m_context;
};

} // namespace halvane::frame
