#include "halvane/login/otp_login_form_base.h"

#include "halvane/login/login_form_state.h"
#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"

#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace halvane::login {

OtpLoginFormBase::OtpLoginFormBase(SuccessCallback onValidateCodeSuccess, QWidget *parent)
    : QWidget(parent), m_onValidateCodeSuccess(std::move(onValidateCodeSuccess))
{}

void OtpLoginFormBase::install(kestrum::common::AuthOtpLoginRepository &repository,
                               CommonOtpLoginForm::Config host, const QColor &background)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);

    host.enterIdentifierBuilder = [this](std::function<void(const QString &)> onSendCode) {
        m_sendCode = std::move(onSendCode);
        m_codeForm = nullptr;
        return buildFirstStep();
    };
    host.enterCodeBuilder = [this](CommonOtpLoginForm::CodeActions actions) {
        return enterCodeStep(std::move(actions));
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_host = new CommonOtpLoginForm(repository, std::move(host), this);
    layout->addWidget(m_host);
}

QWidget *OtpLoginFormBase::enterCodeStep(CommonOtpLoginForm::CodeActions actions)
{
    m_validateCode = std::move(actions.onValidateCode);
    m_resendCode = std::move(actions.onResendCode);
    m_goBack = std::move(actions.onGoToPreviousStep);
    m_codeForm = new CommonEnterCodeForm({});
    forgetFirstStep();
    m_sendButton = nullptr;
    m_error = nullptr;
    refresh();
    return m_codeForm;
}

void OtpLoginFormBase::pressSend()
{
    if (m_sendCode)
        m_sendCode(currentUser());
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
            if (self && self->m_resendCode)
                self->m_resendCode(self->currentUser());
        };
        code.onCompleted = [self](const QString &digits) {
            if (self && self->m_validateCode)
                self->m_validateCode(digits, self->currentUser());
        };
        code.onGoToPreviousStep = [self] {
            if (self && self->m_goBack)
                self->m_goBack();
        };
        m_codeForm->setConfig(std::move(code));
    }
}

} // namespace halvane::login
