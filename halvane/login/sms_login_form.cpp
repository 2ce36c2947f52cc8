#include "halvane/login/sms_login_form.h"

#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/common_otp_login_form.h"
#include "halvane/login/login_form_cubit.h"
#include "halvane/login/login_form_ui_kit.h"
#include "halvane/login/phone_number_input.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QVBoxLayout>

namespace halvane::login {

SmsLoginForm::SmsLoginForm(kestrum::common::SmsLoginRepository &repository,
                           kestrum::core::Clock &clock, Config config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config)), m_cubit(new SmsLoginFormCubit(clock, this))
{
    setObjectName(QStringLiteral("hv-sms-login-form"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kestrum::ui_kit::UIKitColor::getAppCanvasColor(this));
    setPalette(palette);

    CommonOtpLoginForm::Config host;
    host.enterIdentifierBuilder = [this](std::function<void(const QString &)> onSendCode) {
        return buildFirstStep(std::move(onSendCode));
    };
    host.enterCodeBuilder = [this](CommonOtpLoginForm::CodeActions actions) {
        return buildCodeStep(std::move(actions.onValidateCode), std::move(actions.onResendCode),
                             std::move(actions.onGoToPreviousStep));
    };
    host.onSendCodeInProgress = [this] {
        m_cubit->setSendingCode(true);
        m_cubit->setValidatingCode(false);
        m_cubit->setError(std::nullopt);
    };
    host.onSendCodeError = [this](const QString &error) {
        m_cubit->setSendingCode(false);
        m_cubit->setValidatingCode(false);
        m_cubit->setError(error);
    };
    host.onSendCodeSuccess = [this] {
        m_cubit->setSendingCode(false);
        m_cubit->setValidatingCode(false);
        m_cubit->startCountdown();
    };
    host.onValidateCodeInProgress = [this] {
        m_cubit->setSendingCode(false);
        m_cubit->setValidatingCode(true);
        m_cubit->setError(std::nullopt);
    };
    host.onValidateCodeError = [this](const QString &error) {
        m_cubit->setSendingCode(false);
        m_cubit->setValidatingCode(false);
        m_cubit->setError(error);
    };
    host.onValidateCodeSuccess = [this](const QString &idToken, const QString &refreshToken) {
        m_cubit->setSendingCode(false);
        m_cubit->setValidatingCode(false);
        if (m_config.onValidateCodeSuccess)
            m_config.onValidateCodeSuccess(idToken, refreshToken, m_cubit->state().username());
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_host = new CommonOtpLoginForm(repository, std::move(host), this);
    layout->addWidget(m_host);

    m_cubit->listen(this, [this](const SmsLoginFormState &state) { render(state); });
    render(m_cubit->state());
}

SmsLoginForm::~SmsLoginForm()
{
    m_cubit->close();
}

QWidget *SmsLoginForm::buildFirstStep(std::function<void(const QString &)> onSendCode)
{
    m_sendCode = std::move(onSendCode);
    const SmsLoginFormState &state = m_cubit->state();
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    column->setSpacing(12);
    column->addWidget(LoginFormUiKit::title(QStringLiteral("Enter phone number"), step));
    column->addWidget(LoginFormUiKit::subtitle(
        QStringLiteral("You will receive a login code from Kestrum"), step));
    auto *input = new PhoneNumberInput(state.countryCode, state.phone, step);
    connect(input, &PhoneNumberInput::numberChanged, this,
            [this](const QString &number) { m_cubit->onPhoneChanged(number); });
    connect(input, &PhoneNumberInput::countryChanged, this,
            [this](const QString &code, const QString &dialCode) {
                m_cubit->onCountryChanged(code, dialCode);
            });
    column->addWidget(input);
    column->addStretch(1);
    m_error = LoginFormUiKit::errorLine(step);
    column->addWidget(m_error);
    m_sendButton = LoginFormUiKit::button(QString(), true, {}, step);
    m_sendButton->setObjectName(QStringLiteral("hv-login-send-code-button"));
    column->addWidget(m_sendButton);
    column->addWidget(LoginFormUiKit::termsOfService({}, step));
    m_codeForm = nullptr;
    render(state);
    return step;
}

QWidget *
SmsLoginForm::buildCodeStep(std::function<void(const QString &, const QString &)> onValidateCode,
                            std::function<void(const QString &)> onResendCode,
                            std::function<void()> onGoToPreviousStep)
{
    m_validateCode = std::move(onValidateCode);
    m_resendCode = std::move(onResendCode);
    m_goBack = std::move(onGoToPreviousStep);
    m_codeForm = new CommonEnterCodeForm({});
    m_sendButton = nullptr;
    m_error = nullptr;
    render(m_cubit->state());
    return m_codeForm;
}

void SmsLoginForm::render(const SmsLoginFormState &state)
{
    const bool locked = wholeSeconds(state.timeToRetry) != 0;
    if (m_sendButton) {
        const bool enabled =
            !state.sendingCode && !locked && state.phone.size() >= kMinimumPhoneLength;
        QPointer<SmsLoginForm> self(this);
        LoginFormUiKit::updateButton(m_sendButton, sendButtonLabel(state.timeToRetry), !enabled,
                                     [self] {
                                         if (self && self->m_sendCode)
                                             self->m_sendCode(self->m_cubit->state().username());
                                     });
    }
    if (m_error)
        LoginFormUiKit::setErrorLine(
            m_error, state.error ? QStringLiteral("Unable to send sms, please try again later.")
                                 : QString());
    if (m_codeForm) {
        CommonEnterCodeForm::Config code;
        if (state.error)
            code.error = std::make_exception_ptr(std::runtime_error(state.error->toStdString()));
        code.isValidating = state.validatingCode;
        code.canResend = !state.sendingCode && !locked;
        code.resendButtonText = sendButtonLabel(state.timeToRetry);
        QPointer<SmsLoginForm> self(this);
        code.onResendCode = [self] {
            if (self && self->m_resendCode)
                self->m_resendCode(self->m_cubit->state().username());
        };
        code.onCompleted = [self](const QString &digits) {
            if (self && self->m_validateCode)
                self->m_validateCode(digits, self->m_cubit->state().username());
        };
        code.onGoToPreviousStep = [self] {
            if (self && self->m_goBack)
                self->m_goBack();
        };
        code.showTermsOfService = true;
        m_codeForm->setConfig(std::move(code));
    }
}

} // namespace halvane::login
