#pragma once

#include "kestrum_common/utils/geometry_point.h"

#include <QPainterPath>

#include <vector>

namespace kestrum::common {

class Polyline2d;

// Thin bands around the sides of a polygon graph, for testing whether the pointer is on a side.
namespace polygon_contour_inflater {

// The closed quadrilateral of total width `width` centred on the segment a -> b (square
// ends, no caps). An empty path for a segment of zero length.
[[nodiscard]] QPainterPath inflateSide(const Point2d &a, const Point2d &b, double width);

// One band per straight side, in sides order; a curved side gives one band per chord between
// its samples at t = j / 16 (j = 1 .. 16), leaving out chords whose ends coincide.
[[nodiscard]] std::vector<QPainterPath> inflatePolygonContour(const Polyline2d &polygon,
                                                              double width);

} // namespace polygon_contour_inflater

} // namespace kestrum::common
