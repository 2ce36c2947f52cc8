#include "kestrum_ui_kit/decorations/holiday_type.h"

#include "kestrum_core/time/clock.h"

namespace kestrum::ui_kit {

HolidayType getHolidayType(const QDate &localDate)
{
    const int month = localDate.month();
    const int day = localDate.day();
    if ((month == 12 && day == 31) || (month == 1 && day >= 1 && day <= 3))
        return HolidayType::newYear;
    if (month == 12 && day >= 15 && day <= 30)
        return HolidayType::christmas;
    if (month == 1 && day >= 4 && day <= 10)
        return HolidayType::winter;
    return HolidayType::none;
}

HolidayType getHolidayType(const core::Clock &clock)
{
    return getHolidayType(clock.now().toLocalTime().date());
}

bool isHolidaySeason(const core::Clock &clock)
{
    return getHolidayType(clock) != HolidayType::none;
}

} // namespace kestrum::ui_kit
