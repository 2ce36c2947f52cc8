#include "halvane/users/user_cubit.h"

#include "halvane/users/current_user_repository.h"
#include "halvane/users/user_repository.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

namespace halvane::users {

namespace {

UserState initialUserState(const CurrentUserRepository &currentUser, const QString &name)
{
    const auto &cached = currentUser.user();
    if (cached && cached->username && *cached->username == name)
        return UserStateLoaded{*cached};
    return UserStateLoading{};
}

} // namespace

UserCubit::UserCubit(CurrentUserRepository &currentUser, UserRepository &repository,
                     QString profileName, QObject *parent)
    : Cubit(initialUserState(currentUser, profileName), parent), m_repository(repository),
      m_profileName(std::move(profileName))
{
    if (std::holds_alternative<UserStateLoading>(state()))
        loadUser();
}

QCoro::Task<> UserCubit::loadUser()
{
    QPointer<UserCubit> self(this);
    try {
        auto loading = m_repository.getUser(m_profileName);
        kestrum::api::User user = co_await std::move(loading);
        if (self && !isClosed())
            emit(UserStateLoaded{std::move(user)});
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        if (self && !isClosed())
            emit(UserStateFailed{});
    }
}

} // namespace halvane::users
