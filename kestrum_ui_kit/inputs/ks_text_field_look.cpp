#include "kestrum_ui_kit/inputs/ks_text_field_look.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

namespace kestrum::ui_kit {

namespace {
const QColor kDisabledOutline = QColor::fromRgba(0xFFE6E8ED);
}

KsTextFieldLook KsTextFieldLook::of(bool enabled, bool readOnly, bool hasError, bool focused,
                                    bool dark)
{
    KsTextFieldLook look;
    const QColor plainFill = dark ? QColor::fromRgba(0xFF1B1B1B) : QColor(Qt::white);
    const QColor mutedFill = QColor::fromRgba(dark ? 0xFF292C33 : 0xFFF7F9FC);
    look.editable = enabled && !readOnly;
    if (!enabled) {
        look.state = KsTextFieldState::disabled;
        look.fill = mutedFill;
        look.opacity = 0.6;
    } else if (hasError) {
        look.state = KsTextFieldState::error;
        look.fill = plainFill;
        look.outline = QColor::fromRgba(0xFFD93636);
    } else if (focused) {
        look.state = KsTextFieldState::focused;
        look.fill = plainFill;
        look.outline = QColor::fromRgba(dark ? 0xFF9C9FA6 : 0xFFB8BABF);
    } else if (!readOnly) {
        look.state = KsTextFieldState::enabled;
        look.fill = plainFill;
        look.outline = QColor::fromRgba(dark ? 0xFF41454D : 0xFFD2D4D9);
    } else {
        look.state = KsTextFieldState::readOnly;
        look.fill = mutedFill;
    }
    if (!look.editable) {
        look.outline = kDisabledOutline;
        look.outlineWidth = 1;
    } else {
        look.outlineWidth = focused ? 2 : 1;
    }
    return look;
}

KsTextFieldMetrics KsTextFieldMetrics::of(KsTextFieldSize size)
{
    switch (size) {
    case KsTextFieldSize::lg:
        return {48, 16, 14};
    case KsTextFieldSize::md:
        return {40, 16, 12};
    case KsTextFieldSize::sm:
        return {35, 12, 8};
    case KsTextFieldSize::xs:
        return {28, 10, 4};
    }
    return {40, 16, 12};
}

const TextStyle &KsTextFieldMetrics::textStyle(KsTextFieldSize size)
{
    switch (size) {
    case KsTextFieldSize::lg:
    case KsTextFieldSize::md:
        return UIKitTheme::ksBodyRegular();
    case KsTextFieldSize::sm:
        return UIKitTheme::ksBodySmall();
    case KsTextFieldSize::xs:
        return UIKitTheme::ksBodyExtraSmall();
    }
    return UIKitTheme::ksBodyRegular();
}

const TextStyle &KsTextFieldMetrics::labelStyle(KsTextFieldSize size)
{
    switch (size) {
    case KsTextFieldSize::lg:
    case KsTextFieldSize::md:
        return UIKitTheme::ksBodySmall();
    case KsTextFieldSize::sm:
    case KsTextFieldSize::xs:
        return UIKitTheme::ksBodyExtraSmall();
    }
    return UIKitTheme::ksBodySmall();
}

} // namespace kestrum::ui_kit
