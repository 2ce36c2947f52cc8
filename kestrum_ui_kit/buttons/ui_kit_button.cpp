#include "kestrum_ui_kit/buttons/ui_kit_button.h"

#include "kestrum_ui_kit/buttons/ui_kit_theme_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>

namespace kestrum::ui_kit {

namespace {
const QColor kButtonPurple = QColor::fromRgba(0xFFA422E1);
const QColor kButtonRed = QColor::fromRgba(0xFFD93636);
const QColor kButtonWhite = QColor::fromRgba(0xFFFFFFFF);
const QColor kButtonDisabledContent = QColor::fromRgba(0xFF9E9E9E);
} // namespace

UIKitButtonMetrics UIKitButton::metrics(UIKitButtonSize size)
{
    switch (size) {
    case UIKitButtonSize::lg:
        return {48, 16, 18, 10, 24};
    case UIKitButtonSize::md:
        return {40, 14, 16, 8, 20};
    case UIKitButtonSize::sm:
        return {35, 13, 14, 8, 16};
    case UIKitButtonSize::xs:
        break;
    }
    return {28, 12, 12, 6, 12};
}

UIKitButton::UIKitButton(const UIKitButtonOptions &options, QWidget *parent)
    : UIKitPushButton(parent, PushButtonStyle{}), m_options(options)
{
    setObjectName(QStringLiteral("hv-button"));
    rebuild();
}

void UIKitButton::setOptions(const UIKitButtonOptions &options)
{
    m_options = options;
    rebuild();
}

void UIKitButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        rebuild();
    UIKitPushButton::changeEvent(event);
}

void UIKitButton::rebuild()
{
    const bool disabled = isDisabled();
    const UIKitButtonStyle style = m_options.style;
    const UIKitButtonMetrics size = metrics(m_options.size);

    PushButtonStyle surface;
    QColor content;
    if (disabled) {
        surface.color = themeDisabledColor(this);
        content = kButtonDisabledContent;
        surface.showBorder = style != UIKitButtonStyle::ghost;
        if (style == UIKitButtonStyle::secondary)
            surface.borderColor = UIKitColor::getWebBorderColor(this);
    } else {
        switch (style) {
        case UIKitButtonStyle::primary:
            surface.color = kButtonPurple;
            content = kButtonWhite;
            surface.showBorder = true;
            break;
        case UIKitButtonStyle::secondary:
            surface.color = Qt::transparent;
            content = UIKitColor::getTextColor(this);
            surface.showBorder = true;
            surface.borderColor = UIKitColor::getWebBorderColor(this);
            break;
        case UIKitButtonStyle::ghost:
            surface.color = Qt::transparent;
            content = kButtonPurple;
            surface.showBorder = false;
            break;
        case UIKitButtonStyle::danger:
            surface.color = kButtonRed;
            content = kButtonWhite;
            surface.showBorder = true;
            break;
        }
    }
    surface.width = m_options.width;
    surface.height = size.height;
    surface.borderRadius = 4;
    surface.animatePress = style != UIKitButtonStyle::ghost;
    surface.fitContent = m_options.fitContent;

    PushButtonContent body;
    body.color = content;
    body.iconSize = size.iconSize;
    body.gap = size.gap;
    if (!m_options.icon.isNull()) {
        body.icon = m_options.icon;
        body.horizontalPadding = size.padding;
    } else if (!m_options.text.isEmpty()) {
        body.text = m_options.text;
        body.textStyle =
            UIKitTheme::ksButton().withPixelSize(int(size.fontSize)).withColor(content);
        if (style == UIKitButtonStyle::ghost)
            body.textStyle = body.textStyle.withWeight(700);
        body.leadingIcon = m_options.leadingIcon;
        body.trailingIcon = m_options.trailingIcon;
        body.horizontalPadding = size.padding;
    }
    setStyle(surface);
    setContent(body);
    setOnPressed(disabled ? std::function<void()>() : m_options.onPressed);
}

} // namespace kestrum::ui_kit
