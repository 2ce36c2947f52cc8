#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

// One icon glyph centred in a fixed box. Without a colour of its own the glyph takes the
// widget's foreground colour (QPalette::WindowText), so a parent can tint it.
class UIKitGlyphView final : public QWidget
{
    Q_OBJECT

public:
    UIKitGlyphView(UIKitIcon icon, double glyphSize, std::optional<QColor> color,
                   QSize box = QSize(), QWidget *parent = nullptr);

    void setIcon(UIKitIcon icon);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] UIKitIcon icon() const { return m_icon; }
    [[nodiscard]] QColor shownColor() const;
    [[nodiscard]] double glyphSize() const { return m_size; }
    // The box (the glyph's size rounded up when no box was given), so layouts and containers
    // that place children by their hints give the glyph its room.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UIKitIcon m_icon;
    double m_size;
    std::optional<QColor> m_color;
    QSize m_box;
};

} // namespace kestrum::ui_kit
