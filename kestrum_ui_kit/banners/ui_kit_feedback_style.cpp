#include "kestrum_ui_kit/banners/ui_kit_feedback_style.h"

namespace kestrum::ui_kit {

QColor feedbackColor(KsFeedbackVariant variant)
{
    switch (variant) {
    case KsFeedbackVariant::error:
        return QColor::fromRgba(0xFFD93636);
    case KsFeedbackVariant::warning:
        return QColor::fromRgba(0xFFF7B100);
    case KsFeedbackVariant::success:
        return QColor::fromRgba(0xFF50CC3D);
    case KsFeedbackVariant::info:
        break;
    }
    return QColor::fromRgba(0xFFA422E1);
}

} // namespace kestrum::ui_kit
