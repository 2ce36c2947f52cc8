#pragma once

#include "halvane/login/otp_login_form_base.h"

#include <optional>

class QLineEdit;

namespace kestrum::core {
class Clock;
}
namespace kestrum::common {
class EmailLoginRepository;
class ValidateEmailCubit;
} // namespace kestrum::common

namespace halvane::login {

class EmailLoginFormCubit;
struct EmailLoginFormState;

// Sign-in by a one-time code sent to an e-mail address. With validateEmailFirst the address
// is checked with the service before a code is sent; an unknown address goes to
// onEmailNotFound, which may send the code anyway.
class EmailLoginForm final : public OtpLoginFormBase
{
    Q_OBJECT
public:
    struct Config
    {
        SuccessCallback onValidateCodeSuccess;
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

protected:
    [[nodiscard]] QString currentUser() const override;
    QWidget *buildFirstStep() override;
    void forgetFirstStep() override;
    void sendCode(const QString &user) override;
    QCoro::Task<std::optional<kestrum::common::OtpTokens>>
    validateCode(const QString &code, const QString &user) override;
    void backToAddress() override;
    void pressSend() override;

private:
    void render(const EmailLoginFormState &state);

    Config m_config;
    EmailLoginFormCubit *m_cubit = nullptr;
    kestrum::common::ValidateEmailCubit *m_validateEmail = nullptr;
    QPointer<QLineEdit> m_emailField;
};

} // namespace halvane::login
