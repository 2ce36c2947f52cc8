#include "annotation_editor/editor_3d/screen_areas/point_in_screen_area_checker.h"

#include "annotation_editor/editor_3d/camera/active_cameras_provider.h"
#include "annotation_editor/editor_3d/camera/camera_rendering_info.h"
#include "annotation_editor/editor_3d/screen_areas/screen_area.h"
#include "scene/core/camera.h"

namespace annotation_editor {

const PointInScreenAreaChecker::Series *PointInScreenAreaChecker::seriesFor(SeriesKey seriesKey)
{
    if (m_lastUsedSeries && m_lastUsedKey == seriesKey)
        return m_lastUsedSeries;
    auto found = m_series.find(seriesKey);
    if (found == m_series.end()) {
        if (!m_cameras)
            return nullptr;
        const auto cameras = m_cameras->getActiveCameras();
        const auto primary = m_cameras->primaryCamera();
        if (cameras.empty() || !cameras.front()->camera || !primary)
            return nullptr;
        const scene::Camera &camera = *cameras.front()->camera;
        found =
            m_series
                .emplace(seriesKey, Series{camera.projectionMatrix() * camera.matrixWorldInverse(),
                                           float(primary->viewportInfo.width() / 2),
                                           float(primary->viewportInfo.height() / 2)})
                .first;
    }
    m_lastUsedKey = seriesKey;
    m_lastUsedSeries = &found->second;
    return m_lastUsedSeries;
}

std::optional<PointInScreenAreaChecker::Series>
PointInScreenAreaChecker::seriesData(SeriesKey seriesKey)
{
    const Series *series = seriesFor(seriesKey);
    if (!series)
        return std::nullopt;
    return *series;
}

bool PointInScreenAreaChecker::isPointInArea(scene::Vec3 &point, SeriesKey seriesKey,
                                             const ScreenArea &area)
{
    const Series *series = seriesFor(seriesKey);
    return series && series->isPointInArea(point, area);
}

bool PointInScreenAreaChecker::Series::isPointInArea(scene::Vec3 &point,
                                                     const ScreenArea &area) const
{
    const scene::Mat4 &m = worldToClip;
    const float px = point.x();
    const float py = point.y();
    const float pz = point.z();
    const float w = m(3, 0) * px + m(3, 1) * py + m(3, 2) * pz + m(3, 3);
    const float x = m(0, 0) * px + m(0, 1) * py + m(0, 2) * pz + m(0, 3);
    if (x < -w || x > w)
        return false;
    const float y = m(1, 0) * px + m(1, 1) * py + m(1, 2) * pz + m(1, 3);
    if (y < -w || y > w)
        return false;
    const float z = m(2, 0) * px + m(2, 1) * py + m(2, 2) * pz + m(2, 3);
    if (z < -w || z > w)
        return false;
    // Viewport pixels: (x·w/2 + w/2, −y·h/2 + h/2, z/2 + 1/2) of the device coordinates.
    point = scene::Vec3(x / w * halfWidth + halfWidth, -y / w * halfHeight + halfHeight,
                        z / w * 0.5f + 0.5f);
    return area.containsPoint(point);
}

void PointInScreenAreaChecker::onPointInAreaCheckSeriesFinished(SeriesKey seriesKey)
{
    m_series.erase(seriesKey);
    if (m_lastUsedKey == seriesKey)
        m_lastUsedSeries = nullptr;
}

} // namespace annotation_editor
