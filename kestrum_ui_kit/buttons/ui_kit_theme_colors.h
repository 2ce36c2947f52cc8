#pragma once

#include <QColor>

class QWidget;

namespace kestrum::ui_kit {

// The disabled colour of the theme in force: #FFD2D4D9 light, #FF41454D dark.
[[nodiscard]] QColor themeDisabledColor(const QWidget *context);
// The primary colour of both themes.
[[nodiscard]] QColor themePrimaryColor();

} // namespace kestrum::ui_kit
