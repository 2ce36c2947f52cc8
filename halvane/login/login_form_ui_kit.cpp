#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>

namespace halvane::login::LoginFormUiKit {

using kestrum::ui_kit::PushButtonContent;
using kestrum::ui_kit::PushButtonStyle;
using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitPushButton;
using kestrum::ui_kit::UIKitTheme;

namespace {

// The terms and privacy pages; the maker's public addresses are deployment choices, so the
// links only carry their names and the owner decides what opening them does.
constexpr auto kTermsLink = "terms";
constexpr auto kPrivacyLink = "privacy";

QLabel *styledLabel(const QString &text, const kestrum::ui_kit::TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(style.font);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

QLabel *title(const QString &text, QWidget *parent)
{
    auto *label = styledLabel(text, UIKitTheme::ksHeading3(), parent);
    label->setObjectName(QStringLiteral("login-form-title"));
    return label;
}

QLabel *subtitle(const QString &text, QWidget *parent)
{
    auto *label = styledLabel(text, UIKitTheme::ksBodySmall(), parent);
    label->setObjectName(QStringLiteral("login-form-subtitle"));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, UIKitColor::getTextColorL600D400(parent));
    label->setPalette(palette);
    const int lineHeight = label->fontMetrics().lineSpacing();
    label->setMaximumHeight(lineHeight * 3 + 2);
    return label;
}

UIKitPushButton *button(const QString &label, bool disabled, std::function<void()> onPressed,
                        QWidget *parent)
{
    auto *pushButton = new UIKitPushButton(parent, PushButtonStyle{});
    pushButton->setMinimumHeight(48);
    updateButton(pushButton, label, disabled, std::move(onPressed));
    return pushButton;
}

void updateButton(UIKitPushButton *button, const QString &label, bool disabled,
                  std::function<void()> onPressed)
{
    PushButtonStyle style;
    style.height = 48;
    style.color = disabled ? UIKitColor::getAppCardColor(button) : kAccent;
    button->setStyle(style);
    PushButtonContent content;
    content.text = label;
    content.color = disabled ? UIKitColor::getTextColorL600D400(button) : QColor(Qt::white);
    button->setContent(content);
    button->setOnPressed(disabled ? std::function<void()>() : std::move(onPressed));
    button->setEnabled(!disabled);
}

QLabel *errorLine(QWidget *parent)
{
    auto *label = styledLabel(QString(), UIKitTheme::ksBodySmall(), parent);
    label->setObjectName(QStringLiteral("login-form-error"));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kErrorRed);
    label->setPalette(palette);
    label->hide();
    return label;
}

void setErrorLine(QLabel *line, const QString &text)
{
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

QLabel *termsOfService(const TermsTexts &texts, QWidget *parent)
{
    const QString accent = kAccent.name();
    const QString html =
        texts.prefix.toHtmlEscaped() +
        QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
            .arg(QLatin1String(kTermsLink), accent, texts.terms.toHtmlEscaped()) +
        texts.conjunction.toHtmlEscaped() +
        QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
            .arg(QLatin1String(kPrivacyLink), accent, texts.privacy.toHtmlEscaped());
    auto *label = styledLabel(html, UIKitTheme::ksBodyExtraSmall(), parent);
    label->setObjectName(QStringLiteral("login-terms-of-service"));
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace halvane::login::LoginFormUiKit
