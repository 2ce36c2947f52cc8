#pragma once

#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/login/customer_signup_form.h"
#include "halvane/login/login_services.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace kestrum::ui_kit {
class LoginSplitScreen;
class UIKitPushButton;
enum class LoginType;
} // namespace kestrum::ui_kit

namespace halvane::login {

// The two routed login pages: the customer page (social sign-in buttons) and the coworker
// page (one-time codes). Both are the kit's split screen: a hero panel beside the form panel
// on wide windows (1024 logical pixels and more) and the form alone on narrow ones, where the
// form starts with the maker's logo and centres its texts; the bottom row holds the language
// selector and a control that switches to the other page keeping the redirect as it is.
class LoginPageBase : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 1024;
    ~LoginPageBase() override;

    [[nodiscard]] bool isNarrow() const { return width() < kNarrowBelow; }
    [[nodiscard]] const QString &redirect() const { return m_redirect; }
    [[nodiscard]] kestrum::ui_kit::LoginSplitScreen *splitScreen() const { return m_split; }
    [[nodiscard]] QWidget *narrowLogo() const { return m_narrowLogo; }

protected:
    struct Texts
    {
        QString heroTitle;
        QString heroTitleHighlight;
        QString heroSubtitle;
        QString footer;
        QString switchTitle;
        QString switchDescription;
    };
    LoginPageBase(LoginServices services, QString redirect, QWidget *parent);
    // Builds the split screen around the form panel.
    void build(const Texts &texts, kestrum::ui_kit::LoginType type, QWidget *formPanel,
               const QString &switchAddress);
    // The logo of narrow windows, for the top of the form panel.
    [[nodiscard]] QWidget *makeNarrowLogo(QWidget *parent);
    // A text of the form panel: centred on narrow windows, left-aligned on wide ones.
    void alignWithWidth(QLabel *label);
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    LoginServices m_services;
    QString m_redirect;

private:
    void applyWidthClass();
    void openMakerWebsite() const;

    kestrum::ui_kit::LoginSplitScreen *m_split = nullptr;
    QPointer<QWidget> m_narrowLogo;
    QPointer<QLabel> m_narrowLogoImage;
    QList<QPointer<QLabel>> m_alignedLabels;
};

class LoginPage final : public LoginPageBase
{
    Q_OBJECT
public:
    LoginPage(LoginServices services, QString redirect, QWidget *parent = nullptr);
    ~LoginPage() override;

    // Until the app's package information has been read the page shows only a progress
    // indicator (laid over the page, which is built already); then the split screen.
    [[nodiscard]] bool isReady() const { return !m_progressCover || m_progressCover->isHidden(); }
    [[nodiscard]] common::HvProgressIndicator *progressIndicator() const { return m_progress; }

    // In sign-up mode the form panel holds the customer sign-up form in place of the social
    // sign-in. The page starts with it off; the sign-up form's back action turns it off.
    void setSignUpMode(bool on);
    [[nodiscard]] bool isSignUpMode() const { return m_signUpMode; }
    [[nodiscard]] CustomerSignupForm *signupForm() const { return m_signupForm; }

protected:
    // The social buttons follow the theme in force (it may be installed after construction).
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPage();
    QWidget *buildLoginContent(QWidget *parent);
    void applySocialButtonColours();

    QPointer<QWidget> m_progressCover;
    QPointer<common::HvProgressIndicator> m_progress;
    QWidget *m_loginContent = nullptr;
    QPointer<CustomerSignupForm> m_signupForm;
    bool m_signUpMode = false;
    QList<QPointer<kestrum::ui_kit::UIKitPushButton>> m_socialButtons;
};

class CoworkerLoginPage final : public LoginPageBase
{
    Q_OBJECT
public:
    CoworkerLoginPage(LoginServices services, QString redirect, QWidget *parent = nullptr);
    ~CoworkerLoginPage() override;
};

// The address of a login page keeping the redirect ("/login?redirect=...").
[[nodiscard]] QString loginPageAddress(const QString &page, const QString &redirect);

} // namespace halvane::login
