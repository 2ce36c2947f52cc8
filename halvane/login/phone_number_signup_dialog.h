#pragma once

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;

namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

class PhoneNumberInput;

// Collects a phone number to finish creating an account. Submitting waits for the owner's
// answer: an error text is shown and the dialog may submit again; no error leaves it
// submitting until the owner closes it.
class PhoneNumberSignupDialog final : public QWidget
{
    Q_OBJECT
public:
    using Submit = std::function<QCoro::Task<std::optional<QString>>(QString nationalNumber,
                                                                     QString countryCode)>;

    explicit PhoneNumberSignupDialog(Submit onSubmit, QWidget *parent = nullptr);

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] bool isSubmitting() const { return m_submitting; }

private:
    void render();
    void submit();

    Submit m_onSubmit;
    QString m_number;
    QString m_countryCode = QStringLiteral("US");
    bool m_valid = false;
    bool m_submitting = false;
    std::optional<QString> m_error;
    QLabel *m_errorLine = nullptr;
    kestrum::ui_kit::UIKitPushButton *m_button = nullptr;
};

// Confirms a validated phone number; "Ok" calls the owner.
class PhoneNumberValidatedDialog final : public QWidget
{
    Q_OBJECT
public:
    explicit PhoneNumberValidatedDialog(std::function<void()> onOk, QWidget *parent = nullptr);
};

} // namespace halvane::login
