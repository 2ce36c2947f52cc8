#include "halvane/login/email_login_form.h"

#include "kestrum_core/utils/exception_text.h"

#include "halvane/i18n/texts_for.h"
#include "halvane/login/login_form_cubit.h"
#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/login/validate_email_cubit.h"
#include "kestrum_common/utils/shared_formatting.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace halvane::login {

EmailLoginForm::EmailLoginForm(kestrum::common::EmailLoginRepository &repository,
                               kestrum::core::Clock &clock, Config config, QWidget *parent)
    : OtpLoginFormBase(std::move(config.onValidateCodeSuccess), parent),
      m_config(std::move(config)), m_cubit(new EmailLoginFormCubit(repository, clock, this)),
      m_validateEmail(new kestrum::common::ValidateEmailCubit(repository, this))
{
    setObjectName(QStringLiteral("hv-email-login-form"));
    setUpSteps(
        m_config.backgroundColor.value_or(kestrum::ui_kit::UIKitColor::getAppCanvasColor(this)));

    m_cubit->listen(this, [this](const EmailLoginFormState &state) { render(state); });
    m_validateEmail->listen(this, [this](const kestrum::common::ValidateEmailState &state) {
        const auto &answer = state.exists;
        if (answer.inProgress)
            return;
        if (answer.hasError()) {
            m_cubit->setError(kestrum::core::exceptionText(answer.error));
            return;
        }
        const QString email = m_cubit->state().email;
        if (answer.data == true) {
            sendCode(email);
        } else if (m_config.onEmailNotFound) {
            QPointer<EmailLoginForm> self(this);
            m_config.onEmailNotFound(email, [self, email] {
                if (self)
                    self->sendCode(email);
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

QString EmailLoginForm::currentUser() const
{
    return m_cubit->state().email;
}

QWidget *EmailLoginForm::buildFirstStep()
{
    const S s = textsFor(this);
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    column->setSpacing(12);
    if (m_config.showTitle) {
        column->addWidget(LoginFormUiKit::title(s.login_welcomeBack(), step));
        column->addWidget(LoginFormUiKit::subtitle(
            QStringLiteral("You will receive a login code from Kestrum"), step));
    }
    m_emailField = new QLineEdit(step);
    m_emailField->setObjectName(QStringLiteral("hv-login-email-field"));
    m_emailField->setPlaceholderText(s.login_signup_email());
    m_emailField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_emailField->setMinimumHeight(40);
    m_emailField->setText(m_cubit->state().email);
    connect(m_emailField, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_cubit->onEmailChanged(text); });
    column->addWidget(m_emailField);
    column->addStretch(1);
    addErrorLine(column, step);
    if (m_config.footer)
        column->addWidget(m_config.footer());
    addSendButton(column, step);
    if (m_config.showTermsOfService)
        column->addWidget(LoginFormUiKit::termsOfService({}, step));
    return step;
}

void EmailLoginForm::forgetFirstStep()
{
    m_emailField = nullptr;
}

void EmailLoginForm::sendCode(const QString &user)
{
    m_cubit->sendCode(user);
}

QCoro::Task<std::optional<kestrum::common::OtpTokens>>
EmailLoginForm::validateCode(const QString &code, const QString &user)
{
    return m_cubit->validateCode(code, user);
}

void EmailLoginForm::backToAddress()
{
    m_cubit->backToAddress();
}

void EmailLoginForm::pressSend()
{
    const QString email = m_cubit->state().email;
    if (m_config.validateEmailFirst)
        m_validateEmail->validateEmail(email);
    else
        sendCode(email);
}

void EmailLoginForm::render(const EmailLoginFormState &state)
{
    const bool valid =
        !state.email.isEmpty() && kestrum::common::emailRe().match(state.email).hasMatch();
    CommonEnterCodeForm::Config code;
    code.backgroundColor = m_config.backgroundColor;
    code.showTermsOfService = m_config.showTermsOfService;
    renderSteps(progressOf(state), valid,
                QStringLiteral("Unable to send email, please try again later."), std::move(code));
}

} // namespace halvane::login
