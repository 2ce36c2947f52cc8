#include "halvane/frame/frame_environment.h"

#include "halvane/users/current_user_bloc.h"

#include "halvane/i18n/s.h"

#include <QWidget>

namespace halvane::frame {

UserKind userKindOf(const std::optional<kestrum::api::User> &user)
{
    if (!user)
        return {};
    UserKind kind;
    kind.isCustomer = user->type == kestrum::api::UserType::customer;
    kind.isCoworker = user->type == kestrum::api::UserType::coworker;
    kind.isStaff = user->isStaff.value_or(false);
    return kind;
}

UserKind userKindOf(const users::CurrentUserState &state)
{
    return userKindOf(state.currentUser());
}

std::optional<kestrum::api::User> currentUser(const FrameEnvironment &env)
{
    if (!env.currentUser)
        return std::nullopt;
    return env.currentUser->state().currentUser();
}

UserKind currentUserKind(const FrameEnvironment &env)
{
    return userKindOf(currentUser(env));
}

bool isAdminOrInGroup(const std::optional<kestrum::api::User> &user, const QString &group)
{
    if (!user)
        return false;
    if (user->isStaff.value_or(false))
        return true;
    return std::find(user->groups.begin(), user->groups.end(), group) != user->groups.end();
}

std::optional<QString> ownProfileHandle(const std::optional<kestrum::api::User> &user)
{
    if (!user)
        return std::nullopt;
    if (user->handle && !user->handle->isEmpty())
        return user->handle;
    if (user->username && !user->username->isEmpty())
        return user->username;
    return std::nullopt;
}

} // namespace halvane::frame
