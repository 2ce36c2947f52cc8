#pragma once

#include "kestrum_ui_kit/decorations/holiday_type.h"

#include <QWidget>

namespace kestrum::ui_kit {

// The holiday layer of the local date (read from the region's clock when first shown):
// snowfall for Christmas and early January, the New Year layer under a light snowfall around
// New Year, nothing otherwise.
class UIKitHolidayBackground final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitHolidayBackground(QWidget *parent = nullptr);

    [[nodiscard]] HolidayType holiday() const { return m_holiday; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();

    HolidayType m_holiday = HolidayType::none;
    bool m_built = false;
};

} // namespace kestrum::ui_kit
