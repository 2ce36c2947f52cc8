#pragma once

#include "halvane/login/login_services.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace halvane::authentication {
class IdTokenLoginCubit;
}

namespace halvane::login {

// The coworker's sign-in: an e-mail one-time-code form that checks the address first. An
// address the service does not know is remembered as a new account; when the service then
// asks for a phone number, the phone dialog collects it and the sign-in is tried again.
// Sign-in errors appear as an error snackbar, except while the phone dialog is open. The
// footer offers sign-in by SMS instead, in a dialog of its own.
class CoworkerLoginForm final : public QWidget
{
    Q_OBJECT
public:
    CoworkerLoginForm(LoginServices services, QWidget *parent = nullptr);
    ~CoworkerLoginForm() override;

    [[nodiscard]] authentication::IdTokenLoginCubit &cubit() const { return *m_cubit; }
    [[nodiscard]] const std::optional<QString> &newAccountEmail() const
    {
        return m_newAccountEmail;
    }

private:
    void onIdToken(const QString &idToken, const QString &email);
    void collectPhoneThenCreateAccount(const QString &idToken);
    void showSmsLogin();
    void showPhoneValidated(const QString &idToken);

    LoginServices m_services;
    authentication::IdTokenLoginCubit *m_cubit = nullptr;
    std::optional<QString> m_newAccountEmail;
    bool m_phoneDialogOpen = false;
};

} // namespace halvane::login
