#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace kestrum::ui_kit {

struct UIKitWebToggleButtonItem
{
    UIKitIcon icon;         // when not selected
    UIKitIcon selectedIcon; // when selected
    QString tooltip;
};

struct UIKitWebToggleButtonsOptions
{
    std::vector<UIKitWebToggleButtonItem> items;
    std::function<void(int index)> onChanged;
    int selectedIndex = 0;
    double borderRadius = 4;
    double iconSize = 16;
    double buttonWidth = 35;
    double buttonHeight = 35;
};

// A segmented group of icon buttons with exactly one selected. It keeps its selection across
// rebuilds and moves it on a press; a different selectedIndex from the owner wins.
class UIKitWebToggleButtons final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebToggleButtons(UIKitWebToggleButtonsOptions options, QWidget *parent = nullptr);

    void setOptions(UIKitWebToggleButtonsOptions options);
    [[nodiscard]] const std::vector<bool> &selectedFlags() const { return m_flags; }
    [[nodiscard]] QRect buttonRect(int index) const;
    [[nodiscard]] UIKitIcon shownIcon(int index) const;
    [[nodiscard]] QColor iconColor(int index) const;
    void press(int index);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetFlags();
    void rebuildTooltips();

    UIKitWebToggleButtonsOptions m_options;
    std::vector<bool> m_flags;
    std::vector<QWidget *> m_tooltipTargets;
    int m_hovered = -1;
};

} // namespace kestrum::ui_kit
