#include "halvane/login/email_login_form.h"

#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/common_otp_login_form.h"
#include "halvane/login/login_form_cubit.h"
#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/login/validate_email_cubit.h"
#include "kestrum_common/utils/shared_formatting.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace halvane::login {

namespace {

QString errorTextForm(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

EmailLoginForm::EmailLoginForm(kestrum::common::EmailLoginRepository &repository,
                               kestrum::core::Clock &clock, Config config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config)), m_cubit(new EmailLoginFormCubit(clock, this)),
      m_validateEmail(new kestrum::common::ValidateEmailCubit(repository, this))
{
    setObjectName(QStringLiteral("hv-email-login-form"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_config.backgroundColor.value_or(
                                           kestrum::ui_kit::UIKitColor::getAppCanvasColor(this)));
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
            m_config.onValidateCodeSuccess(idToken, refreshToken, m_cubit->state().email);
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_host = new CommonOtpLoginForm(repository, std::move(host), this);
    layout->addWidget(m_host);

    m_cubit->listen(this, [this](const EmailLoginFormState &state) { render(state); });
    m_validateEmail->listen(this, [this](const kestrum::common::ValidateEmailState &state) {
        const auto &answer = state.exists;
        if (answer.inProgress)
            return;
        if (answer.hasError()) {
            m_cubit->setError(errorTextForm(answer.error));
            return;
        }
        const QString email = m_cubit->state().email;
        if (answer.data == true) {
            if (m_sendCode)
                m_sendCode(email);
        } else if (m_config.onEmailNotFound) {
            QPointer<EmailLoginForm> self(this);
            m_config.onEmailNotFound(email, [self, email] {
                if (self && self->m_sendCode)
                    self->m_sendCode(email);
            });
        }
    });
    render(m_cubit->state());
}

EmailLoginForm::~EmailLoginForm()
{
    m_cubit->close();
    m_validateEmail->close();
}

QWidget *EmailLoginForm::buildFirstStep(std::function<void(const QString &)> onSendCode)
{
    m_sendCode = std::move(onSendCode);
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    column->setSpacing(12);
    if (m_config.showTitle) {
        column->addWidget(LoginFormUiKit::title(QStringLiteral("Welcome back"), step));
        column->addWidget(LoginFormUiKit::subtitle(
            QStringLiteral("You will receive a login code from Kestrum"), step));
    }
    m_emailField = new QLineEdit(step);
    m_emailField->setObjectName(QStringLiteral("hv-login-email-field"));
    m_emailField->setPlaceholderText(QStringLiteral("E-mail address"));
    m_emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_emailField->setMinimumHeight(40);
    m_emailField->setText(m_cubit->state().email);
    connect(m_emailField, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_cubit->onEmailChanged(text); });
    column->addWidget(m_emailField);
    column->addStretch(1);
    m_error = LoginFormUiKit::errorLine(step);
    column->addWidget(m_error);
    if (m_config.footer)
        column->addWidget(m_config.footer());
    m_sendButton = LoginFormUiKit::button(QString(), true, {}, step);
    m_sendButton->setObjectName(QStringLiteral("hv-login-send-code-button"));
    column->addWidget(m_sendButton);
    if (m_config.showTermsOfService)
        column->addWidget(LoginFormUiKit::termsOfService({}, step));
    m_codeForm = nullptr;
    render(m_cubit->state());
    return step;
}

QWidget *
EmailLoginForm::buildCodeStep(std::function<void(const QString &, const QString &)> onValidateCode,
                              std::function<void(const QString &)> onResendCode,
                              std::function<void()> onGoToPreviousStep)
{
    m_validateCode = std::move(onValidateCode);
    m_resendCode = std::move(onResendCode);
    m_goBack = std::move(onGoToPreviousStep);
    m_codeForm = new CommonEnterCodeForm({});
    m_emailField = nullptr;
    m_sendButton = nullptr;
    m_error = nullptr;
    render(m_cubit->state());
    return m_codeForm;
}

void EmailLoginForm::pressSend()
{
    const QString email = m_cubit->state().email;
    if (m_config.validateEmailFirst)
        m_validateEmail->validateEmail(email);
    else if (m_sendCode)
        m_sendCode(email);
}

void EmailLoginForm::render(const EmailLoginFormState &state)
{
    const bool locked = wholeSeconds(state.timeToRetry) != 0;
    if (m_sendButton) {
        const bool enabled = !state.sendingCode && !state.email.isEmpty() && !locked &&
                             kestrum::common::emailRe().match(state.email).hasMatch();
        LoginFormUiKit::updateButton(m_sendButton, sendButtonLabel(state.timeToRetry), !enabled,
                                     [this] { pressSend(); });
    }
    if (m_error)
        LoginFormUiKit::setErrorLine(
            m_error, state.error ? QStringLiteral("Unable to send email, please try again later.")
                                 : QString());
    if (m_codeForm) {
        CommonEnterCodeForm::Config code;
        if (state.error)
            code.error = std::make_exception_ptr(std::runtime_error(state.error->toStdString()));
        code.isValidating = state.validatingCode;
        code.canResend = !state.sendingCode && !locked;
        code.resendButtonText = sendButtonLabel(state.timeToRetry);
        QPointer<EmailLoginForm> self(this);
        code.onResendCode = [self] {
            if (self && self->m_resendCode)
                self->m_resendCode(self->m_cubit->state().email);
        };
        code.onCompleted = [self](const QString &digits) {
            if (self && self->m_validateCode)
                self->m_validateCode(digits, self->m_cubit->state().email);
        };
        code.onGoToPreviousStep = [self] {
            if (self && self->m_goBack)
                self->m_goBack();
        };
        code.backgroundColor = m_config.backgroundColor;
        code.showTermsOfService = m_config.showTermsOfService;
        m_codeForm->setConfig(std::move(code));
    }
}

} // namespace halvane::login
