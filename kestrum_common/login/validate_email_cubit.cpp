#include "kestrum_common/login/validate_email_cubit.h"

#include "kestrum_common/login/auth_otp_login_repository.h"

#include <QPointer>

namespace kestrum::common {

ValidateEmailCubit::ValidateEmailCubit(EmailLoginRepository &repository, QObject *parent)
    : core::Cubit<ValidateEmailState>(ValidateEmailState{}, parent), m_repository(repository)
{}

QCoro::Task<void> ValidateEmailCubit::validateEmail(QString email)
{
    QPointer<ValidateEmailCubit> self(this);
    emit(ValidateEmailState{core::AsyncResource<bool>::loading()});
    std::exception_ptr failure;
    bool exists = false;
    try {
        auto checking = m_repository.validateEmailExists(email);
        exists = co_await checking;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    if (failure)
        emit(ValidateEmailState{core::AsyncResource<bool>{false, false, failure}});
    else
        emit(ValidateEmailState{core::AsyncResource<bool>::value(exists)});
}

} // namespace kestrum::common
