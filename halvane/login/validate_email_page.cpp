#include "halvane/login/validate_email_page.h"

#include "halvane/common/notifications/notifications.h"
#include "halvane/login/app_validate_email_cubit.h"
#include "halvane/login/email_login_form.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QVBoxLayout>

namespace halvane::login {

ValidateEmailPage::ValidateEmailPage(LoginServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("hv-validate-email-page"));
    if (m_services.currentUser) {
        m_cubit = new ValidateEmailCubit(*m_services.currentUser, this);
        m_cubit->listen(this, [this](const AppValidateEmailState &state) {
            if (std::holds_alternative<ValidateEmailError>(state))
                showError();
        });
    }

    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    if (m_services.emailLogin) {
        EmailLoginForm::Config config;
        config.backgroundColor = kestrum::ui_kit::UIKitColor::getAppToolbarColor(this);
        config.showTitle = true;
        config.showTermsOfService = true;
        config.validateEmailFirst = false;
        QPointer<ValidateEmailPage> self(this);
        config.onValidateCodeSuccess = [self](const QString &, const QString &,
                                              const QString &email) {
            if (self)
                self->updateUserEmail(email);
        };
        kestrum::core::Clock &clock =
            m_services.clock ? *m_services.clock : kestrum::core::Clock::system();
        m_form = new EmailLoginForm(*m_services.emailLogin, clock, std::move(config), this);
        m_form->setFixedSize(kFormWidth, kFormHeight);
        column->addWidget(m_form, 0, Qt::AlignCenter);
    }
    column->addStretch(1);
}

ValidateEmailPage::~ValidateEmailPage()
{
    if (m_cubit)
        m_cubit->close();
}

RoutePageFrameConfig ValidateEmailPage::frameConfig()
{
    RoutePageFrameConfig config;
    static const auto none = ToolbarConfig::builder([] { return QList<QWidget *>{}; });
    config.toolbarConfig.leftItemsBuilder = none;
    config.toolbarConfig.rightItemsBuilder = none;
    return config;
}

void ValidateEmailPage::updateUserEmail(const QString &email)
{
    if (!m_cubit) {
        // Without the signed-in user's record nothing can be written.
        showError();
        return;
    }
    m_cubit->updateUserEmail(email);
}

void ValidateEmailPage::showError()
{
    KsNotification notification;
    notification.type = KsNotificationType::error;
    notification.title = QString::fromLatin1(kErrorTitle);
    notification.message = QString::fromLatin1(kErrorMessage);
    Notifications::showNotification(this, std::move(notification), false);
}

} // namespace halvane::login
