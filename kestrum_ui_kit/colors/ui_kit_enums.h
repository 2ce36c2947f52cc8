#pragma once

#include <QString>

namespace kestrum::ui_kit {

// Small enumerations shared by the kit's components, in declaration order. Their text form
// (toString) is the type name, a full stop and the value name.
enum class ButtonStatus { hover, tap, selected, selectedAlt, disabled, idle, idleAlt, transparent };
enum class UIKitStatus {
    draft,
    pending,
    paused,
    pendingApproval,
    customerReview,
    canceled,
    complete,
    archived,
    active,
    error,
    reworkRequired,
    customerApproved,
    unattempted,
    none
};
enum class UIKitButtonStyle { primary, secondary, ghost, danger };
enum class UIKitButtonSize { lg, md, sm, xs };
enum class UIKitStatusChipType { active, inactive, warning, error, info };
enum class KsFeedbackVariant { error, warning, success, info };
enum class KsDialogSize { sm, md, lg, xl };
enum class KsDropdownSize { lg, md, sm, xs };
enum class KsTextFieldSize { lg, md, sm, xs };
enum class KsToggleSize { md };
enum class PreferredPosition { top, bottom };
enum class PressType { singleClick };

[[nodiscard]] QString toString(ButtonStatus value);
[[nodiscard]] QString toString(UIKitStatus value);
[[nodiscard]] QString toString(UIKitButtonStyle value);
[[nodiscard]] QString toString(UIKitButtonSize value);
[[nodiscard]] QString toString(KsFeedbackVariant value);
[[nodiscard]] QString toString(KsDialogSize value);

} // namespace kestrum::ui_kit
