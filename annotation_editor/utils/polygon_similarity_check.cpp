#include "annotation_editor/utils/polygon_similarity_check.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polygon/polyline2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace annotation_editor::polygon_similarity_check {

namespace {

using kestrum::common::Point2d;
using kestrum::common::Polyline2d;
using kestrum::common::Polyline2dType;

constexpr double kSingleVertexTolerance = 2.0;
constexpr double kContourToleranceShare = 0.1;
constexpr double kMaxContourTolerance = 4.0;

bool closedAgainstOpen(Polyline2dType a, Polyline2dType b)
{
    return (a == Polyline2dType::singleLineClosed && b == Polyline2dType::singleLineOpen) ||
           (a == Polyline2dType::singleLineOpen && b == Polyline2dType::singleLineClosed);
}

bool allNearVertex(const Point2d &vertex, const Polyline2d &other)
{
    return std::all_of(other.vertices().begin(), other.vertices().end(), [&](const auto &v) {
        return std::abs(v.position.x - vertex.x) < kSingleVertexTolerance &&
               std::abs(v.position.y - vertex.y) < kSingleVertexTolerance;
    });
}

} // namespace

bool isSimilar(const Polyline2d &first, const Polyline2d &second)
{
    if (closedAgainstOpen(first.type(), second.type()))
        return false;
    const bool firstEmpty = first.vertices().empty();
    const bool secondEmpty = second.vertices().empty();
    if (firstEmpty || secondEmpty)
        return firstEmpty && secondEmpty;
    if (first.vertices().size() == 1)
        return allNearVertex(first.vertices().front().position, second);
    if (second.vertices().size() == 1)
        return allNearVertex(second.vertices().front().position, first);
    return targetTouchesContour(first, second) && targetTouchesContour(second, first);
}

bool targetTouchesContour(const Polyline2d &contour, const Polyline2d &target)
{
    const kestrum::common::DoubleRect bounds = contour.rect();
    const double tolerance = std::min(
        std::max(bounds.width(), bounds.height()) * kContourToleranceShare, kMaxContourTolerance);
    const double toleranceSquared = tolerance * tolerance;
    // NaN distances (zero-length sides) fail the comparison, as they should.
    return std::all_of(target.vertices().begin(), target.vertices().end(), [&](const auto &v) {
        return distanceSquaredToPolygon(v.position, contour) < toleranceSquared;
    });
}

double distanceSquaredToPolygon(const Point2d &point, const Polyline2d &shape)
{
    double smallest = std::numeric_limits<double>::infinity();
    for (const auto &side : shape.sidesList()) {
        const double distance =
            distanceSquaredToSegment(side.from.position, side.to.position, point);
        // A NaN side (zero length) leaves the minimum as it is unless it is the only one.
        if (std::isnan(distance)) {
            if (std::isinf(smallest))
                smallest = distance;
            continue;
        }
        if (std::isnan(smallest) || distance < smallest)
            smallest = distance;
    }
    if (std::isinf(smallest))
        throw kestrum::common::StateError("Distance was not computed correctly");
    return smallest;
}

double distanceSquaredToSegment(const Point2d &start, const Point2d &end, const Point2d &point)
{
    const Point2d direction = end - start;
    const Point2d offset = point - start;
    const double lengthSquared = direction.squaredLength();
    // 0 / 0 gives NaN for a zero-length segment, which no tolerance test passes.
    const double u =
        std::clamp((offset.x * direction.x + offset.y * direction.y) / lengthSquared, 0.0, 1.0);
    const Point2d nearest = start + direction * u;
    return (point - nearest).squaredLength();
}

} // namespace annotation_editor::polygon_similarity_check
