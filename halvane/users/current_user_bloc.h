#pragma once

#include "halvane/users/current_user_state.h"

#include "kestrum_core/state/bloc.h"

namespace halvane::users {

class CurrentUserRepository;

// The app-wide state of the signed-in user, following the repository's publications. An
// equal state is never published again, so an unchanged user rebuilds nothing.
class CurrentUserBloc : public kestrum::core::Bloc<CurrentUserEvent, CurrentUserState>
{
    Q_OBJECT
public:
    explicit CurrentUserBloc(CurrentUserRepository &repository, QObject *parent = nullptr);

private:
    void onClose() override;

    QMetaObject::Connection m_subscription;
};

} // namespace halvane::users
