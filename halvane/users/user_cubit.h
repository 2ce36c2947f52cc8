#pragma once

#include "kestrum_api/models/user.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <variant>

namespace halvane::users {

class CurrentUserRepository;
class UserRepository;

struct UserStateLoading
{
    bool operator==(const UserStateLoading &) const = default;
};
struct UserStateLoaded
{
    kestrum::api::User user;
    bool operator==(const UserStateLoaded &) const = default;
};
struct UserStateFailed
{
    bool operator==(const UserStateFailed &) const = default;
};
using UserState = std::variant<UserStateLoading, UserStateLoaded, UserStateFailed>;

// Another user's public profile, loaded once: born loaded with the signed-in user when the
// name is theirs, else loading until the service answers (loaded) or fails (failed). There is
// no reload.
class UserCubit final : public kestrum::core::Cubit<UserState>
{
    Q_OBJECT
public:
    UserCubit(CurrentUserRepository &currentUser, UserRepository &repository, QString profileName,
              QObject *parent = nullptr);

    [[nodiscard]] const QString &profileName() const { return m_profileName; }

private:
    QCoro::Task<> loadUser();

    UserRepository &m_repository;
    QString m_profileName;
};

} // namespace halvane::users
