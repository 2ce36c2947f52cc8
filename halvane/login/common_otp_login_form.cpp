#include "halvane/login/common_otp_login_form.h"

#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/login/otp_login_cubit.h"

#include <QStackedLayout>

namespace halvane::login {

using namespace kestrum::common;

namespace {

bool isCodeStep(const OtpLoginState &state)
{
    return !(std::holds_alternative<OtpLoginInitialState>(state) ||
             std::holds_alternative<OtpLoginSendCodeInProgressState>(state) ||
             std::holds_alternative<OtpLoginSendCodeErrorState>(state));
}

} // namespace

CommonOtpLoginForm::CommonOtpLoginForm(AuthOtpLoginRepository &repository, Config config,
                                       QWidget *parent)
    : QWidget(parent), m_config(std::move(config)), m_cubit(new OtpLoginCubit(repository, this)),
      m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    render(m_cubit->state());
    m_cubit->listen(this, [this](const OtpLoginState &state) {
        notify(state);
        render(state);
    });
}

CommonOtpLoginForm::~CommonOtpLoginForm()
{
    m_cubit->close();
}

void CommonOtpLoginForm::notify(const OtpLoginState &state) const
{
    const auto call = [](const auto &callback, auto &&...args) {
        if (callback)
            callback(args...);
    };
    if (std::holds_alternative<OtpLoginSendCodeInProgressState>(state) ||
        std::holds_alternative<OtpLoginResendCodeInProgressState>(state))
        call(m_config.onSendCodeInProgress);
    else if (const auto *sendError = std::get_if<OtpLoginSendCodeErrorState>(&state))
        call(m_config.onSendCodeError, sendError->error);
    else if (std::holds_alternative<OtpLoginSendCodeSuccessState>(state))
        call(m_config.onSendCodeSuccess);
    else if (std::holds_alternative<OtpLoginValidateCodeInProgressState>(state))
        call(m_config.onValidateCodeInProgress);
    else if (const auto *validateError = std::get_if<OtpLoginValidateCodeErrorState>(&state))
        call(m_config.onValidateCodeError, validateError->error);
    else if (const auto *success = std::get_if<OtpLoginValidateCodeSuccessState>(&state))
        call(m_config.onValidateCodeSuccess, success->idToken, success->refreshToken);
}

void CommonOtpLoginForm::render(const OtpLoginState &state)
{
    showStep(isCodeStep(state));
}

void CommonOtpLoginForm::showStep(bool codeStep)
{
    if (m_hasStep && codeStep == m_onCodeStep)
        return;
    m_hasStep = true;
    m_onCodeStep = codeStep;
    QPointer<OtpLoginCubit> cubit(m_cubit);
    QWidget *step = nullptr;
    if (codeStep) {
        CodeActions actions;
        actions.onValidateCode = [cubit](const QString &code, const QString &user) {
            if (cubit)
                cubit->validateCode(code, user);
        };
        actions.onResendCode = [cubit](const QString &user) {
            if (cubit)
                cubit->sendCode(user);
        };
        actions.onGoToPreviousStep = [cubit] {
            if (cubit)
                cubit->reset();
        };
        if (m_config.enterCodeBuilder)
            step = m_config.enterCodeBuilder(std::move(actions));
    } else if (m_config.enterIdentifierBuilder) {
        step = m_config.enterIdentifierBuilder([cubit](const QString &user) {
            if (cubit)
                cubit->sendCode(user);
        });
    }
    if (!step)
        step = new QWidget;
    if (m_step) {
        m_layout->removeWidget(m_step);
        m_step->deleteLater();
    }
    m_step = step;
    m_layout->addWidget(step);
    m_layout->setCurrentWidget(step);
}

} // namespace halvane::login
