#include "kestrum_common/login/otp_login_cubit.h"

#include "kestrum_core/utils/exception_text.h"

#include "kestrum_common/login/otp_login_repository.h"

#include <QPointer>

#include <exception>

namespace kestrum::common {

OtpLoginCubit::OtpLoginCubit(OtpLoginRepository &repository, QObject *parent)
    : Cubit(OtpLoginInitialState{}, parent), m_repository(repository)
{}

QCoro::Task<void> OtpLoginCubit::sendCode(QString user)
{
    if (std::holds_alternative<OtpLoginSendCodeInProgressState>(state()))
        co_return;
    if (std::holds_alternative<OtpLoginInitialState>(state()) ||
        std::holds_alternative<OtpLoginSendCodeErrorState>(state()))
        emit(OtpLoginSendCodeInProgressState{});
    else
        emit(OtpLoginResendCodeInProgressState{});

    QPointer<OtpLoginCubit> self(this);
    std::exception_ptr failure;
    try {
        auto sending = m_repository.sendCode(user);
        co_await sending;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    if (failure)
        emit(OtpLoginSendCodeErrorState{kestrum::core::exceptionText(failure)});
    else
        emit(OtpLoginSendCodeSuccessState{});
}

QCoro::Task<void> OtpLoginCubit::validateCode(QString code, QString user)
{
    if (std::holds_alternative<OtpLoginValidateCodeInProgressState>(state()))
        co_return;
    emit(OtpLoginValidateCodeInProgressState{});

    QPointer<OtpLoginCubit> self(this);
    std::exception_ptr failure;
    OtpTokens tokens;
    try {
        auto validating = m_repository.validateCode(code, user);
        tokens = co_await validating;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isClosed())
        co_return;
    if (failure)
        emit(OtpLoginValidateCodeErrorState{kestrum::core::exceptionText(failure)});
    else
        emit(OtpLoginValidateCodeSuccessState{tokens.idToken, tokens.refreshToken});
}

void OtpLoginCubit::reset()
{
    emit(OtpLoginInitialState{});
}

} // namespace kestrum::common
