#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"

#include "kestrum_ui_kit/icons/ui_kit_icon_from_string.h"

namespace kestrum::ui_kit {

UIKitIcon feedbackIcon(KsFeedbackVariant variant)
{
    switch (variant) {
    case KsFeedbackVariant::error:
        return UIKitIcon::solid(kit_icons::kCircleExclamation);
    case KsFeedbackVariant::warning:
        return UIKitIcon::solid(kit_icons::kTriangleExclamation);
    case KsFeedbackVariant::success:
        return UIKitIcon::solid(kit_icons::kCircleCheck);
    case KsFeedbackVariant::info:
        break;
    }
    return UIKitIcon::solid(kit_icons::kCircleInfo);
}

std::vector<UIKitIcon> kitIcons()
{
    using namespace kit_icons;
    std::vector<UIKitIcon> icons;
    for (const char32_t code : {kCircleExclamation, kTriangleExclamation, kCircleCheck, kCircleInfo,
                                kEye, kEyeSlash, kIsolate, kChevronDown, kXmark, kCheck}) {
        icons.push_back(UIKitIcon::solid(code));
        icons.push_back(UIKitIcon::light(code));
    }
    icons.push_back(UIKitIconFromString::lightFallback());
    icons.push_back(UIKitIconFromString::solidFallback());
    return icons;
}

} // namespace kestrum::ui_kit
