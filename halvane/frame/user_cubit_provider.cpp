#include "halvane/frame/user_cubit_provider.h"

namespace halvane::frame {

UserCubitProvider::UserCubitProvider(users::CurrentUserRepository &currentUser,
                                     users::UserRepository &repository)
    : SharedStateHolderCache(
          [&currentUser, &repository](const QString &name) {
              return new users::UserCubit(currentUser, repository, name);
          },
          Retention::forCacheLife)
{}

} // namespace halvane::frame
