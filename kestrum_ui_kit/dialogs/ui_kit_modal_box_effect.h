#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QPointF>
#include <QSize>

namespace kestrum::ui_kit {

// The picture of a modal box: a soft shadow under the rounded box (elevation in logical
// pixels, 0 for none), the box itself faded and shifted by its entrance. The shadow is drawn
// outside the widget's rectangle, so the box keeps its size in layouts and geometry checks.
class UIKitModalBoxEffect final : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit UIKitModalBoxEffect(double elevation, double radius, QObject *parent = nullptr);

    void setOpacity(double opacity);
    void setOffset(QPointF offset);
    void setElevation(double elevation);
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] QPointF offset() const { return m_offset; }
    [[nodiscard]] double elevation() const { return m_elevation; }

    [[nodiscard]] QRectF boundingRectFor(const QRectF &sourceRect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    [[nodiscard]] const QImage &shadowFor(const QSize &size);
    [[nodiscard]] double spread() const { return m_elevation * 2.0; }

    double m_elevation;
    double m_radius;
    double m_opacity = 1.0;
    QPointF m_offset;
    QImage m_shadow;
    QSize m_shadowFor;
};

} // namespace kestrum::ui_kit
