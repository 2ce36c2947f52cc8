#pragma once

#include "halvane/authentication/authentication_state.h"

#include "kestrum_core/state/bloc.h"

namespace halvane::users {
class CurrentUserRepository;
}

namespace halvane::authentication {

class AuthenticationRepository;

// The app-wide authentication state: unknown until the start-up check answers, then switched
// only by the repository's statuses.
class AuthenticationBloc : public kestrum::core::Bloc<AuthenticationEvent, AuthenticationState>
{
    Q_OBJECT
public:
    AuthenticationBloc(AuthenticationRepository &repository,
                       users::CurrentUserRepository &currentUser, QObject *parent = nullptr);

private:
    void onClose() override;

    AuthenticationRepository &m_repository;
    users::CurrentUserRepository &m_currentUser;
    QMetaObject::Connection m_authenticationStatusSubscription;
};

} // namespace halvane::authentication
