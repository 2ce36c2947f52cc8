#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace kestrum::core {
class Clock;
}
namespace kestrum::common {
class EmailLoginRepository;
class ValidateEmailCubit;
} // namespace kestrum::common
namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

class CommonEnterCodeForm;
class CommonOtpLoginForm;
class EmailLoginFormCubit;
struct EmailLoginFormState;

// Sign-in by a one-time code sent to an e-mail address. With validateEmailFirst the address
// is checked with the service before a code is sent; an unknown address goes to
// onEmailNotFound, which may send the code anyway.
class EmailLoginForm final : public QWidget
{
    Q_OBJECT
public:
    struct Config
    {
        std::function<void(const QString &idToken, const QString &refreshToken,
                           const QString &email)>
            onValidateCodeSuccess;
        bool validateEmailFirst = false;
        // Builds the element under the e-mail field; called each time the first step is built.
        std::function<QWidget *()> footer;
        std::function<void(const QString &email, std::function<void()> sendCode)> onEmailNotFound;
        std::optional<QColor> backgroundColor;
        bool showTermsOfService = false;
        bool showTitle = false;
    };

    EmailLoginForm(kestrum::common::EmailLoginRepository &repository, kestrum::core::Clock &clock,
                   Config config, QWidget *parent = nullptr);
    ~EmailLoginForm() override;

    [[nodiscard]] EmailLoginFormCubit &cubit() const { return *m_cubit; }
    [[nodiscard]] CommonOtpLoginForm *host() const { return m_host; }

private:
    QWidget *buildFirstStep(std::function<void(const QString &)> onSendCode);
    QWidget *buildCodeStep(std::function<void(const QString &, const QString &)> onValidateCode,
                           std::function<void(const QString &)> onResendCode,
                           std::function<void()> onGoToPreviousStep);
    void render(const EmailLoginFormState &state);
    void pressSend();

    Config m_config;
    EmailLoginFormCubit *m_cubit = nullptr;
    kestrum::common::ValidateEmailCubit *m_validateEmail = nullptr;
    CommonOtpLoginForm *m_host = nullptr;
    std::function<void(const QString &)> m_sendCode;
    std::function<void(const QString &, const QString &)> m_validateCode;
    std::function<void(const QString &)> m_resendCode;
    std::function<void()> m_goBack;
    QPointer<QLineEdit> m_emailField;
    QPointer<QLabel> m_error;
    QPointer<kestrum::ui_kit::UIKitPushButton> m_sendButton;
    QPointer<CommonEnterCodeForm> m_codeForm;
};

} // namespace halvane::login
