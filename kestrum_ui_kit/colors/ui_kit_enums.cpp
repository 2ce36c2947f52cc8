#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <array>

namespace kestrum::ui_kit {

namespace {
template <std::size_t N>
QString named(const char *type, const std::array<const char *, N> &names, int index)
{
    const char *value = index >= 0 && index < static_cast<int>(N) ? names[index] : "?";
    return QStringLiteral("%1.%2").arg(QLatin1String(type), QLatin1String(value));
}
} // namespace

QString toString(ButtonStatus value)
{
    static constexpr std::array<const char *, 8> names{
        "hover", "tap", "selected", "selectedAlt", "disabled", "idle", "idleAlt", "transparent"};
    return named("ButtonStatus", names, static_cast<int>(value));
}

QString toString(UIKitStatus value)
{
    static constexpr std::array<const char *, 14> names{
        "draft",          "pending",  "paused",         "pendingApproval",
        "customerReview", "canceled", "complete",       "archived",
        "active",         "error",    "reworkRequired", "customerApproved",
        "unattempted",    "none"};
    return named("UIKitStatus", names, static_cast<int>(value));
}

QString toString(UIKitButtonStyle value)
{
    static constexpr std::array<const char *, 4> names{"primary", "secondary", "ghost", "danger"};
    return named("UIKitButtonStyle", names, static_cast<int>(value));
}

QString toString(UIKitButtonSize value)
{
    static constexpr std::array<const char *, 4> names{"lg", "md", "sm", "xs"};
    return named("UIKitButtonSize", names, static_cast<int>(value));
}

QString toString(KsFeedbackVariant value)
{
    static constexpr std::array<const char *, 4> names{"error", "warning", "success", "info"};
    return named("KsFeedbackVariant", names, static_cast<int>(value));
}

QString toString(KsDialogSize value)
{
    static constexpr std::array<const char *, 4> names{"sm", "md", "lg", "xl"};
    return named("KsDialogSize", names, static_cast<int>(value));
}

} // namespace kestrum::ui_kit
