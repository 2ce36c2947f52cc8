#pragma once

#include "halvane/login/login_services.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace kestrum::core {
class ClockTimer;
}
namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

class CommonEnterCodeForm;
class CustomerSignupService;
class SignupTextField;

// Creates a customer account in two steps: the details (e-mail, password, names), checked
// here and then sent as a request for an e-mail verification code; and the code, which the
// service verifies before the account is created and the new user signed in. After each
// successful send the code may be sent again only after 60 seconds. After a successful
// sign-up the form stays busy: the route guard takes the user off the page.
class CustomerSignupForm final : public QWidget
{
    Q_OBJECT
public:
    enum class Step { details, code };
    static constexpr std::chrono::seconds kResendLock{60};
    static constexpr int kCodeLength = 6;

    // onBack leaves the sign-up (the "Back to login" button).
    CustomerSignupForm(LoginServices services, std::function<void()> onBack,
                       QWidget *parent = nullptr);
    ~CustomerSignupForm() override;

    [[nodiscard]] Step step() const { return m_state.step; }
    [[nodiscard]] bool isBusy() const { return m_state.busy; }
    [[nodiscard]] std::chrono::seconds countdown() const { return m_state.countdown; }

    // The code step's action, also reachable for a code typed elsewhere: a code that is not
    // exactly six characters long is refused as a wrong code without asking the service.
    void submitSignup(const QString &code);

private:
    // The current error: none, a validation message, or a failure.
    using Error = std::variant<std::monostate, QString, std::exception_ptr>;
    struct FormState
    {
        Step step = Step::details;
        bool busy = false;
        bool passwordVisible = false;
        std::chrono::seconds countdown{0};
        Error error;
    };
    struct DetailsWidgets
    {
        SignupTextField *email = nullptr;
        SignupTextField *password = nullptr;
        SignupTextField *firstName = nullptr;
        SignupTextField *lastName = nullptr;
        QToolButton *visibility = nullptr;
        QLabel *passwordInfo = nullptr;
        QLabel *error = nullptr;
        QWidget *errorGap = nullptr;
        QPushButton *coworkerLink = nullptr;
        kestrum::ui_kit::UIKitPushButton *send = nullptr;
        kestrum::ui_kit::UIKitPushButton *back = nullptr;
    };

    QWidget *buildDetailsStep();
    QWidget *buildPasswordSuffix();
    void render();
    void renderDetails();
    void renderCode();
    void sendCode();
    void startCountdown();
    void fail(std::exception_ptr error);
    [[nodiscard]] QString normalizedEmail() const;

    static QCoro::Task<void> runSend(QPointer<CustomerSignupForm> self,
                                     std::shared_ptr<CustomerSignupService> service, QString email);
    static QCoro::Task<void> runSignup(QPointer<CustomerSignupForm> self,
                                       std::shared_ptr<CustomerSignupService> service,
                                       authentication::AuthenticationRepository *authentication,
                                       QString code, QString email, QString password,
                                       QString firstName, QString lastName);

    LoginServices m_services;
    std::function<void()> m_onBack;
    std::shared_ptr<CustomerSignupService> m_service;
    FormState m_state;
    DetailsWidgets m_details;
    QStackedLayout *m_steps = nullptr;
    CommonEnterCodeForm *m_codeForm = nullptr;
    std::unique_ptr<kestrum::core::ClockTimer> m_countdownTimer;
};

} // namespace halvane::login
