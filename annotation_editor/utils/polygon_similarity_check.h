#pragma once

namespace kestrum::common {
class Polyline2d;
struct Point2d;
} // namespace kestrum::common

namespace annotation_editor {

// Whether two drawn 2D shapes (image pixels) count as the same shape: each must touch the
// other's contour within a tenth of that contour's size, at most 4 pixels.
namespace polygon_similarity_check {

// A closed and an open line are never similar; a shape with one vertex is similar to a shape
// whose vertices all lie within 2 pixels of it on each axis. Throws StateError "Distance was
// not computed correctly" for a shape of several vertices without sides.
[[nodiscard]] bool isSimilar(const kestrum::common::Polyline2d &first,
                             const kestrum::common::Polyline2d &second);

// Every vertex of the target lies closer to the contour's sides than the contour's tolerance.
[[nodiscard]] bool targetTouchesContour(const kestrum::common::Polyline2d &contour,
                                        const kestrum::common::Polyline2d &target);
// The smallest squared distance from the point to a side of the shape (curves taken as
// straight sides).
[[nodiscard]] double distanceSquaredToPolygon(const kestrum::common::Point2d &point,
                                              const kestrum::common::Polyline2d &shape);
// Squared distance from the point to the segment start..end; NaN for a zero-length segment.
[[nodiscard]] double distanceSquaredToSegment(const kestrum::common::Point2d &start,
                                              const kestrum::common::Point2d &end,
                                              const kestrum::common::Point2d &point);

} // namespace polygon_similarity_check

// The answer of comparing two point-cloud polylines (the name is the service's spelling).
struct PointCloiudPolylineSimilarityResult
{
    bool similar = false;
    // In [0, 1]; 1 for identical polylines.
    double score = 0.0;

    bool operator==(const PointCloiudPolylineSimilarityResult &) const = default;
};

} // namespace annotation_editor
