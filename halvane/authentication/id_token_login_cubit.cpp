#include "halvane/authentication/id_token_login_cubit.h"

#include "halvane/authentication/authentication_repository.h"
#include "halvane/authentication/login_exception.h"
#include "halvane/common/errors/error_sanitizer.h"

#include <QPointer>

#include <stdexcept>

namespace halvane::authentication {

IdTokenLoginCubit::IdTokenLoginCubit(AuthenticationRepository &repository, QObject *parent)
    : kestrum::core::Cubit<IdTokenLoginState>(IdTokenLoginState{}, parent), m_repository(repository)
{}

QCoro::Task<LoginResult> IdTokenLoginCubit::login(QString idToken,
                                                  std::optional<QString> phoneNumber,
                                                  std::optional<QString> phoneCountry)
{
    QPointer<IdTokenLoginCubit> self(this);
    emit(state().copyWith(LoginStatus::loading, std::optional<QString>()));
    std::exception_ptr failure;
    bool phoneNeeded = false;
    try {
        auto signingIn = m_repository.loginWithIdToken(idToken, kestrum::api::UserType::coworker,
                                                       phoneNumber, phoneCountry);
        co_await signingIn;
    } catch (const PhoneRequiredException &) {
        phoneNeeded = true;
    } catch (const std::logic_error &) {
        throw; // a programming error, not a refusal
    } catch (...) {
        failure = std::current_exception();
    }
    const bool open = self && !isClosed();
    if (phoneNeeded) {
        if (open)
            emit(state().copyWith(LoginStatus::idle, std::optional<QString>()));
        co_return LoginResult::needsPhone();
    }
    if (failure) {
        const QString text = ErrorSanitizer::sanitize(failure);
        if (open)
            emit(state().copyWith(LoginStatus::error, std::optional<QString>(text)));
        co_return LoginResult::failure(text);
    }
    if (open)
        emit(state().copyWith(LoginStatus::success));
    co_return LoginResult::success();
}

} // namespace halvane::authentication
