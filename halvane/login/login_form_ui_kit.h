#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace kestrum::ui_kit {
class UIKitPushButton;
}

namespace halvane::login {

// The shared building blocks of the one-time-code forms and the login pages.
namespace LoginFormUiKit {

inline const QColor kAccent{0xA4, 0x22, 0xE1};
inline const QColor kErrorRed{0xD9, 0x36, 0x36};

// Centred, third heading style.
[[nodiscard]] QLabel *title(const QString &text, QWidget *parent = nullptr);
// Centred, small body style in the dimmed colour, at most three lines.
[[nodiscard]] QLabel *subtitle(const QString &text, QWidget *parent = nullptr);
// Full width, 48 high: accent with white text when enabled; card colour with dimmed text
// and no action when disabled.
[[nodiscard]] kestrum::ui_kit::UIKitPushButton *button(const QString &label, bool disabled,
                                                       std::function<void()> onPressed,
                                                       QWidget *parent = nullptr);
// Re-styles a button made by button().
void updateButton(kestrum::ui_kit::UIKitPushButton *button, const QString &label, bool disabled,
                  std::function<void()> onPressed);
// A centred red line; hidden while text is empty.
[[nodiscard]] QLabel *errorLine(QWidget *parent = nullptr);
void setErrorLine(QLabel *line, const QString &text);
// "By continuing, you agree to Kestrum's Terms of Service and Privacy Policy", the two
// links in the accent colour. Texts are given so that the pages can pass catalogue texts.
struct TermsTexts
{
    QString prefix = QStringLiteral("By continuing, you agree to Kestrum's ");
    QString terms = QStringLiteral("Terms of Service");
    QString conjunction = QStringLiteral(" and ");
    QString privacy = QStringLiteral("Privacy Policy");
};
[[nodiscard]] QLabel *termsOfService(const TermsTexts &texts = {}, QWidget *parent = nullptr);

} // namespace LoginFormUiKit

} // namespace halvane::login
