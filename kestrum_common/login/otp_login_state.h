#pragma once

#include <QString>

#include <variant>

namespace kestrum::common {

struct OtpLoginInitialState
{
    bool operator==(const OtpLoginInitialState &) const = default;
};
struct OtpLoginSendCodeInProgressState
{
    bool operator==(const OtpLoginSendCodeInProgressState &) const = default;
};
struct OtpLoginSendCodeErrorState
{
    QString error;
    bool operator==(const OtpLoginSendCodeErrorState &) const = default;
};
struct OtpLoginSendCodeSuccessState
{
    bool operator==(const OtpLoginSendCodeSuccessState &) const = default;
};
struct OtpLoginResendCodeInProgressState
{
    bool operator==(const OtpLoginResendCodeInProgressState &) const = default;
};
struct OtpLoginValidateCodeInProgressState
{
    bool operator==(const OtpLoginValidateCodeInProgressState &) const = default;
};
struct OtpLoginValidateCodeErrorState
{
    QString error;
    bool operator==(const OtpLoginValidateCodeErrorState &) const = default;
};
struct OtpLoginValidateCodeSuccessState
{
    QString idToken;
    QString refreshToken;
    bool operator==(const OtpLoginValidateCodeSuccessState &) const = default;
};

using OtpLoginState =
    std::variant<OtpLoginInitialState, OtpLoginSendCodeInProgressState, OtpLoginSendCodeErrorState,
                 OtpLoginSendCodeSuccessState, OtpLoginResendCodeInProgressState,
                 OtpLoginValidateCodeInProgressState, OtpLoginValidateCodeErrorState,
                 OtpLoginValidateCodeSuccessState>;

} // namespace kestrum::common
