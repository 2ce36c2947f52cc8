#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QColor>

class QWidget;

namespace kestrum::ui_kit {

// Default colours of a button-like surface by interaction state, for the mode in force at the
// context.
[[nodiscard]] QColor defaultButtonBaseColor(const QWidget *context, ButtonStatus status);
[[nodiscard]] QColor defaultButtonIconColor(const QWidget *context, ButtonStatus status);
[[nodiscard]] QColor defaultButtonTextColor(const QWidget *context, ButtonStatus status);

// Signal colour of a project, item or task life-cycle state.
[[nodiscard]] QColor colorFromUIKitStatus(const QWidget *context, UIKitStatus status);

// Colour of a chart series: a seven-entry palette by the non-negative remainder of dimension.
[[nodiscard]] QColor chartColorForDimension(const QWidget *context, int dimension);

} // namespace kestrum::ui_kit
