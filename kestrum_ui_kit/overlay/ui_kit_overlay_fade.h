#pragma once

#include <chrono>

class QWidget;

namespace kestrum::ui_kit {

// How popups and tooltips appear in the overlay: they fade in over 200 ms on the clock of their
// region, then draw without an effect. An entry that already carries a graphics effect of its
// own is shown as it is.
class UIKitOverlayFade final
{
public:
    static constexpr std::chrono::milliseconds kAppearance{200};
    static void fadeIn(QWidget *entry, std::chrono::milliseconds duration = kAppearance);
};

} // namespace kestrum::ui_kit
