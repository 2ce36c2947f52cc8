#include "halvane/login/app_validate_email_cubit.h"

#include "halvane/users/current_user_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <stdexcept>

namespace halvane::login {

ValidateEmailCubit::ValidateEmailCubit(users::CurrentUserRepository &currentUser, QObject *parent)
    : kestrum::core::Cubit<AppValidateEmailState>(ValidateEmailIdle{}, parent),
      m_currentUser(currentUser)
{}

QCoro::Task<void> ValidateEmailCubit::updateUserEmail(QString email)
{
    QPointer<ValidateEmailCubit> self(this);
    emit(ValidateEmailInProgress{});
    std::exception_ptr failure;
    try {
        if (!m_currentUser.user())
            throw std::logic_error("Empty user!");
        kestrum::api::User user = *m_currentUser.user();
        user.email = email;
        auto updating = m_currentUser.updateUser(user);
        co_await updating;
    } catch (const kestrum::api::ApiHttpException &) {
        // The service's refusal is expected; it is kept in the state.
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintAndCaptureException(failure);
    }
    if (!self || isClosed())
        co_return;
    if (failure)
        emit(ValidateEmailError{failure});
    else
        emit(ValidateEmailSuccess{});
}

} // namespace halvane::login
