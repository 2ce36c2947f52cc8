#pragma once

#include "halvane/authentication/id_token_login_state.h"

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <optional>

namespace halvane::authentication {

class AuthenticationRepository;

// Signs a coworker in with an id token from the one-time-code forms. An ordinary refusal is
// never thrown: it becomes a failure result (and the error state while open); a needed phone
// number returns to idle without an error. A closed cubit still answers but publishes nothing.
class IdTokenLoginCubit : public kestrum::core::Cubit<IdTokenLoginState>
{
    Q_OBJECT
public:
    explicit IdTokenLoginCubit(AuthenticationRepository &repository, QObject *parent = nullptr);

    QCoro::Task<LoginResult> login(QString idToken,
                                   std::optional<QString> phoneNumber = std::nullopt,
                                   std::optional<QString> phoneCountry = std::nullopt);

private:
    AuthenticationRepository &m_repository;
};

} // namespace halvane::authentication
