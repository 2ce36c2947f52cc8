#include "kestrum_ui_kit/decorations/ui_kit_holiday_background.h"

#include "kestrum_ui_kit/decorations/ui_kit_new_year_background.h"
#include "kestrum_ui_kit/decorations/ui_kit_winter_background.h"

#include "kestrum_ui_kit/theme/ui_kit_scope.h"

namespace kestrum::ui_kit {

UIKitHolidayBackground::UIKitHolidayBackground(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("holidayBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UIKitHolidayBackground::showEvent(QShowEvent *)
{
    if (!m_built)
        build();
}

void UIKitHolidayBackground::build()
{
    m_built = true;
    m_holiday = getHolidayType(UIKitScope::clock(this));
    switch (m_holiday) {
    case HolidayType::christmas:
        new UIKitWinterBackground({15, 5, 18, 0.3, 1.2}, this);
        break;
    case HolidayType::newYear:
        new UIKitNewYearBackground(45, 25, this);
        new UIKitWinterBackground({8, 3, 10, 0.2, 0.8}, this);
        break;
    case HolidayType::winter:
        new UIKitWinterBackground({10, 4, 12, 0.4, 1.0}, this);
        break;
    case HolidayType::none:
        setFixedSize(0, 0);
        break;
    }
    for (QWidget *layer : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        layer->setGeometry(rect());
        layer->show();
    }
}

void UIKitHolidayBackground::resizeEvent(QResizeEvent *)
{
    for (QWidget *layer : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        layer->setGeometry(rect());
}

} // namespace kestrum::ui_kit
