#pragma once

#include "halvane/login/otp_login_form_base.h"

namespace kestrum::core {
class Clock;
}
namespace kestrum::common {
class SmsLoginRepository;
}

namespace halvane::login {

class SmsLoginFormCubit;
struct SmsLoginFormState;

// Sign-in by a one-time code sent by SMS to a mobile number. The number goes to the identity
// provider in its international form ("+", dial code, national number), which is also what
// the owner gets back with the tokens.
class SmsLoginForm final : public OtpLoginFormBase
{
    Q_OBJECT
public:
    // Minimum national-number length before a code may be requested.
    static constexpr int kMinimumPhoneLength = 5;

    struct Config
    {
        SuccessCallback onValidateCodeSuccess;
    };

    SmsLoginForm(kestrum::common::SmsLoginRepository &repository, kestrum::core::Clock &clock,
                 Config config, QWidget *parent = nullptr);
    ~SmsLoginForm() override;

    [[nodiscard]] SmsLoginFormCubit &cubit() const { return *m_cubit; }

protected:
    [[nodiscard]] QString currentUser() const override;
    QWidget *buildFirstStep() override;
    void sendCode(const QString &user) override;
    QCoro::Task<std::optional<kestrum::common::OtpTokens>>
    validateCode(const QString &code, const QString &user) override;
    void backToAddress() override;

private:
    void render(const SmsLoginFormState &state);

    SmsLoginFormCubit *m_cubit = nullptr;
};

} // namespace halvane::login
