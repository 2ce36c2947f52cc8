#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitTooltip;

struct IconButtonOptions
{
    UIKitIcon icon;
    UIKitIcon hoverIcon; // null: the icon also while hovered
    QColor color;
    std::optional<QColor> hoverColor;
    std::optional<QColor> pressedColor;
    double size = 16;
    std::function<void()> onPressed;
    std::optional<QString> tooltip;
};

// The kit's bare icon button: a glyph without background that swaps to its hover glyph and
// colours while hovered or pressed. Reacts to hover and press also without an action.
class UIKitIconButton final : public QWidget
{
    Q_OBJECT

public:
    UIKitIconButton(const IconButtonOptions &options, QWidget *parent = nullptr);

    void setOptions(const IconButtonOptions &options);
    [[nodiscard]] UIKitIcon shownIcon() const;
    [[nodiscard]] QColor shownColor() const;
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] UIKitTooltip *tooltip() const { return m_tooltip; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    IconButtonOptions m_options;
    UIKitTooltip *m_tooltip = nullptr;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace kestrum::ui_kit
