#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace halvane::login {

// The e-mail one-time-code form's state. error is the text form of the last failure;
// onCodeStep tells whether the code step shows (a code was sent) or the address step.
struct EmailLoginFormState
{
    QString email;
    bool onCodeStep = false;
    bool sendingCode = false;
    bool validatingCode = false;
    std::chrono::milliseconds timeToRetry{0};
    std::optional<QString> error;
    bool operator==(const EmailLoginFormState &) const = default;
};

// The SMS one-time-code form's state, with the same steps.
struct SmsLoginFormState
{
    QString countryCode = QStringLiteral("US");
    QString countryDialCode = QStringLiteral("1");
    QString phone;
    bool onCodeStep = false;
    bool sendingCode = false;
    bool validatingCode = false;
    std::chrono::milliseconds timeToRetry{0};
    std::optional<QString> error;

    // The international form the identity provider gets: "+", dial code, national number.
    [[nodiscard]] QString username() const { return u'+' + countryDialCode + phone; }
    bool operator==(const SmsLoginFormState &) const = default;
};

// "Retry in <s> seconds" while a resend is locked, else "Send code".
[[nodiscard]] QString sendButtonLabel(std::chrono::milliseconds timeToRetry);
[[nodiscard]] qint64 wholeSeconds(std::chrono::milliseconds duration);

} // namespace halvane::login
