#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"

#include "kestrum_ui_kit/buttons/ui_kit_theme_colors.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

namespace kestrum::ui_kit {

namespace {
const QColor kTypedButtonsWhite = QColor::fromRgba(0xFFFFFFFF);
const QColor kTypedButtonsInk = QColor::fromRgba(0xFF141821);
const QColor kTypedButtonsDisabledContent = QColor::fromRgba(0xFF9E9E9E);
constexpr double kInfinite = std::numeric_limits<double>::infinity();

PushButtonContent label(const QString &text, const QColor &color, int weight = 0)
{
    PushButtonContent content;
    content.text = text;
    content.color = color;
    content.textStyle = UIKitTheme::ksButton().withColor(color);
    if (weight > 0)
        content.textStyle = content.textStyle.withWeight(weight);
    return content;
}

UIKitPushButton *make(QWidget *parent, const PushButtonStyle &style,
                      const PushButtonContent &content, std::function<void()> onPressed,
                      const char *key)
{
    auto *button = new UIKitPushButton(parent, style, content);
    button->setObjectName(QLatin1String(key));
    button->setOnPressed(std::move(onPressed));
    return button;
}
} // namespace

UIKitPushButton *makeButtonTypeOne(const UIKitTypedButtonOptions &o, QWidget *parent)
{
    const bool disabled = !o.enabled || !o.onPressed;
    PushButtonStyle style;
    style.color = disabled ? themeDisabledColor(parent) : o.color.value_or(themePrimaryColor());
    style.showBorder = true;
    style.borderColor = o.borderColor;
    style.width = o.width.value_or(kInfinite);
    style.height = o.height.value_or(48);
    style.borderRadius = o.borderRadius.value_or(4);
    style.animatePress = o.animatePress.value_or(true);
    style.progress = o.progress;
    style.fitContent = o.fitContent.value_or(false);
    // A transparent fill keeps the label in the style's own default colour.
    QColor text = kTypedButtonsWhite;
    if (disabled)
        text = kTypedButtonsDisabledContent;
    else if (o.textColor)
        text = *o.textColor;
    else if (o.color && o.color->alpha() == 0)
        text = UIKitTheme::isDarkMode(parent) ? kTypedButtonsWhite : kTypedButtonsInk;
    return make(parent, style, label(o.text, text), disabled ? nullptr : o.onPressed,
                "hv-button-type-one");
}

UIKitPushButton *makeButtonTypeTwo(const UIKitTypedButtonOptions &o, QWidget *parent)
{
    const bool disabled = !o.onPressed;
    PushButtonStyle style;
    style.color = disabled ? themeDisabledColor(parent) : kTypedButtonsWhite;
    style.width = o.width.value_or(kInfinite);
    style.height = 48;
    const QColor text =
        disabled ? kTypedButtonsDisabledContent : o.textColor.value_or(kTypedButtonsInk);
    return make(parent, style, label(o.text, text), o.onPressed, "hv-button-type-two");
}

UIKitPushButton *makeButtonTypeThree(const UIKitTypedButtonOptions &o, QWidget *parent)
{
    PushButtonStyle style;
    style.color = kTypedButtonsWhite;
    style.showBorder = true;
    style.width = o.width.value_or(kInfinite);
    style.height = 48;
    return make(parent, style, label(o.text, kTypedButtonsInk), o.onPressed,
                "hv-button-type-three");
}

UIKitPushButton *makeButtonTypeFour(const UIKitTypedButtonOptions &o, QWidget *parent)
{
    const bool disabled = !o.onPressed;
    PushButtonStyle style;
    style.color = disabled ? themeDisabledColor(parent) : QColor(Qt::transparent);
    style.width = o.width.value_or(kInfinite);
    style.height = o.height.value_or(48);
    style.animatePress = o.animatePress.value_or(true);
    style.fitContent = o.fitContent.value_or(false);
    const PushButtonContent content =
        disabled ? label(o.text, kTypedButtonsDisabledContent)
                 : label(o.text, o.textColor.value_or(kTypedButtonsInk), 700);
    return make(parent, style, content, o.onPressed, "hv-button-type-four");
}

UIKitPushButton *makeButtonTypeFive(const UIKitTypedButtonOptions &o, QWidget *parent)
{
    const bool disabled = !o.onPressed;
    PushButtonStyle style;
    style.color = disabled ? themeDisabledColor(parent) : o.color.value_or(themePrimaryColor());
    style.width = o.width.value_or(kInfinite);
    style.height = o.height.value_or(48);
    style.animatePress = false;
    return make(parent, style,
                label(o.text, disabled ? kTypedButtonsDisabledContent : kTypedButtonsWhite),
                o.onPressed, "hv-button-type-five");
}

} // namespace kestrum::ui_kit
