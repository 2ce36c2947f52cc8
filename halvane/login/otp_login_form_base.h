#pragma once

#include "halvane/login/common_enter_code_form.h"

#include "kestrum_common/login/otp_login_repository.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

// The skeleton both one-time-code forms share: the canvas, the two steps (the address step,
// built by the form, and the code step), the send button and the error line. It renders the
// state of the form's one state holder directly: each render shows the step the state names,
// building it when the step changes, then updates what the step shows. A form adds its
// address field, the user the code goes to and its state holder's operations.
class OtpLoginFormBase : public QWidget
{
    Q_OBJECT
public:
    using SuccessCallback = std::function<void(const QString &idToken, const QString &refreshToken,
                                               const QString &user)>;

    [[nodiscard]] bool isOnCodeStep() const { return m_onCodeStep; }
    // The widget of the step on screen.
    [[nodiscard]] QWidget *currentStep() const { return m_step; }

protected:
    // The fields the forms' states have in common.
    struct Progress
    {
        bool onCodeStep = false;
        bool sendingCode = false;
        bool validatingCode = false;
        std::chrono::milliseconds timeToRetry{0};
        std::optional<QString> error;
    };
    template <typename State> static Progress progressOf(const State &state)
    {
        return {state.onCodeStep, state.sendingCode, state.validatingCode, state.timeToRetry,
                state.error};
    }

    OtpLoginFormBase(SuccessCallback onValidateCodeSuccess, QWidget *parent);

    // Paints the canvas and lays out the step host. Called once from the form's constructor.
    void setUpSteps(const QColor &background);

    // The user the code is sent to, as the identity provider knows them.
    [[nodiscard]] virtual QString currentUser() const = 0;
    // Builds the form's address step.
    virtual QWidget *buildFirstStep() = 0;
    // Drops the form's pointers into an address step that is being left.
    virtual void forgetFirstStep() {}
    // The state holder's operations.
    virtual void sendCode(const QString &user) = 0;
    virtual QCoro::Task<std::optional<kestrum::common::OtpTokens>>
    validateCode(const QString &code, const QString &user) = 0;
    virtual void backToAddress() = 0;
    // The send button's action; sends the code to currentUser() unless a form checks first.
    virtual void pressSend();

    void addErrorLine(QVBoxLayout *column, QWidget *step);
    void addSendButton(QVBoxLayout *column, QWidget *step);
    // Shows the step of the state, then renders the send button, the error line and the code
    // step, whichever are shown. code carries the form's own look; the rest is filled here.
    void renderSteps(const Progress &progress, bool identifierValid, const QString &sendErrorText,
                     CommonEnterCodeForm::Config code);

private:
    void showStep(bool codeStep);
    void validate(const QString &digits);

    SuccessCallback m_onValidateCodeSuccess;
    QStackedLayout *m_steps = nullptr;
    QPointer<QWidget> m_step;
    bool m_onCodeStep = false;
    bool m_hasStep = false;
    QPointer<QLabel> m_error;
    QPointer<kestrum::ui_kit::UIKitPushButton> m_sendButton;
    QPointer<CommonEnterCodeForm> m_codeForm;
};

} // namespace halvane::login
