#pragma once

#include <QList>
#include <QPointer>

#include "halvane/login/login_services.h"

#include <QString>
#include <QWidget>

class QBoxLayout;
class QLabel;

namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

// The two routed login pages: the customer page (social sign-in buttons) and the coworker
// page (one-time codes). Both are a hero panel beside the form panel on wide windows (1024
// logical pixels and more) and the form alone on narrow ones, with a control that switches to
// the other page keeping the redirect as it is.
class LoginPageBase : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 1024;

    [[nodiscard]] bool isNarrow() const { return width() < kNarrowBelow; }
    [[nodiscard]] const QString &redirect() const { return m_redirect; }

protected:
    struct Texts
    {
        QString heroTitle;
        QString heroSubtitle;
        QString footer;
        QString switchTitle;
        QString switchDescription;
    };
    LoginPageBase(LoginServices services, QString redirect, QWidget *parent);
    // Builds the split screen around the form panel.
    void build(const Texts &texts, QWidget *formPanel, const QString &switchAddress);
    void resizeEvent(QResizeEvent *event) override;

    LoginServices m_services;
    QString m_redirect;

private:
    QWidget *m_hero = nullptr;
};

class LoginPage final : public LoginPageBase
{
    Q_OBJECT
public:
    LoginPage(LoginServices services, QString redirect, QWidget *parent = nullptr);

protected:
    // The social buttons follow the theme in force (it may be installed after construction).
    void changeEvent(QEvent *event) override;

private:
    void applySocialButtonColours();

    QList<QPointer<kestrum::ui_kit::UIKitPushButton>> m_socialButtons;
};

class CoworkerLoginPage final : public LoginPageBase
{
    Q_OBJECT
public:
    CoworkerLoginPage(LoginServices services, QString redirect, QWidget *parent = nullptr);
};

// The address of a login page keeping the redirect ("/login?redirect=...").
[[nodiscard]] QString loginPageAddress(const QString &page, const QString &redirect);

} // namespace halvane::login
