#pragma once

#include <QColor>

class QWidget;

namespace halvane {

class S;

// The colours the shared app widgets paint with, in one place, read from the UI kit's theme
// in force at the widget (light or dark).
namespace common_palette {

[[nodiscard]] QColor brandPurple();
[[nodiscard]] QColor errorRed();
[[nodiscard]] QColor secondaryText(const QWidget *context);
[[nodiscard]] QColor text(const QWidget *context);
[[nodiscard]] QColor border(const QWidget *context);
[[nodiscard]] QColor toolbar(const QWidget *context);
[[nodiscard]] QColor canvas(const QWidget *context);

} // namespace common_palette

} // namespace halvane
