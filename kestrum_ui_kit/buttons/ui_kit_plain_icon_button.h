#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// The stateless icon button: a bare glyph with a tap action and no hover or press states
// (double taps are not handled separately).
class UIKitPlainIconButton final : public QWidget
{
    Q_OBJECT

public:
    UIKitPlainIconButton(UIKitIcon icon, QColor color, double size, std::function<void()> onPressed,
                         QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    UIKitIcon m_icon;
    QColor m_color;
    double m_size;
    std::function<void()> m_onPressed;
};

} // namespace kestrum::ui_kit
