#include "halvane/app/app_view.h"

#include "halvane/authentication/browser_sign_in_gate.h"
#include "halvane/i18n/i18n_bloc.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/login/login_language_selector.h"
#include "halvane/services/theme/theme_applier.h"
#include "halvane/services/theme/theme_bloc.h"
#include "platform/deep_link/deep_link_channel.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace halvane {

namespace {

// The old look of the view, laid over it while it fades out.
class ThemeFadeOverlay final : public QWidget
{
public:
    ThemeFadeOverlay(QPixmap snapshot, QWidget *parent)
        : QWidget(parent), m_snapshot(std::move(snapshot))
    {
        setObjectName(QStringLiteral("hv-app-theme-fade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.drawPixmap(rect(), m_snapshot);
    }

private:
    QPixmap m_snapshot;
    qreal m_opacity = 1;
};

} // namespace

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

    if (m_config.theme) {
        // Listening before the applier: the old look is taken before the new theme is in.
        m_config.theme->listen(
            this, [this](const services::ThemeState &state) { fadeThemeChange(state.mode); });
        m_themeApplier = new services::ThemeApplier(*m_config.theme, this, this);
    }
    // The login pages' language selectors find the UI language from here.
    login::LoginLanguageSelector::installI18n(this, m_config.i18n);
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

void AppView::fadeThemeChange(services::ThemeMode mode)
{
    if (!m_themeApplier || !isVisible() || size().isEmpty())
        return;
    const bool dark = services::themeModeIsDark(mode, services::isSystemAppearanceDark());
    if (dark == m_themeApplier->isDarkApplied())
        return;
    if (m_themeFade)
        m_themeFade->deleteLater();
    auto *overlay = new ThemeFadeOverlay(grab(), this);
    overlay->setGeometry(rect());
    overlay->show();
    overlay->raise();
    m_themeFade = overlay;
    auto *fade = new QVariantAnimation(overlay);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(kThemeFadeMs);
    connect(fade, &QVariantAnimation::valueChanged, overlay,
            [overlay](const QVariant &value) { overlay->setOpacity(value.toReal()); });
    connect(fade, &QVariantAnimation::finished, overlay, &QObject::deleteLater);
    fade->start();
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
