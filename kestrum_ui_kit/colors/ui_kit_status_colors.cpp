#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <array>

namespace kestrum::ui_kit {

namespace {
QColor pick(const QWidget *context, QRgb light, QRgb dark)
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(context) ? dark : light);
}

QColor ink(const QWidget *context)
{
    return pick(context, 0xFF141821, 0xFFFFFFFF);
}
} // namespace

QColor defaultButtonBaseColor(const QWidget *context, ButtonStatus status)
{
    switch (status) {
    case ButtonStatus::hover:
        return pick(context, 0xFFF0F2F7, 0xFF000000);
    case ButtonStatus::tap:
    case ButtonStatus::selected:
        return pick(context, 0xFFF7E5FF, 0xFFA422E1);
    case ButtonStatus::transparent:
        return QColor(Qt::transparent);
    case ButtonStatus::selectedAlt:
    case ButtonStatus::disabled:
    case ButtonStatus::idle:
    case ButtonStatus::idleAlt:
        break;
    }
    return UIKitColor::getAppCardColor(context);
}

QColor defaultButtonIconColor(const QWidget *context, ButtonStatus status)
{
    switch (status) {
    case ButtonStatus::tap:
    case ButtonStatus::selected:
        return QColor::fromRgba(0xFFA422E1);
    case ButtonStatus::disabled:
        return pick(context, 0xFFD2D4D9, 0xFF676B73);
    case ButtonStatus::idleAlt:
        return pick(context, 0xFF9C9FA6, 0xFFB8BABF);
    case ButtonStatus::transparent:
        return QColor(Qt::transparent);
    case ButtonStatus::hover:
    case ButtonStatus::selectedAlt:
    case ButtonStatus::idle:
        break;
    }
    return ink(context);
}

QColor defaultButtonTextColor(const QWidget *context, ButtonStatus status)
{
    switch (status) {
    case ButtonStatus::disabled:
        return pick(context, 0xFFE6E8ED, 0xFF41454D);
    case ButtonStatus::transparent:
        return QColor(Qt::transparent);
    default:
        return ink(context);
    }
}

QColor colorFromUIKitStatus(const QWidget *context, UIKitStatus status)
{
    switch (status) {
    case UIKitStatus::draft:
    case UIKitStatus::pending:
        return QColor::fromRgba(0xFF6FC1E0);
    case UIKitStatus::paused:
    case UIKitStatus::pendingApproval:
        return QColor::fromRgba(0xFFF7B100);
    case UIKitStatus::customerReview:
    case UIKitStatus::active:
    case UIKitStatus::reworkRequired:
    case UIKitStatus::customerApproved:
        return QColor::fromRgba(0xFFA422E1);
    case UIKitStatus::complete:
        return QColor::fromRgba(0xFF50CC3D);
    case UIKitStatus::archived:
        return UIKitColor::getAppCardColor(context);
    case UIKitStatus::unattempted:
        return QColor::fromRgba(0xFF676B73);
    case UIKitStatus::canceled:
    case UIKitStatus::error:
    case UIKitStatus::none:
        break;
    }
    return QColor::fromRgba(0xFFD93636);
}

QColor chartColorForDimension(const QWidget *context, int dimension)
{
    static constexpr std::array<QRgb, 7> light{0xFFFF5C00, 0xFF6FC1E0, 0xFF1E5715, 0xFFA422E1,
                                               0xFF00BCD4, 0xFFFDD835, 0xFFD93636};
    static constexpr std::array<QRgb, 7> dark{0xFFFF5C00, 0xFF6FC1E0, 0xFF88FB75, 0xFFA422E1,
                                              0xFF00BCD4, 0xFFFCFB51, 0xFFD93636};
    const int index = ((dimension % 7) + 7) % 7;
    return QColor::fromRgba(UIKitTheme::isDarkMode(context) ? dark[index] : light[index]);
}

} // namespace kestrum::ui_kit
