#include "halvane/login/otp_login_form_base.h"

#include "halvane/login/login_form_state.h"
#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <stdexcept>

namespace halvane::login {

namespace {

// Awaits a code check nobody else awaits and hands its tokens to the form's owner; a failure
// of the owner's callback is reported, not lost.
QCoro::Task<> deliverOtpTokens(QCoro::Task<std::optional<kestrum::common::OtpTokens>> validating,
                               std::function<void(const kestrum::common::OtpTokens &)> deliver)
{
    const std::optional<kestrum::common::OtpTokens> tokens = co_await validating;
    if (!tokens)
        co_return;
    try {
        deliver(*tokens);
    } catch (...) {
        (void)kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

} // namespace

OtpLoginFormBase::OtpLoginFormBase(SuccessCallback onValidateCodeSuccess, QWidget *parent)
    : QWidget(parent), m_onValidateCodeSuccess(std::move(onValidateCodeSuccess))
{}

void OtpLoginFormBase::setUpSteps(const QColor &background)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    m_steps = new QStackedLayout(this);
    m_steps->setContentsMargins(0, 0, 0, 0);
}

void OtpLoginFormBase::showStep(bool codeStep)
{
    if (m_hasStep && codeStep == m_onCodeStep)
        return;
    // Set first: building a step may render again.
    m_hasStep = true;
    m_onCodeStep = codeStep;
    QWidget *step = nullptr;
    if (codeStep) {
        forgetFirstStep();
        m_sendButton = nullptr;
        m_error = nullptr;
        m_codeForm = new CommonEnterCodeForm({});
        step = m_codeForm;
    } else {
        m_codeForm = nullptr;
        step = buildFirstStep();
    }
    if (m_step) {
        m_steps->removeWidget(m_step);
        m_step->deleteLater();
    }
    m_step = step;
    m_steps->addWidget(step);
    m_steps->setCurrentWidget(step);
}

void OtpLoginFormBase::pressSend()
{
    sendCode(currentUser());
}

void OtpLoginFormBase::validate(const QString &digits)
{
    const QString user = currentUser();
    QPointer<OtpLoginFormBase> self(this);
    auto validating = validateCode(digits, user);
    deliverOtpTokens(std::move(validating), [self, user](const kestrum::common::OtpTokens &tokens) {
        if (self && self->m_onValidateCodeSuccess)
            self->m_onValidateCodeSuccess(tokens.idToken, tokens.refreshToken, user);
    });
}

void OtpLoginFormBase::addErrorLine(QVBoxLayout *column, QWidget *step)
{
    m_error = LoginFormUiKit::errorLine(step);
    column->addWidget(m_error);
}

void OtpLoginFormBase::addSendButton(QVBoxLayout *column, QWidget *step)
{
    m_sendButton = LoginFormUiKit::button(QString(), true, {}, step);
    m_sendButton->setObjectName(QStringLiteral("hv-login-send-code-button"));
    column->addWidget(m_sendButton);
}

void OtpLoginFormBase::renderSteps(const Progress &progress, bool identifierValid,
                                   const QString &sendErrorText, CommonEnterCodeForm::Config code)
{
    if (!m_steps)
        return;
    showStep(progress.onCodeStep);
    const bool locked = wholeSeconds(progress.timeToRetry) != 0;
    QPointer<OtpLoginFormBase> self(this);
    if (m_sendButton) {
        const bool enabled = !progress.sendingCode && !locked && identifierValid;
        LoginFormUiKit::updateButton(m_sendButton, sendButtonLabel(progress.timeToRetry), !enabled,
                                     [self] {
                                         if (self)
                                             self->pressSend();
                                     });
    }
    if (m_error)
        LoginFormUiKit::setErrorLine(m_error, progress.error ? sendErrorText : QString());
    if (m_codeForm) {
        if (progress.error)
            code.error = std::make_exception_ptr(std::runtime_error(progress.error->toStdString()));
        code.isValidating = progress.validatingCode;
        code.canResend = !progress.sendingCode && !locked;
        code.resendButtonText = sendButtonLabel(progress.timeToRetry);
        code.onResendCode = [self] {
            if (self)
                self->sendCode(self->currentUser());
        };
        code.onCompleted = [self](const QString &digits) {
            if (self)
                self->validate(digits);
        };
        code.onGoToPreviousStep = [self] {
            if (self)
                self->backToAddress();
        };
        m_codeForm->setConfig(std::move(code));
    }
}

} // namespace halvane::login
