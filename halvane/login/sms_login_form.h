#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace kestrum::core {
class Clock;
}
namespace kestrum::common {
class SmsLoginRepository;
}
namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

class CommonEnterCodeForm;
class CommonOtpLoginForm;
class PhoneNumberInput;
class SmsLoginFormCubit;
struct SmsLoginFormState;

// Sign-in by a one-time code sent by SMS to a mobile number. The number goes to the identity
// provider in its international form ("+", dial code, national number), which is also what
// the owner gets back with the tokens.
class SmsLoginForm final : public QWidget
{
    Q_OBJECT
public:
    // Minimum national-number length before a code may be requested.
    static constexpr int kMinimumPhoneLength = 5;

    struct Config
    {
        std::function<void(const QString &idToken, const QString &refreshToken,
                           const QString &username)>
            onValidateCodeSuccess;
    };

    SmsLoginForm(kestrum::common::SmsLoginRepository &repository, kestrum::core::Clock &clock,
                 Config config, QWidget *parent = nullptr);
    ~SmsLoginForm() override;

    [[nodiscard]] SmsLoginFormCubit &cubit() const { return *m_cubit; }
    [[nodiscard]] CommonOtpLoginForm *host() const { return m_host; }

private:
    QWidget *buildFirstStep(std::function<void(const QString &)> onSendCode);
    QWidget *buildCodeStep(std::function<void(const QString &, const QString &)> onValidateCode,
                           std::function<void(const QString &)> onResendCode,
                           std::function<void()> onGoToPreviousStep);
    void render(const SmsLoginFormState &state);

    Config m_config;
    SmsLoginFormCubit *m_cubit = nullptr;
    CommonOtpLoginForm *m_host = nullptr;
    std::function<void(const QString &)> m_sendCode;
    std::function<void(const QString &, const QString &)> m_validateCode;
    std::function<void(const QString &)> m_resendCode;
    std::function<void()> m_goBack;
    QPointer<QLabel> m_error;
    QPointer<kestrum::ui_kit::UIKitPushButton> m_sendButton;
    QPointer<CommonEnterCodeForm> m_codeForm;
};

} // namespace halvane::login
