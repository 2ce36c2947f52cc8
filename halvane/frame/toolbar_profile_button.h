#pragma once

#include "halvane/frame/frame_environment.h"
#include "halvane/frame/rebuilding_view.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <vector>

namespace halvane::frame {

// The profile button at the toolbar's right end: the user's avatar opening the profile menu
// (header, settings, theme, the staff debug menu, logout). It is built again when the user,
// the debug switches or the theme change. While it is shown, every change of the debug
// switch "All trainings passed" flips the learning override and refreshes the sessions.
class ToolbarProfileButton final : public RebuildingView
{
    Q_OBJECT

public:
    explicit ToolbarProfileButton(const FrameEnvironment &env, QWidget *parent = nullptr);

    // Rebuild after a theme change made outside the environment's holders.
    void themeChanged() { rebuild(); }
    // The entries of the menu as it was last built.
    [[nodiscard]] const std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry> &shownEntries() const
    {
        return m_shownEntries;
    }

    [[nodiscard]] static std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
    menuEntries(const FrameEnvironment &env, QWidget *context);
    // The debug submenu for the given switches.
    [[nodiscard]] static std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
    debugEntries(const FrameEnvironment &env, const kestrum::common::DebugCubitState &state);

private:
    FrameEnvironment m_env;
    std::optional<bool> m_lastAllTrainingsPassed;
    std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry> m_shownEntries;
};

// The menu's header: avatar, full name and user name of the signed-in user (empty texts
// without one); a tap opens the user's profile page, and does nothing for a visitor.
[[nodiscard]] QWidget *buildUserProfile(const FrameEnvironment &env, QWidget *parent);

} // namespace halvane::frame
