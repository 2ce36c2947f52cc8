#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"

#include <optional>

namespace kestrum::ui_kit {

// Parameters of the older typed buttons; each factory reads only the ones its type takes.
struct UIKitTypedButtonOptions
{
    std::function<void()> onPressed;
    QString text;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<QColor> color;
    std::optional<QColor> borderColor;
    std::optional<QColor> textColor;
    std::optional<double> progress;
    std::optional<double> borderRadius;
    std::optional<bool> animatePress;
    bool enabled = true;
    std::optional<bool> fitContent;
};

// Type one, the most common button: primary fill (or `color`), white label, 48 high.
[[nodiscard]] UIKitPushButton *makeButtonTypeOne(const UIKitTypedButtonOptions &options,
                                                 QWidget *parent);
// White (disabled colour without an action) with `textColor` label; no border.
[[nodiscard]] UIKitPushButton *makeButtonTypeTwo(const UIKitTypedButtonOptions &options,
                                                 QWidget *parent);
// White with dark ink, also without an action (it then does nothing).
[[nodiscard]] UIKitPushButton *makeButtonTypeThree(const UIKitTypedButtonOptions &options,
                                                   QWidget *parent);
// Frosted glass (transparent fill) with a bold `textColor` label.
[[nodiscard]] UIKitPushButton *makeButtonTypeFour(const UIKitTypedButtonOptions &options,
                                                  QWidget *parent);
// `color` fill with a white label; never sinks.
[[nodiscard]] UIKitPushButton *makeButtonTypeFive(const UIKitTypedButtonOptions &options,
                                                  QWidget *parent);

} // namespace kestrum::ui_kit
