#pragma once

#include "kestrum_common/utils/geometry_point.h"

#include <vector>

namespace kestrum::common {

// The two control points of one half of a split curve.
struct BezierControlPoints
{
    Point2d cp1;
    Point2d cp2;

    bool operator==(const BezierControlPoints &) const = default;
};

// A cubic curve split in two at some t: first half p0 -> point, second half point -> p3.
struct BezierSplit
{
    BezierControlPoints first;
    BezierControlPoints second;
    Point2d point;
};

// Cubic Bezier curves of polygon edges, given by start p0, controls cp1 and cp2, end p3.
namespace polyline_bezier {

[[nodiscard]] Point2d evaluate(const Point2d &p0, const Point2d &cp1, const Point2d &cp2,
                               const Point2d &p3, double t);

// The derivative of the curve at t (not normalised; zero where the curve stalls).
[[nodiscard]] Point2d tangent(const Point2d &p0, const Point2d &cp1, const Point2d &cp2,
                              const Point2d &p3, double t);

// De Casteljau split at t.
[[nodiscard]] BezierSplit split(const Point2d &p0, const Point2d &cp1, const Point2d &cp2,
                                const Point2d &p3, double t);

// The parameter in [0, 1] of the curve point nearest to the query: best of 33 samples, then
// six halving refinement rounds. Ties keep the earlier candidate.
[[nodiscard]] double closestT(const Point2d &p0, const Point2d &cp1, const Point2d &cp2,
                              const Point2d &p3, const Point2d &point);

// Curve points strictly inside (0 < t < 1) where dx/dt = 0 (listed first) or dy/dt = 0.
[[nodiscard]] std::vector<Point2d> extremaInside(const Point2d &p0, const Point2d &cp1,
                                                 const Point2d &cp2, const Point2d &p3);

} // namespace polyline_bezier

} // namespace kestrum::common
