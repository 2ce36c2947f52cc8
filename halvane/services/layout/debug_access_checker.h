#pragma once

#include "halvane/users/current_user_state.h"

namespace halvane::services {

// Who sees the staff debug menu and overlays: a signed-in user whose staff flag is set.
class DebugAccessChecker
{
public:
    [[nodiscard]] static bool userHasAccessToDebugMenu(const users::CurrentUserState &state)
    {
        const auto user = state.currentUser();
        return user && user->isStaff.value_or(false);
    }
};

} // namespace halvane::services
