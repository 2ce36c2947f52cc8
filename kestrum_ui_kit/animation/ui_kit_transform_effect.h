#pragma once

#include <QGraphicsEffect>
#include <QPointF>

namespace kestrum::ui_kit {

// Draws its widget scaled about the widget's centre, shifted and faded: the kit's way to move
// a widget's picture without changing its layout (zoom, fade-in, grow-in). Identity values
// draw the widget untouched.
class UIKitTransformEffect final : public QGraphicsEffect
{
    Q_OBJECT

public:
    using QGraphicsEffect::QGraphicsEffect;

    void setScale(double scale);
    void setOpacity(double opacity);
    // In logical pixels.
    void setOffset(QPointF offset);
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] QPointF offset() const { return m_offset; }

protected:
    void draw(QPainter *painter) override;

private:
    double m_scale = 1.0;
    double m_opacity = 1.0;
    QPointF m_offset;
};

} // namespace kestrum::ui_kit
