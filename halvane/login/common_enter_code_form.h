#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

// The code step of the one-time-code forms and of the customer sign-up: six digit cells, an
// error line, the resend and back buttons (or a progress line while validating). Typing the
// sixth digit reports the code. When an error appears the digits are cleared, so that the
// user types the code afresh.
class CommonEnterCodeForm final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;

    struct Config
    {
        // "Invalid code" for the code refusal itself, the generic line for anything else.
        std::exception_ptr error;
        bool isValidating = false;
        std::function<void()> onResendCode;
        bool canResend = false;
        std::function<void(const QString &code)> onCompleted;
        std::function<void()> onGoToPreviousStep;
        QString resendButtonText;
        std::optional<QColor> backgroundColor;
        bool showTermsOfService = false;
    };

    explicit CommonEnterCodeForm(Config config, QWidget *parent = nullptr);

    void setConfig(Config config);
    [[nodiscard]] QString code() const;
    [[nodiscard]] static QString errorText(const std::exception_ptr &error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void onDigitEdited(int index);
    void clearDigits();

    Config m_config;
    std::array<QLineEdit *, kCodeLength> m_digits{};
    QLabel *m_error = nullptr;
    QStackedWidget *m_actions = nullptr;
    kestrum::ui_kit::UIKitPushButton *m_resend = nullptr;
    QWidget *m_terms = nullptr;
};

} // namespace halvane::login
