#pragma once

#include <QDate>

namespace kestrum::core {
class Clock;
}

namespace kestrum::ui_kit {

// The holiday layer of the day, in declaration order.
enum class HolidayType { christmas, newYear, winter, none };

// christmas on 15 to 30 December, newYear on 31 December and 1 to 3 January, winter on 4 to 10
// January, none otherwise.
[[nodiscard]] HolidayType getHolidayType(const QDate &localDate);
// The holiday of the clock's local date.
[[nodiscard]] HolidayType getHolidayType(const core::Clock &clock);
[[nodiscard]] bool isHolidaySeason(const core::Clock &clock);

} // namespace kestrum::ui_kit
