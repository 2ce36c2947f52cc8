#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"

#include <optional>

namespace kestrum::ui_kit {

struct ToolbarIconToggleButtonOptions
{
    UIKitIcon icon;         // not selected
    UIKitIcon selectedIcon; // selected
    std::function<void()> onPressed;
    bool isSelected = false;
    double borderRadius = 0;
    double iconSize = 16;
    double width = 51;
    double height = 51;
    bool animatePress = true;
    std::optional<QColor> color;
    std::optional<QColor> iconColor;
    std::optional<QString> tooltip;
};

// An on/off toolbar icon button: the selected glyph and, without an explicit colour, the hover
// colour at rest show the selection. The owner flips the selection.
class UIKitWebToolbarIconToggleButton final : public UIKitWebBaseToolbarButton
{
    Q_OBJECT

public:
    explicit UIKitWebToolbarIconToggleButton(ToolbarIconToggleButtonOptions options,
                                             QWidget *parent = nullptr);

    [[nodiscard]] UIKitIcon shownIcon() const;
    [[nodiscard]] QColor iconColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The rest, tap and hover colours come from the theme the button is shown in: it can be
    // made before it has a parent, and the theme can change while it is shown.
    void followTheme();

    ToolbarIconToggleButtonOptions m_toggleOptions;
};

} // namespace kestrum::ui_kit
