#include "halvane/authentication/authentication_bloc.h"

#include "halvane/authentication/authentication_repository.h"
#include "halvane/users/current_user_repository.h"

#include <QPointer>

namespace halvane::authentication {

using Emitter = kestrum::core::Emitter<AuthenticationState>;

AuthenticationBloc::AuthenticationBloc(AuthenticationRepository &repository,
                                       users::CurrentUserRepository &currentUser, QObject *parent)
    : Bloc(AuthenticationUnknown{}, parent), m_repository(repository), m_currentUser(currentUser)
{
    on<AuthenticationCheckRequested>(
        [this](const AuthenticationCheckRequested &, Emitter emit) -> QCoro::Task<void> {
            QPointer<AuthenticationBloc> self(this);
            auto fetching = m_currentUser.getUser();
            const auto user = co_await fetching;
            if (!self || isClosed())
                co_return;
            if (!user) {
                emit(AuthenticationUnauthenticated{});
                co_return;
            }
            m_repository.ensureAuthIndicatorCookie();
            emit(AuthenticationAuthenticated{});
        });
    on<AuthenticationStatusChanged>([](const AuthenticationStatusChanged &event, Emitter emit) {
        if (event.status == AuthenticationStatus::authenticated)
            emit(AuthenticationAuthenticated{});
        else
            emit(AuthenticationUnauthenticated{});
    });
    m_authenticationStatusSubscription =
        connect(&repository, &AuthenticationRepository::statusChanged, this,
                [this](AuthenticationStatus status) { add(AuthenticationStatusChanged{status}); });
}

void AuthenticationBloc::onClose()
{
    QObject::disconnect(m_authenticationStatusSubscription);
    Bloc::onClose();
}

} // namespace halvane::authentication
