#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_enums.h"

namespace kestrum::ui_kit {

struct UIKitButtonOptions
{
    QString text;
    UIKitButtonStyle style = UIKitButtonStyle::primary;
    UIKitButtonSize size = UIKitButtonSize::md;
    UIKitIcon leadingIcon;
    UIKitIcon trailingIcon;
    UIKitIcon icon; // icon-only button: label and other icons are not shown
    std::function<void()> onPressed;
    bool enabled = true;
    double width = std::numeric_limits<double>::infinity();
    bool fitContent = true;
};

// Metrics of one button size.
struct UIKitButtonMetrics
{
    double height, fontSize, iconSize, gap, padding;
};

// The kit's current text button: a style (primary, secondary, ghost, danger) and a size (lg,
// md, sm, xs) over the push button. Disabled when not enabled or without an action. Colours
// follow the theme in force and are recomputed when it changes.
class UIKitButton final : public UIKitPushButton
{
    Q_OBJECT

public:
    UIKitButton(const UIKitButtonOptions &options, QWidget *parent = nullptr);

    void setOptions(const UIKitButtonOptions &options);
    [[nodiscard]] const UIKitButtonOptions &options() const { return m_options; }
    [[nodiscard]] bool isDisabled() const { return !m_options.enabled || !m_options.onPressed; }

    [[nodiscard]] static UIKitButtonMetrics metrics(UIKitButtonSize size);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    UIKitButtonOptions m_options;
};

} // namespace kestrum::ui_kit
