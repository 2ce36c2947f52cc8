#include "halvane/shell/webgpu_staff_restriction_enforcer.h"

#include "halvane/users/current_user_bloc.h"

namespace halvane {

WebGPUStaffRestrictionEnforcer::WebGPUStaffRestrictionEnforcer(users::CurrentUserBloc &currentUser,
                                                               QObject *parent)
    : QObject(parent), m_currentUser(&currentUser), m_staff(staffFlagOf(currentUser.state()))
{
    currentUser.listen(this, [this](const users::CurrentUserState &state) { onUserState(state); });
}

std::optional<bool>
WebGPUStaffRestrictionEnforcer::staffFlagOf(const users::CurrentUserState &state)
{
    const auto user = state.currentUser();
    if (!user)
        return std::nullopt;
    return user->isStaff.value_or(false);
}

void WebGPUStaffRestrictionEnforcer::onUserState(const users::CurrentUserState &state)
{
    const std::optional<bool> staff = staffFlagOf(state);
    if (staff == m_staff)
        return;
    m_staff = staff;
    react(staff);
}

void WebGPUStaffRestrictionEnforcer::react(const std::optional<bool> &)
{
    ++m_reactions;
    // Only a WebGPU renderer would be switched off for users who are not staff; there is none.
    if (!WebGpuRenderer::isAvailable())
        return;
}

} // namespace halvane
