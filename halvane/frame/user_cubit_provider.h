#pragma once

#include "halvane/common/data/shared_state_holder_cache.h"
#include "halvane/users/user_cubit.h"

#include <QString>

namespace halvane::users {
class CurrentUserRepository;
class UserRepository;
} // namespace halvane::users

namespace halvane::frame {

// The app-wide holders of other users' profiles, one per user name, kept for the app's life so
// that each profile is fetched once per run. The root provides it below the app view
// (kestrum::common::provideToTree); avatars and profile pages find it there.
class UserCubitProvider final : public SharedStateHolderCache<QString, users::UserCubit>
{
public:
    static constexpr const char *kProvidedKey = "halvane.UserCubitProvider";

    UserCubitProvider(users::CurrentUserRepository &currentUser, users::UserRepository &repository);
};

} // namespace halvane::frame
