#pragma once

#include "scene/math/scene_math.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <limits>
#include <optional>

namespace annotation_editor {

// A camera's viewport in the window's logical coordinates, and the mapping of its screen
// points to normalised device coordinates. Empty (all 0, aspect NaN) until first laid out.
class ScreenSpaceViewportInfo
{
public:
    [[nodiscard]] double left() const { return m_left; }
    [[nodiscard]] double top() const { return m_top; }
    [[nodiscard]] double width() const { return m_width; }
    [[nodiscard]] double height() const { return m_height; }
    [[nodiscard]] double aspect() const { return m_aspect; }
    // The part of the viewport that is actually on screen, when clipped by an enclosing window.
    [[nodiscard]] const std::optional<QRectF> &visibleRect() const { return m_visibleRect; }

    void updateFromPointAndSize(double left, double top, double width, double height);
    void updateFromRect(const std::optional<QRectF> &visibleRect, const QRectF &fullRect);

    // Top-left corner (-1, 1), bottom-right corner (1, -1).
    [[nodiscard]] scene::Vec2 normalizedDeviceCoordinates(const QPointF &screenPoint) const;
    // Both edges included.
    [[nodiscard]] bool containsPoint(const QPointF &screenPoint) const;

    [[nodiscard]] QString debugText() const;

private:
    void recompute();

    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    double m_aspect = std::numeric_limits<double>::quiet_NaN();
    std::optional<QRectF> m_visibleRect;
};

} // namespace annotation_editor
