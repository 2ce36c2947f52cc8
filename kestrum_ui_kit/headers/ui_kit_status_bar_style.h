#pragma once

class QWidget;

namespace kestrum::ui_kit {

// The content colour a mobile-style page asks of the system status bar. Desktop windows have no
// status bar: the value is kept for pages that run where one exists.
enum class UIKitStatusBarStyle { light, dark };

// Light content in dark mode, dark content in light mode.
[[nodiscard]] UIKitStatusBarStyle defaultStatusBarStyle(const QWidget *context);

} // namespace kestrum::ui_kit
