#pragma once

#include "scene/math/scene_math.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace annotation_editor {

class ActiveCamerasProvider;
class ScreenArea;

// Tests 3D world points against an outline drawn over the primary viewport. A series is the run
// of checks of one selection: its first check takes the first active camera's frustum and
// world-to-pixel matrix, every later check of the series reuses them, and ending the series
// drops them. Keys come from newSeriesKey(), a counter, so two selections started within the
// same millisecond never share a frustum.
class PointInScreenAreaChecker final
{
public:
    using SeriesKey = std::int64_t;

    // Unusable (every check answers false) until the host's 3D scene gives its cameras.
    void setCamerasProvider(const ActiveCamerasProvider *cameras) { m_cameras = cameras; }

    // The view volume is tested in clip space (-w <= x, y, z <= w), which is the frustum of
    // the same matrix without building its planes; the viewport maps the kept points.
    struct Series
    {
        scene::Mat4 worldToClip;
        float halfWidth = 0;
        float halfHeight = 0;

        // isPointInArea of the checker with this series' camera data. Touches nothing else,
        // so several threads may test points through one series value at once.
        [[nodiscard]] bool isPointInArea(scene::Vec3 &point, const ScreenArea &area) const;
    };

    [[nodiscard]] SeriesKey newSeriesKey() { return ++m_lastSeriesKey; }

    // The camera data of a series, taken now when the series has none yet; none while the
    // checker has no usable camera. A copy: the series may end while it is in use.
    [[nodiscard]] std::optional<Series> seriesData(SeriesKey seriesKey);

    // Whether the point lies in the camera's view volume and its pixel position inside the area.
    // The point is overwritten with its pixel position (x, y) and depth when it is in the view
    // volume: callers pass a scratch vector.
    [[nodiscard]] bool isPointInArea(scene::Vec3 &point, SeriesKey seriesKey,
                                     const ScreenArea &area);
    void onPointInAreaCheckSeriesFinished(SeriesKey seriesKey);

private:
    [[nodiscard]] const Series *seriesFor(SeriesKey seriesKey);

    const ActiveCamerasProvider *m_cameras = nullptr;
    std::unordered_map<SeriesKey, Series> m_series;
    // The series of the last check: a lasso checks many points in a row.
    SeriesKey m_lastUsedKey = 0;
    const Series *m_lastUsedSeries = nullptr;
    SeriesKey m_lastSeriesKey = 0;
};

} // namespace annotation_editor
