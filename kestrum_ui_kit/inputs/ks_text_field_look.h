#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>

namespace kestrum::ui_kit {

enum class KsTextFieldState { disabled, error, focused, enabled, readOnly };

// The look of a text field in one visual state.
struct KsTextFieldLook
{
    KsTextFieldState state = KsTextFieldState::enabled;
    QColor fill;
    QColor outline;
    int outlineWidth = 1;
    double opacity = 1;
    bool editable = true;

    // First match wins: disabled, error, focused, enabled, read-only. A field that cannot be
    // edited (disabled or read-only) always shows the 1 px disabled outline.
    [[nodiscard]] static KsTextFieldLook of(bool enabled, bool readOnly, bool hasError,
                                            bool focused, bool dark);
};

// Per-size metrics of the kit's text fields.
struct KsTextFieldMetrics
{
    int compactHeight;
    int horizontalPadding;
    int verticalPadding;

    [[nodiscard]] static KsTextFieldMetrics of(KsTextFieldSize size);
    [[nodiscard]] static const TextStyle &textStyle(KsTextFieldSize size);
    [[nodiscard]] static const TextStyle &labelStyle(KsTextFieldSize size);
};

} // namespace kestrum::ui_kit
