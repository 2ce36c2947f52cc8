#pragma once

#include <optional>

class QWidget;

namespace kestrum::core {
class Clock;
}

namespace kestrum::ui_kit {

// What a region of the widget tree inherits from the nearest ancestor that sets it: the
// brightness of the theme in force there and the clock that drives the kit's animations and
// delays. Regions without a setting above them are light and use the system clock.
class UIKitScope final
{
public:
    static void setDark(QWidget *region, bool dark);
    static void clearDark(QWidget *region);
    [[nodiscard]] static bool isDark(const QWidget *context);

    // The clock must outlive every widget of the region.
    static void setClock(QWidget *region, core::Clock &clock);
    [[nodiscard]] static core::Clock &clock(const QWidget *context);
};

} // namespace kestrum::ui_kit
