#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_core/time/clock.h"

#include <QVariant>
#include <QWidget>

namespace kestrum::ui_kit {

namespace {
constexpr const char *kDarkProperty = "kestrumUiKitDark";
constexpr const char *kClockProperty = "kestrumUiKitClock";

QVariant inherited(const QWidget *context, const char *name)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(name);
        if (value.isValid())
            return value;
    }
    return {};
}
} // namespace

void UIKitScope::setDark(QWidget *region, bool dark)
{
    region->setProperty(kDarkProperty, dark);
}

void UIKitScope::clearDark(QWidget *region)
{
    region->setProperty(kDarkProperty, QVariant());
}

bool UIKitScope::isDark(const QWidget *context)
{
    return inherited(context, kDarkProperty).toBool();
}

void UIKitScope::setClock(QWidget *region, core::Clock &clock)
{
    region->setProperty(kClockProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&clock)));
}

core::Clock &UIKitScope::clock(const QWidget *context)
{
    const QVariant value = inherited(context, kClockProperty);
    if (!value.isValid())
        return core::Clock::system();
    return *reinterpret_cast<core::Clock *>(value.value<quintptr>());
}

} // namespace kestrum::ui_kit
