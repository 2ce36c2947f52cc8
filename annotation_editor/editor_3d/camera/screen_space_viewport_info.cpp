#include "annotation_editor/editor_3d/camera/screen_space_viewport_info.h"

namespace annotation_editor {

void ScreenSpaceViewportInfo::updateFromPointAndSize(double left, double top, double width,
                                                     double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    recompute();
}

void ScreenSpaceViewportInfo::updateFromRect(const std::optional<QRectF> &visibleRect,
                                             const QRectF &fullRect)
{
    m_visibleRect = visibleRect;
    m_left = fullRect.left();
    m_top = fullRect.top();
    m_width = fullRect.width();
    m_height = fullRect.height();
    recompute();
}

void ScreenSpaceViewportInfo::recompute()
{
    m_aspect = m_width / m_height;
}

scene::Vec2 ScreenSpaceViewportInfo::normalizedDeviceCoordinates(const QPointF &screenPoint) const
{
    const double x = (screenPoint.x() - m_left) / m_width * 2 - 1;
    const double y = -(screenPoint.y() - m_top) / m_height * 2 + 1;
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool ScreenSpaceViewportInfo::containsPoint(const QPointF &screenPoint) const
{
    return m_left <= screenPoint.x() && screenPoint.x() <= m_left + m_width &&
           m_top <= screenPoint.y() && screenPoint.y() <= m_top + m_height;
}

QString ScreenSpaceViewportInfo::debugText() const
{
    return QStringLiteral("ScreenSpaceViewportInfo LT: %1 x %2 WH: %3 x %4")
        .arg(m_left)
        .arg(m_top)
        .arg(m_width)
        .arg(m_height);
}

} // namespace annotation_editor
