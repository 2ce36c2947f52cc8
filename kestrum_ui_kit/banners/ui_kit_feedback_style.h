#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QColor>

namespace kestrum::ui_kit {

// The one fixed colour of each feedback kind, shared by dialogs and banners: error #FFD93636,
// warning #FFF7B100, success #FF50CC3D, info #FFA422E1.
[[nodiscard]] QColor feedbackColor(KsFeedbackVariant variant);

} // namespace kestrum::ui_kit
