#include "halvane/app/app_view.h"

#include "halvane/authentication/browser_sign_in_gate.h"
#include "halvane/i18n/i18n_bloc.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/services/theme/theme_applier.h"
#include "halvane/services/theme/theme_bloc.h"
#include "platform/deep_link/deep_link_channel.h"

#include <QVBoxLayout>

namespace halvane {

AppView::AppView(Config config, QWidget *parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("hv-app-view"));
    setWindowTitle(QString::fromLatin1(kTitle));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = m_config.routedContent ? m_config.routedContent : new QWidget;
    if (!m_config.routedContent)
        m_content->setFixedSize(0, 0);
    layout->addWidget(m_content);

    if (m_config.theme)
        m_themeApplier = new services::ThemeApplier(*m_config.theme, this, this);
    if (m_config.i18n) {
        m_localization = new i18n::LocalizationScope(this);
        m_localization->setLocale(m_config.i18n->state().locale);
        m_config.i18n->listen(this, [this](const i18n::I18nState &state) {
            m_localization->setLocale(state.locale);
        });
    }

    // The start-up link first, then the links of later launches.
    if (m_config.initialLink)
        processAppLink(*m_config.initialLink);
    if (m_config.deepLinks) {
        connect(m_config.deepLinks, &platform::DeepLinkChannel::linkReceived, this,
                [this](const QUrl &link) { processAppLink(link); });
        connect(m_config.deepLinks, &platform::DeepLinkChannel::activationRequested, this,
                &AppView::bringForward);
    }
}

AppView::~AppView() = default;

bool AppView::processAppLink(const QUrl &link)
{
    if (!m_config.signInGate)
        return false;
    return m_config.signInGate->handleDeepLink(link);
}

void AppView::bringForward()
{
    QWidget *top = window();
    if (top->isMinimized())
        top->showNormal();
    top->show();
    top->raise();
    top->activateWindow();
}

} // namespace halvane
