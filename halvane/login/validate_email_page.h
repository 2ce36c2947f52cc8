#pragma once

#include "halvane/login/login_services.h"
#include "halvane/shell/route_page_frame_config.h"

#include <QPointer>
#include <QWidget>

namespace halvane::login {

class EmailLoginForm;
class ValidateEmailCubit;

// The validate-e-mail page: a signed-in user proves an address with a one-time code, and the
// proven address is written into the user's record. A failed update (also: nobody signed in)
// adds an error notification and leaves the form ready for another code; a successful one
// shows nothing here, the updated user carries the change to the rest of the app.
class ValidateEmailPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFormWidth = 450;
    static constexpr int kFormHeight = 550;
    static constexpr const char *kErrorTitle = "Email validation error";
    static constexpr const char *kErrorMessage =
        "We were unable to validate your email. Please try again.";

    explicit ValidateEmailPage(LoginServices services, QWidget *parent = nullptr);
    ~ValidateEmailPage() override;

    // The toolbar with the standard buttons only: left and right yield no items.
    [[nodiscard]] static RoutePageFrameConfig frameConfig();

    [[nodiscard]] ValidateEmailCubit *cubit() const { return m_cubit; }
    [[nodiscard]] EmailLoginForm *form() const { return m_form; }

private:
    void updateUserEmail(const QString &email);
    void showError();

    LoginServices m_services;
    ValidateEmailCubit *m_cubit = nullptr;
    EmailLoginForm *m_form = nullptr;
};

} // namespace halvane::login
