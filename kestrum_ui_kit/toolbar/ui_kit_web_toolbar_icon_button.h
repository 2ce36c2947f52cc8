#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"

#include <optional>

namespace kestrum::ui_kit {

struct ToolbarIconButtonOptions
{
    UIKitIcon icon;
    std::function<void()> onPressed; // none: drawn as disabled
    std::function<void()> onHold;
    std::optional<double> iconSize; // none: 16
    double borderRadius = 0;
    double width = 51;
    double height = 51;
    bool showChevron = false;
    bool animatePress = true;
    std::optional<QColor> color; // none: the toolbar colour
    std::optional<QString> tooltip;
    std::optional<QColor> iconColor;
    std::optional<QColor> tapColor;
};

// The toolbar's icon button, optionally with a chevron, in the kit's button-status colours.
class UIKitWebToolbarIconButton final : public UIKitWebBaseToolbarButton
{
    Q_OBJECT

public:
    explicit UIKitWebToolbarIconButton(ToolbarIconButtonOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] QColor chevronColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The theme's colours as seen from where the button sits now: a button made before it
    // joined a themed window would otherwise keep the light theme's.
    void followTheme();

    ToolbarIconButtonOptions m_iconOptions;
};

} // namespace kestrum::ui_kit
