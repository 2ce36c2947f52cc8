#pragma once

#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/common_otp_login_form.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace kestrum::common {
class AuthOtpLoginRepository;
}
namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

// The skeleton both one-time-code forms share: the canvas, the two-step host, the hand-over
// of the host's progress reports to the form's own state holder, and the send button, error
// line and code step that every address step renders the same way. A form adds its address
// field, the user the code goes to and what its send button does.
class OtpLoginFormBase : public QWidget
{
    Q_OBJECT
public:
    using SuccessCallback = std::function<void(const QString &idToken, const QString &refreshToken,
                                               const QString &user)>;

    [[nodiscard]] CommonOtpLoginForm *host() const { return m_host; }

protected:
    // The fields the forms' states have in common.
    struct Progress
    {
        bool sendingCode = false;
        bool validatingCode = false;
        std::chrono::milliseconds timeToRetry{0};
        std::optional<QString> error;
    };
    template <typename State> static Progress progressOf(const State &state)
    {
        return {state.sendingCode, state.validatingCode, state.timeToRetry, state.error};
    }

    OtpLoginFormBase(SuccessCallback onValidateCodeSuccess, QWidget *parent);

    // Paints the canvas and puts the host in, its reports tied to cubit. Called once from the
    // form's constructor, after its own state holder exists: the host builds the first step
    // at once.
    template <typename Cubit>
    void setUpHost(kestrum::common::AuthOtpLoginRepository &repository, Cubit &cubit,
                   const QColor &background);

    // The user the code is sent to, as the identity provider knows them.
    [[nodiscard]] virtual QString currentUser() const = 0;
    // Builds the form's address step; m_sendCode is set before.
    virtual QWidget *buildFirstStep() = 0;
    // Drops the form's pointers into an address step that is being left.
    virtual void forgetFirstStep() {}
    // Renders the current state of the form's own state holder.
    virtual void refresh() = 0;
    // The send button's action; sends the code to currentUser() unless a form checks first.
    virtual void pressSend();

    void addErrorLine(QVBoxLayout *column, QWidget *step);
    void addSendButton(QVBoxLayout *column, QWidget *step);
    // Renders the send button, the error line and the code step, whichever are shown. code
    // carries the form's own look; the rest is filled here.
    void renderSteps(const Progress &progress, bool identifierValid, const QString &sendErrorText,
                     CommonEnterCodeForm::Config code);

    std::function<void(const QString &)> m_sendCode;

private:
    void install(kestrum::common::AuthOtpLoginRepository &repository,
                 CommonOtpLoginForm::Config host, const QColor &background);
    QWidget *enterCodeStep(CommonOtpLoginForm::CodeActions actions);

    SuccessCallback m_onValidateCodeSuccess;
    CommonOtpLoginForm *m_host = nullptr;
    std::function<void(const QString &, const QString &)> m_validateCode;
    std::function<void(const QString &)> m_resendCode;
    std::function<void()> m_goBack;
    QPointer<QLabel> m_error;
    QPointer<kestrum::ui_kit::UIKitPushButton> m_sendButton;
    QPointer<CommonEnterCodeForm> m_codeForm;
};

template <typename Cubit>
void OtpLoginFormBase::setUpHost(kestrum::common::AuthOtpLoginRepository &repository, Cubit &cubit,
                                 const QColor &background)
{
    CommonOtpLoginForm::Config host;
    // A step starts: its flag alone is up and the last error goes.
    const auto start = [&cubit](bool sending) {
        cubit.setSendingCode(sending);
        cubit.setValidatingCode(!sending);
        cubit.setError(std::nullopt);
    };
    const auto clearFlags = [&cubit] {
        cubit.setSendingCode(false);
        cubit.setValidatingCode(false);
    };
    const auto fail = [&cubit, clearFlags](const QString &error) {
        clearFlags();
        cubit.setError(error);
    };
    host.onSendCodeInProgress = [start] { start(true); };
    host.onSendCodeError = fail;
    host.onSendCodeSuccess = [&cubit, clearFlags] {
        clearFlags();
        cubit.startCountdown();
    };
    host.onValidateCodeInProgress = [start] { start(false); };
    host.onValidateCodeError = fail;
    host.onValidateCodeSuccess = [this, clearFlags](const QString &idToken,
                                                    const QString &refreshToken) {
        clearFlags();
        if (m_onValidateCodeSuccess)
            m_onValidateCodeSuccess(idToken, refreshToken, currentUser());
    };
    install(repository, std::move(host), background);
}

} // namespace halvane::login
