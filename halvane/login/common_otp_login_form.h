#pragma once

#include "kestrum_common/login/otp_login_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace kestrum::common {
class AuthOtpLoginRepository;
class OtpLoginCubit;
} // namespace kestrum::common

namespace halvane::login {

// The two-step host of a one-time-code sign-in: the step where the user gives an address
// (initial, sending and failed-send states) and the step where the user types the code (every
// later state). It owns one OtpLoginCubit for its repository and reports each state change to
// its owner. A step's widget is built when its step is entered and kept while it stays.
class CommonOtpLoginForm final : public QWidget
{
    Q_OBJECT
public:
    struct CodeActions
    {
        std::function<void(const QString &code, const QString &user)> onValidateCode;
        std::function<void(const QString &user)> onResendCode;
        std::function<void()> onGoToPreviousStep;
    };
    struct Config
    {
        std::function<QWidget *(std::function<void(const QString &user)> onSendCode)>
            enterIdentifierBuilder;
        std::function<QWidget *(CodeActions actions)> enterCodeBuilder;
        std::function<void()> onSendCodeInProgress;
        std::function<void(const QString &error)> onSendCodeError;
        std::function<void()> onSendCodeSuccess;
        std::function<void()> onValidateCodeInProgress;
        std::function<void(const QString &error)> onValidateCodeError;
        std::function<void(const QString &idToken, const QString &refreshToken)>
            onValidateCodeSuccess;
    };

    CommonOtpLoginForm(kestrum::common::AuthOtpLoginRepository &repository, Config config,
                       QWidget *parent = nullptr);
    ~CommonOtpLoginForm() override;

    [[nodiscard]] kestrum::common::OtpLoginCubit &cubit() const { return *m_cubit; }
    [[nodiscard]] bool isOnCodeStep() const { return m_onCodeStep; }
    [[nodiscard]] QWidget *currentStep() const { return m_step; }

private:
    void render(const kestrum::common::OtpLoginState &state);
    void notify(const kestrum::common::OtpLoginState &state) const;
    void showStep(bool codeStep);

    Config m_config;
    kestrum::common::OtpLoginCubit *m_cubit = nullptr;
    QStackedLayout *m_layout = nullptr;
    QPointer<QWidget> m_step;
    bool m_onCodeStep = false;
    bool m_hasStep = false;
};

} // namespace halvane::login
