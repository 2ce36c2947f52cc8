#pragma once

#include "kestrum_ui_kit/buttons/ui_kit_press_tracker.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QWidget>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace kestrum::core {
class ClockTimer;
}

namespace kestrum::ui_kit {

class UIKitTimer;

class UIKitAnimationController;
class UIKitTooltip;

struct ToolbarButtonOptions
{
    QColor color;      // at rest
    QColor tapColor;   // while pressed
    QColor hoverColor; // while hovered
    double width = std::numeric_limits<double>::infinity();
    double height = 32;
    std::optional<QString> tooltip;
    std::function<void()> onPressed;
    std::function<void(bool)> onHover;
    double borderRadius = 4;
    std::chrono::milliseconds animationDuration{160};
    bool animatePress = true;
    std::function<void()> onHold;
    std::chrono::milliseconds holdDelay{400};
    std::chrono::milliseconds holdInterval{100};
    // Content: an icon and/or a label, centred with a 2 px inset at the top.
    UIKitIcon icon;
    double iconSize = 16;
    QString label;
    TextStyle labelStyle;
    QColor contentColor;
};

// The one interactive surface under every toolbar button of the kit: a rounded rectangle whose
// background follows pressed > hovered > keyboard-focused > rest, a child that sinks 2 px while
// pressed, taps reported after the press animation, a repeated hold action, and a tooltip.
// Interactive only with onPressed or onHold; otherwise a plain coloured box.
class UIKitWebBaseToolbarButton : public QWidget
{
    Q_OBJECT

public:
    UIKitWebBaseToolbarButton(const ToolbarButtonOptions &options, QWidget *parent = nullptr);
    ~UIKitWebBaseToolbarButton() override;

    void setOptions(const ToolbarButtonOptions &options);
    [[nodiscard]] const ToolbarButtonOptions &options() const { return m_options; }
    [[nodiscard]] bool isInteractive() const { return m_options.onPressed || m_options.onHold; }
    [[nodiscard]] QColor currentColor() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] bool isPressed() const { return m_pressed; }
    // Offset of the child: -2 at rest, 0 fully pressed (relative to its 2 px top inset).
    [[nodiscard]] double childOffset() const;
    [[nodiscard]] UIKitTooltip *tooltip() const { return m_tooltip; }

    [[nodiscard]] QSize sizeHint() const override;

    static const QColor &focusColor();

protected:
    // Replaces the background colours only (a button that follows the theme it sits in sets
    // them again when it reaches a window or the theme changes).
    void setBackgroundColors(const QColor &color, const QColor &tapColor, const QColor &hoverColor);
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void apply();
    void setHovered(bool hovered);
    void startHoldTimer();
    void stopHoldTimer();
    void holdTick();

    ToolbarButtonOptions m_options;
    UIKitAnimationController *m_press = nullptr;
    UIKitTimer *m_holdTimer = nullptr;
    bool m_holdRepeating = false;
    UIKitTooltip *m_tooltip = nullptr;
    bool m_hovered = false;
    bool m_focused = false;
    bool m_pressed = false;
    UIKitPressSink m_sink;
    UIKitPressTracker m_tracker;
};

} // namespace kestrum::ui_kit
