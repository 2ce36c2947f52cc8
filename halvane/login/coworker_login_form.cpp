#include "halvane/login/coworker_login_form.h"

#include "halvane/authentication/id_token_login_cubit.h"
#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/login/coworker_sign_in_runner.h"
#include "halvane/login/email_login_form.h"
#include "halvane/login/phone_number_signup_dialog.h"
#include "halvane/login/sms_login_form.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace halvane::login {

using authentication::IdTokenLoginCubit;
using authentication::IdTokenLoginState;
using authentication::LoginOutcome;
using authentication::LoginStatus;

namespace {

const QColor kPhoneInsteadOrange{0xFF, 0x5C, 0x00};

} // namespace

CoworkerLoginForm::CoworkerLoginForm(LoginServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)),
      m_cubit(new IdTokenLoginCubit(*m_services.authentication, this))
{
    setObjectName(QStringLiteral("hv-coworker-login-form"));
    m_cubit->listen(this, [this](const IdTokenLoginState &state) {
        if (state.status == LoginStatus::error && !m_phoneDialogOpen)
            kestrum::ui_kit::showKsSnackbar(this, state.error.value_or(QString()),
                                            kestrum::ui_kit::KsFeedbackVariant::error);
    });

    EmailLoginForm::Config config;
    config.validateEmailFirst = true;
    QPointer<CoworkerLoginForm> self(this);
    config.footer = [self] {
        auto *button = new QPushButton(QStringLiteral("Log in with phone instead"));
        button->setObjectName(QStringLiteral("hv-login-phone-instead-button"));
        button->setFlat(true);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, kPhoneInsteadOrange);
        button->setPalette(palette);
        QObject::connect(button, &QPushButton::clicked, button, [self] {
            if (self)
                self->showSmsLogin();
        });
        return button;
    };
    config.onEmailNotFound = [self](const QString &email, std::function<void()> sendCode) {
        if (self)
            self->m_newAccountEmail = email;
        sendCode();
    };
    config.onValidateCodeSuccess = [self](const QString &idToken, const QString &,
                                          const QString &email) {
        if (self)
            self->onIdToken(idToken, email);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new EmailLoginForm(*m_services.emailLogin, *m_services.clock, std::move(config), this));
}

CoworkerLoginForm::~CoworkerLoginForm()
{
    m_cubit->close();
}

void CoworkerLoginForm::onIdToken(const QString &idToken, const QString &email)
{
    // The route guard leaves the page on success.
    if (!m_newAccountEmail || *m_newAccountEmail != email) {
        runCoworkerSignIn(this, m_cubit->login(idToken));
        return;
    }
    QPointer<CoworkerLoginForm> self(this);
    runCoworkerSignIn(this, m_cubit->login(idToken),
                      [self, idToken](const authentication::LoginResult &result) {
                          if (self && result.outcome == LoginOutcome::needsPhone)
                              self->collectPhoneThenCreateAccount(idToken);
                      });
}

void CoworkerLoginForm::collectPhoneThenCreateAccount(const QString &idToken)
{
    m_phoneDialogOpen = true;
    QPointer<CoworkerLoginForm> self(this);
    QPointer<IdTokenLoginCubit> cubit(m_cubit);
    PhoneNumberSignupDialog::Submit submit =
        [cubit, idToken](QString number, QString country) -> QCoro::Task<std::optional<QString>> {
        if (!cubit)
            co_return std::optional<QString>(QStringLiteral("The sign-in was closed."));
        auto signingIn = cubit->login(idToken, number, country);
        std::exception_ptr failure;
        authentication::LoginResult result;
        try {
            result = co_await signingIn;
        } catch (...) {
            failure = std::current_exception();
        }
        // What escapes the sign-in is logged and shown in the dialog, which would otherwise
        // wait for ever.
        if (failure) {
            (void)kestrum::telemetry::debugPrintAndCaptureException(failure);
            co_return ErrorSanitizer::sanitize(failure);
        }
        if (result.outcome == LoginOutcome::failure)
            co_return result.message;
        co_return std::nullopt;
    };
    kestrum::ui_kit::KsDialogOptions options;
    options.height = 550;
    auto *route = kestrum::ui_kit::showKsDialog(
        [submit](kestrum::ui_kit::KsDialogRoute &) { return new PhoneNumberSignupDialog(submit); },
        this, kestrum::ui_kit::KsDialogSize::md, options);
    if (!route) {
        m_phoneDialogOpen = false;
        return;
    }
    route->onClosed([self](const std::optional<QVariant> &) {
        if (self)
            self->m_phoneDialogOpen = false;
    });
}

void CoworkerLoginForm::showSmsLogin()
{
    m_newAccountEmail.reset();
    if (!m_services.smsLogin || !m_services.clock)
        return;
    QPointer<CoworkerLoginForm> self(this);
    kestrum::common::SmsLoginRepository &repository = *m_services.smsLogin;
    kestrum::core::Clock &clock = *m_services.clock;
    kestrum::ui_kit::KsDialogOptions options;
    options.height = 550;
    kestrum::ui_kit::showKsDialog(
        [self, &repository, &clock](kestrum::ui_kit::KsDialogRoute &) {
            SmsLoginForm::Config config;
            config.onValidateCodeSuccess = [self](const QString &idToken, const QString &,
                                                  const QString &) {
                if (self)
                    self->showPhoneValidated(idToken);
            };
            return new SmsLoginForm(repository, clock, std::move(config));
        },
        this, kestrum::ui_kit::KsDialogSize::md, options);
}

void CoworkerLoginForm::showPhoneValidated(const QString &idToken)
{
    QPointer<CoworkerLoginForm> self(this);
    kestrum::ui_kit::showKsDialog(
        [self, idToken](kestrum::ui_kit::KsDialogRoute &route) {
            QPointer<kestrum::ui_kit::KsDialogRoute> open(&route);
            return new PhoneNumberValidatedDialog([self, idToken, open] {
                if (open)
                    open->close();
                // The route guard leaves the page on success.
                if (self)
                    runCoworkerSignIn(self, self->m_cubit->login(idToken));
            });
        },
        this, kestrum::ui_kit::KsDialogSize::sm);
}

} // namespace halvane::login
