#include "halvane/login/sms_login_form.h"

#include "halvane/login/login_form_cubit.h"
#include "halvane/login/login_form_ui_kit.h"
#include "halvane/login/phone_number_input.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QVBoxLayout>

namespace halvane::login {

SmsLoginForm::SmsLoginForm(kestrum::common::SmsLoginRepository &repository,
                           kestrum::core::Clock &clock, Config config, QWidget *parent)
    : OtpLoginFormBase(std::move(config.onValidateCodeSuccess), parent),
      m_cubit(new SmsLoginFormCubit(repository, clock, this))
{
    setObjectName(QStringLiteral("hv-sms-login-form"));
    setUpSteps(kestrum::ui_kit::UIKitColor::getAppCanvasColor(this));
    m_cubit->listen(this, [this](const SmsLoginFormState &state) { render(state); });
    render(m_cubit->state());
}

SmsLoginForm::~SmsLoginForm()
{
    m_cubit->close();
}

QString SmsLoginForm::currentUser() const
{
    return m_cubit->state().username();
}

QWidget *SmsLoginForm::buildFirstStep()
{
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
    addErrorLine(column, step);
    addSendButton(column, step);
    column->addWidget(LoginFormUiKit::termsOfService({}, step));
    return step;
}

void SmsLoginForm::sendCode(const QString &user)
{
    m_cubit->sendCode(user);
}

QCoro::Task<std::optional<kestrum::common::OtpTokens>>
SmsLoginForm::validateCode(const QString &code, const QString &user)
{
    return m_cubit->validateCode(code, user);
}

void SmsLoginForm::backToAddress()
{
    m_cubit->backToAddress();
}

void SmsLoginForm::render(const SmsLoginFormState &state)
{
    CommonEnterCodeForm::Config code;
    code.showTermsOfService = true;
    renderSteps(progressOf(state), state.phone.size() >= kMinimumPhoneLength,
                QStringLiteral("Unable to send sms, please try again later."), std::move(code));
}

} // namespace halvane::login
