#include "halvane/login/login_pages.h"

#include "halvane/authentication/auth0_social_login.h"
#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/login/coworker_login_form.h"
#include "halvane/login/customer_signup_form.h"
#include "halvane/login/login_form_ui_kit.h"
#include "halvane/login/login_language_selector.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/sign_in/login_split_screen.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace halvane::login {

using authentication::Auth0SocialConnection;
using kestrum::ui_kit::LoginType;
using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr int kLogoHeight = 24;
constexpr int kProgressSize = 32;
constexpr auto kProgressAnimation = "assets/rive/progress_indicator_circle_primary.riv";

QLabel *heading(const QString &text, const kestrum::ui_kit::TextStyle &style, QWidget *parent,
                const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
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

// The maker's horizontal mark for the mode in force: white on dark, black on light (the white
// drawing tinted when the kit has no black one).
QPixmap logoFor(bool dark)
{
    using kestrum::ui_kit::UIKitShapes;
    QImage image;
    if (dark) {
        image = UIKitShapes::getShape(QStringLiteral("assets/marks/horizontalWhite.svg"),
                                      std::nullopt, kLogoHeight);
    } else {
        image = UIKitShapes::getShape(QStringLiteral("assets/marks/horizontalBlack.svg"),
                                      std::nullopt, kLogoHeight);
        if (image.isNull())
            image = UIKitShapes::getShape(QStringLiteral("assets/marks/horizontalWhite.svg"),
                                          QColor(Qt::black), kLogoHeight);
    }
    return QPixmap::fromImage(image);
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
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

LoginPageBase::~LoginPageBase() = default;
LoginPage::~LoginPage() = default;
CoworkerLoginPage::~CoworkerLoginPage() = default;

void LoginPageBase::build(const Texts &texts, LoginType type, QWidget *formPanel,
                          const QString &switchAddress)
{
    kestrum::ui_kit::LoginSplitScreenOptions options;
    options.loginType = type;
    options.content = formPanel;
    options.languageSelector = new LoginLanguageSelector(m_services.i18n);
    options.switchLabel = texts.switchTitle;
    options.switchCaption = texts.switchDescription;
    options.heroTitle = texts.heroTitle;
    options.heroTitleHighlight = texts.heroTitleHighlight;
    options.heroSubtitle = texts.heroSubtitle;
    options.footerText = texts.footer;
    QPointer<LoginPageBase> self(this);
    options.onSwitchLoginType = [self, switchAddress] {
        if (self && self->m_services.go)
            self->m_services.go(loginPageAddress(switchAddress, self->m_redirect));
    };
    options.onBrandTapped = [self] {
        if (self)
            self->openMakerWebsite();
    };
    m_split = new kestrum::ui_kit::LoginSplitScreen(std::move(options), this);
    m_split->switchLink()->setObjectName(QStringLiteral("hv-login-switch-button"));
    layout()->addWidget(m_split);
    // Lay the new screen out at once: a page built while shown is clickable without waiting
    // for the posted layout requests.
    layout()->activate();
    if (QLayout *row = m_split->switchLink()->parentWidget()->layout())
        row->activate();
    applyWidthClass();
}

QWidget *LoginPageBase::makeNarrowLogo(QWidget *parent)
{
    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("hv-login-narrow-logo-image"));
    image->setAlignment(Qt::AlignCenter);
    QPointer<LoginPageBase> self(this);
    auto *logo = new kestrum::ui_kit::UIKitZoomAnimator(
        image,
        [self] {
            if (self)
                self->openMakerWebsite();
        },
        std::nullopt, parent);
    logo->setObjectName(QStringLiteral("hv-login-narrow-logo"));
    m_narrowLogo = logo;
    m_narrowLogoImage = image;
    return logo;
}

void LoginPageBase::alignWithWidth(QLabel *label)
{
    m_alignedLabels.append(label);
}

void LoginPageBase::openMakerWebsite() const
{
    if (m_services.openUrl && m_services.makerWebsite.isValid())
        m_services.openUrl(m_services.makerWebsite);
}

void LoginPageBase::applyWidthClass()
{
    const bool narrow = isNarrow();
    if (m_narrowLogo) {
        m_narrowLogo->setVisible(narrow);
        if (narrow && m_narrowLogoImage)
            m_narrowLogoImage->setPixmap(logoFor(UIKitTheme::isDarkMode(this)));
    }
    for (const auto &label : m_alignedLabels)
        if (label)
            label->setAlignment(narrow ? Qt::AlignHCenter : Qt::AlignLeft);
}

void LoginPageBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidthClass();
}

void LoginPageBase::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyWidthClass();
}

LoginPage::LoginPage(LoginServices services, QString redirect, QWidget *parent)
    : LoginPageBase(std::move(services), std::move(redirect), parent)
{
    setObjectName(QStringLiteral("hv-login-page"));
    buildPage();
    // Until the event loop has run once the page shows only the progress indicator, on the
    // canvas colour over the rest. The package information (name and version) is synchronous
    // on the desktop, so the page has nothing to read and no value to keep here.
    m_progressCover = new QWidget(this);
    m_progressCover->setObjectName(QStringLiteral("hv-login-progress-cover"));
    m_progressCover->setAutoFillBackground(true);
    QPalette canvas = m_progressCover->palette();
    canvas.setColor(QPalette::Window, UIKitColor::getAppCanvasColor(this));
    m_progressCover->setPalette(canvas);
    auto *centre = new QVBoxLayout(m_progressCover);
    m_progress =
        new common::HvProgressIndicator(kProgressSize, QString::fromLatin1(kProgressAnimation),
                                        std::nullopt, false, m_progressCover);
    m_progress->setObjectName(QStringLiteral("hv-login-progress"));
    m_progress->setFixedSize(kProgressSize, kProgressSize);
    centre->addWidget(m_progress, 0, Qt::AlignCenter);
    m_progressCover->setGeometry(rect());
    m_progressCover->raise();
    QTimer::singleShot(0, this, [this] {
        if (m_progressCover) {
            m_progressCover->hide();
            m_progressCover->deleteLater();
        }
    });
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    LoginPageBase::resizeEvent(event);
    if (m_progressCover)
        m_progressCover->setGeometry(rect());
}

void LoginPage::buildPage()
{
    const S s = textsFor(this);
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(makeNarrowLogo(panel), 0, Qt::AlignHCenter);
    m_loginContent = buildLoginContent(panel);
    column->addWidget(m_loginContent);
    build({s.login_customer_heroTitle(), s.login_customer_heroTitleHighlight(),
           s.login_customer_heroSubtitle(), s.login_customer_footerText(),
           s.login_switchToCoworker(), s.login_switchToCoworkerDesc()},
          LoginType::customer, panel, QStringLiteral("/coworker"));
    applySocialButtonColours();
}

QWidget *LoginPage::buildLoginContent(QWidget *parent)
{
    const S s = textsFor(this);
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *title =
        heading(s.login_welcomeBack(), UIKitTheme::ksHeading2(), content, "hv-login-title");
    alignWithWidth(title);
    column->addWidget(title);
    auto *subtitle = heading(s.login_signInToContinue(), UIKitTheme::ksBodyRegular(), content,
                             "hv-login-subtitle");
    alignWithWidth(subtitle);
    column->addWidget(subtitle);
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
        auto *button = LoginFormUiKit::button(b.label, false, {}, content);
        kestrum::ui_kit::PushButtonContent label;
        label.text = b.label;
        button->setContent(label);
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
                    content));
    column->addWidget(LoginFormUiKit::termsOfService(termsTexts(s), content));
    return content;
}

void LoginPage::setSignUpMode(bool on)
{
    if (m_signUpMode == on)
        return;
    m_signUpMode = on;
    if (on) {
        QPointer<LoginPage> self(this);
        m_signupForm = new CustomerSignupForm(m_services, [self] {
            if (self)
                self->setSignUpMode(false);
        });
        auto *column = static_cast<QVBoxLayout *>(m_loginContent->parentWidget()->layout());
        column->addWidget(m_signupForm);
        m_loginContent->hide();
    } else {
        if (m_signupForm) {
            // The back action runs inside the form: delete it once that call has returned.
            m_signupForm->hide();
            m_signupForm->deleteLater();
            m_signupForm = nullptr;
        }
        m_loginContent->show();
    }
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

CoworkerLoginPage::CoworkerLoginPage(LoginServices services, QString redirect, QWidget *parent)
    : LoginPageBase(std::move(services), std::move(redirect), parent)
{
    setObjectName(QStringLiteral("hv-coworker-login-page"));
    const S s = textsFor(this);
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(makeNarrowLogo(panel), 0, Qt::AlignHCenter);
    auto *title =
        heading(s.login_coworker_title(), UIKitTheme::ksHeading2(), panel, "hv-login-title");
    alignWithWidth(title);
    column->addWidget(title);
    auto *subtitle = heading(s.login_coworker_subtitle(), UIKitTheme::ksBodyRegular(), panel,
                             "hv-login-subtitle");
    alignWithWidth(subtitle);
    column->addWidget(subtitle);
    column->addWidget(new CoworkerLoginForm(m_services, panel));
    column->addWidget(featureGrid({s.login_coworker_featureAnnotate(),
                                   s.login_coworker_featureLearn(), s.login_coworker_featureEarn()},
                                  panel));
    column->addWidget(LoginFormUiKit::termsOfService(termsTexts(s), panel));
    build({s.login_coworker_heroTitle(), s.login_coworker_heroTitleHighlight(),
           s.login_coworker_heroSubtitle(), s.login_coworker_footerText(),
           s.login_switchToCustomer(), s.login_switchToCustomerDesc()},
          LoginType::coworker, panel, QStringLiteral("/login"));
}

} // namespace halvane::login
