#include "halvane/login/phone_number_signup_dialog.h"

#include "halvane/login/login_form_ui_kit.h"
#include "halvane/login/phone_number_input.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace halvane::login {

PhoneNumberSignupDialog::PhoneNumberSignupDialog(Submit onSubmit, QWidget *parent)
    : QWidget(parent), m_onSubmit(std::move(onSubmit))
{
    setObjectName(QStringLiteral("hv-phone-signup-dialog"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kestrum::ui_kit::UIKitColor::getAppCanvasColor(this));
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->addWidget(LoginFormUiKit::title(QStringLiteral("Add your phone number"), this));
    column->addWidget(LoginFormUiKit::subtitle(
        QStringLiteral("Your email is verified. Add your phone number to finish creating your "
                       "Kestrum account."),
        this));
    auto *input = new PhoneNumberInput(m_countryCode, QString(), this);
    column->addWidget(input);
    m_errorLine = LoginFormUiKit::errorLine(this);
    m_errorLine->setObjectName(QStringLiteral("phone-signup-error"));
    column->addWidget(m_errorLine);
    column->addStretch(1);
    m_button = LoginFormUiKit::button(QString(), true, {}, this);
    m_button->setObjectName(QStringLiteral("hv-phone-signup-submit"));
    column->addWidget(m_button);

    connect(input, &PhoneNumberInput::numberChanged, this,
            [this](const QString &number, const QString &country) {
                m_number = number;
                m_countryCode = country;
                m_valid = isPossiblePhoneNumber(number, country);
                render();
            });
    connect(input, &PhoneNumberInput::countryChanged, this, [this](const QString &country) {
        m_countryCode = country;
        m_valid = isPossiblePhoneNumber(m_number, country);
        render();
    });
    render();
}

void PhoneNumberSignupDialog::render()
{
    LoginFormUiKit::setErrorLine(m_errorLine, m_error.value_or(QString()));
    LoginFormUiKit::updateButton(m_button,
                                 m_submitting ? QStringLiteral("Creating account\u2026")
                                              : QStringLiteral("Create account"),
                                 !m_valid || m_submitting, [this] { submit(); });
}

void PhoneNumberSignupDialog::submit()
{
    if (!m_valid || m_submitting || !m_onSubmit)
        return;
    m_submitting = true;
    m_error.reset();
    render();
    auto run = [](QPointer<PhoneNumberSignupDialog> self, Submit onSubmit, QString number,
                  QString country) -> QCoro::Task<> {
        auto submitting = onSubmit(number, country);
        const std::optional<QString> error = co_await submitting;
        if (!self || !error)
            co_return;
        self->m_submitting = false;
        self->m_error = error;
        self->render();
    };
    run(QPointer<PhoneNumberSignupDialog>(this), m_onSubmit, m_number, m_countryCode);
}

PhoneNumberValidatedDialog::PhoneNumberValidatedDialog(std::function<void()> onOk, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-phone-validated-dialog"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(LoginFormUiKit::title(QStringLiteral("Phone number validated"), this));
    column->addWidget(LoginFormUiKit::subtitle(
        QStringLiteral("We have validated your phone number. You can now validate your email."),
        this));
    auto *ok = LoginFormUiKit::button(QStringLiteral("Ok"), false, std::move(onOk), this);
    ok->setObjectName(QStringLiteral("hv-phone-validated-ok"));
    ok->setFixedWidth(120);
    column->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace halvane::login
