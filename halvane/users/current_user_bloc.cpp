#include "halvane/users/current_user_bloc.h"

#include "halvane/users/current_user_repository.h"

namespace halvane::users {

CurrentUserBloc::CurrentUserBloc(CurrentUserRepository &repository, QObject *parent)
    : Bloc(CurrentUserState{CurrentUserStateInitial{}}, parent)
{
    on<CurrentUserUpdated>(
        [](const CurrentUserUpdated &event, kestrum::core::Emitter<CurrentUserState> emit) {
            if (event.user)
                emit(CurrentUserState{CurrentUserAvailable{*event.user}});
            else
                emit(CurrentUserState{CurrentUserUnavailable{}});
        });
    m_subscription =
        repository.listen(this, [this](const CurrentUserRepository::OptionalUser &user) {
            add(CurrentUserUpdated{user});
        });
}

void CurrentUserBloc::onClose()
{
    QObject::disconnect(m_subscription);
    Bloc::onClose();
}

} // namespace halvane::users
