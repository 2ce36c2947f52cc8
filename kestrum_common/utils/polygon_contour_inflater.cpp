#include "kestrum_common/utils/polygon_contour_inflater.h"

#include "kestrum_common/polygon/polyline2d.h"
#include "kestrum_common/utils/polyline_bezier.h"

namespace kestrum::common::polygon_contour_inflater {

QPainterPath inflateSide(const Point2d &a, const Point2d &b, double width)
{
    const Point2d delta = b - a;
    const double length = delta.length();
    QPainterPath path;
    // A side of zero length has no direction; it gives no band rather than NaN corners.
    if (!(length > 0.0))
        return path;
    const Point2d direction = delta / length;
    const Point2d normal = Point2d{-direction.y, direction.x} * (width / 2.0);
    const Point2d corners[] = {a + normal, b + normal, b - normal, a - normal};
    path.moveTo(corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i)
        path.lineTo(corners[i].x, corners[i].y);
    path.closeSubpath();
    return path;
}

std::vector<QPainterPath> inflatePolygonContour(const Polyline2d &polygon, double width)
{
    std::vector<QPainterPath> bands;
    for (const auto &side : polygon.sidesList()) {
        const Point2d &start = side.from.position;
        const Point2d &end = side.to.position;
        if (!side.curve) {
            bands.push_back(inflateSide(start, end, width));
            continue;
        }
        Point2d previous = start;
        for (int j = 1; j <= 16; ++j) {
            const Point2d current =
                polyline_bezier::evaluate(start, side.curve->cp1, side.curve->cp2, end, j / 16.0);
            if (current != previous)
                bands.push_back(inflateSide(previous, current, width));
            previous = current;
        }
    }
    return bands;
}

} // namespace kestrum::common::polygon_contour_inflater
