#include "halvane/login/login_pages.h"

#include "halvane/authentication/auth0_social_login.h"
#include "halvane/i18n/s.h"
#include "halvane/login/coworker_login_form.h"
#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace halvane::login {

using authentication::Auth0SocialConnection;
using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr int kFormPanelWidth = 440;

S texts(const QObject *context)
{
    if (auto found = S::maybeOf(context))
        return *found;
    return S::current();
}

QLabel *heading(const QString &text, const kestrum::ui_kit::TextStyle &style, QWidget *parent,
                const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(style.font);
    label->setWordWrap(true);
    return label;
}

QWidget *featureGrid(const QStringList &items, QWidget *parent)
{
    auto *grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("hv-login-feature-grid"));
    auto *row = new QHBoxLayout(grid);
    row->setContentsMargins(0, 0, 0, 0);
    for (const QString &item : items) {
        auto *label = heading(item, UIKitTheme::ksLabelSmall(), grid, "hv-login-feature");
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, LoginFormUiKit::kAccent);
        label->setPalette(palette);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
    }
    return grid;
}

LoginFormUiKit::TermsTexts termsTexts(const S &s)
{
    return {s.login_tos_prefix(), s.login_tos_terms(), s.login_tos_and(), s.login_tos_privacy()};
}

} // namespace

QString loginPageAddress(const QString &page, const QString &redirect)
{
    if (redirect.isEmpty())
        return page;
    return page + QStringLiteral("?redirect=") +
           QString::fromLatin1(QUrl::toPercentEncoding(redirect));
}

LoginPageBase::LoginPageBase(LoginServices services, QString redirect, QWidget *parent)
    : QWidget(parent), m_services(std::move(services)), m_redirect(std::move(redirect))
{
    setAutoFillBackground(true);
}

void LoginPageBase::build(const Texts &texts, QWidget *formPanel, const QString &switchAddress)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_hero = new QWidget(this);
    m_hero->setObjectName(QStringLiteral("hv-login-hero"));
    m_hero->setAutoFillBackground(true);
    QPalette heroPalette = m_hero->palette();
    heroPalette.setColor(QPalette::Window, LoginFormUiKit::kAccent.darker(260));
    heroPalette.setColor(QPalette::WindowText, Qt::white);
    m_hero->setPalette(heroPalette);
    auto *heroColumn = new QVBoxLayout(m_hero);
    heroColumn->setContentsMargins(48, 48, 48, 48);
    heroColumn->addStretch(1);
    heroColumn->addWidget(
        heading(texts.heroTitle, UIKitTheme::ksHeading1(), m_hero, "hv-login-hero-title"));
    heroColumn->addWidget(
        heading(texts.heroSubtitle, UIKitTheme::ksBodyLarge(), m_hero, "hv-login-hero-subtitle"));
    heroColumn->addStretch(2);
    heroColumn->addWidget(
        heading(texts.footer, UIKitTheme::ksBodySmall(), m_hero, "hv-login-hero-footer"));
    row->addWidget(m_hero, 1);

    auto *side = new QWidget(this);
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(32, 32, 32, 24);
    sideColumn->addStretch(1);
    formPanel->setMaximumWidth(kFormPanelWidth);
    sideColumn->addWidget(formPanel, 0, Qt::AlignHCenter);
    sideColumn->addStretch(1);
    auto *switchButton =
        new QPushButton(texts.switchDescription + QStringLiteral("  ") + texts.switchTitle, side);
    switchButton->setObjectName(QStringLiteral("hv-login-switch-button"));
    switchButton->setFlat(true);
    connect(switchButton, &QPushButton::clicked, this, [this, switchAddress] {
        if (m_services.go)
            m_services.go(loginPageAddress(switchAddress, m_redirect));
    });
    sideColumn->addWidget(switchButton, 0, Qt::AlignHCenter);
    row->addWidget(side, 1);
}

void LoginPage::applySocialButtonColours()
{
    for (const auto &button : m_socialButtons) {
        if (!button)
            continue;
        kestrum::ui_kit::PushButtonStyle style;
        style.color = UIKitColor::getAppCardColor(button);
        button->setStyle(style);
        kestrum::ui_kit::PushButtonContent content = button->content();
        content.color = UIKitColor::getTextColor(button);
        button->setContent(content);
    }
}

void LoginPage::changeEvent(QEvent *event)
{
    LoginPageBase::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applySocialButtonColours();
}

void LoginPageBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_hero)
        m_hero->setVisible(!isNarrow());
}

LoginPage::LoginPage(LoginServices services, QString redirect, QWidget *parent)
    : LoginPageBase(std::move(services), std::move(redirect), parent)
{
    setObjectName(QStringLiteral("hv-login-page"));
    const S s = texts(this);
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(8);
    column->addWidget(
        heading(s.login_welcomeBack(), UIKitTheme::ksHeading2(), panel, "hv-login-title"));
    column->addWidget(heading(s.login_signInToContinue(), UIKitTheme::ksBodyRegular(), panel,
                              "hv-login-subtitle"));
    const struct
    {
        QString label;
        Auth0SocialConnection connection;
        const char *key;
    } buttons[] = {
        {s.login_continueWithGoogle(), Auth0SocialConnection::google, "hv-login-google"},
        {s.login_continueWithMicrosoft(), Auth0SocialConnection::microsoft, "hv-login-microsoft"},
        {s.login_continueWithGitHub(), Auth0SocialConnection::gitHub, "hv-login-github"},
        {s.login_continueWithApple(), Auth0SocialConnection::apple, "hv-login-apple"},
    };
    for (const auto &b : buttons) {
        auto *button = LoginFormUiKit::button(b.label, false, {}, panel);
        kestrum::ui_kit::PushButtonContent content;
        content.text = b.label;
        button->setContent(content);
        m_socialButtons.append(button);
        button->setObjectName(QString::fromLatin1(b.key));
        const Auth0SocialConnection connection = b.connection;
        button->setOnPressed([this, connection] {
            if (m_services.browserSignIn && m_services.openUrl)
                authentication::startAuth0SocialLogin(m_services.authorize, connection,
                                                      *m_services.browserSignIn,
                                                      m_services.openUrl);
        });
        column->addWidget(button);
    }
    applySocialButtonColours();
    column->addWidget(
        featureGrid({s.login_customer_featureManage(), s.login_customer_featureLabel(),
                     s.login_customer_featureDeploy()},
                    panel));
    column->addWidget(LoginFormUiKit::termsOfService(termsTexts(s), panel));
    build({s.login_customer_heroTitle(), s.login_customer_heroSubtitle(),
           s.login_customer_footerText(), s.login_switchToCoworker(),
           s.login_switchToCoworkerDesc()},
          panel, QStringLiteral("/coworker"));
}

CoworkerLoginPage::CoworkerLoginPage(LoginServices services, QString redirect, QWidget *parent)
    : LoginPageBase(std::move(services), std::move(redirect), parent)
{
    setObjectName(QStringLiteral("hv-coworker-login-page"));
    const S s = texts(this);
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(8);
    column->addWidget(
        heading(s.login_coworker_title(), UIKitTheme::ksHeading2(), panel, "hv-login-title"));
    column->addWidget(heading(s.login_coworker_subtitle(), UIKitTheme::ksBodyRegular(), panel,
                              "hv-login-subtitle"));
    column->addWidget(new CoworkerLoginForm(m_services, panel));
    column->addWidget(featureGrid({s.login_coworker_featureAnnotate(),
                                   s.login_coworker_featureLearn(), s.login_coworker_featureEarn()},
                                  panel));
    column->addWidget(LoginFormUiKit::termsOfService(termsTexts(s), panel));
    build({s.login_coworker_heroTitle(), s.login_coworker_heroSubtitle(),
           s.login_coworker_footerText(), s.login_switchToCustomer(),
           s.login_switchToCustomerDesc()},
          panel, QStringLiteral("/login"));
}

} // namespace halvane::login
