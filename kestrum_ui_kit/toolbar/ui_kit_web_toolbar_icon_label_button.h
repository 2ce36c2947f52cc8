#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"

#include <optional>

namespace kestrum::ui_kit {

struct ToolbarIconLabelButtonOptions
{
    UIKitIcon icon;
    QString label;
    std::function<void()> onPressed;
    double width = 120;
    bool autoWidth = false;
    double height = 51;
    double borderRadius = 0;
    double iconSize = 16;
    bool animatePress = true;
    bool showChevron = false;
    std::optional<QColor> color;
    std::optional<QColor> hoverColor;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool highlighted = false;
};

// A toolbar button with an icon, a label and an optional chevron. With autoWidth its width is the
// label's one-line width plus 20 (the icon and chevron are not counted).
class UIKitWebToolbarIconLabelButton final : public UIKitWebBaseToolbarButton
{
    Q_OBJECT

public:
    explicit UIKitWebToolbarIconLabelButton(ToolbarIconLabelButtonOptions options,
                                            QWidget *parent = nullptr);

    [[nodiscard]] static TextStyle labelStyle(bool highlighted);
    [[nodiscard]] static double autoWidthFor(const QString &label, bool highlighted);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ToolbarIconLabelButtonOptions m_labelOptions;
};

} // namespace kestrum::ui_kit
