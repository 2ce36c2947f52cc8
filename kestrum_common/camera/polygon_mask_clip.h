#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrum::common {

// A point of a segment or polygon mask, with an optional depth carried along the segment.
struct P
{
    double x = 0.0;
    double y = 0.0;
    std::optional<double> z;

    // z is interpolated only when both points carry one.
    [[nodiscard]] P lerp(const P &other, double t) const;
    // "(x, y)" or "(x, y, z)", each number in its shortest round-trip form with a decimal digit.
    [[nodiscard]] std::string toString() const;

    bool operator==(const P &) const = default;
};

using ClippedPiece = std::pair<P, P>;

// Whether the point lies inside the polygon mask (open or closed ring; non-zero winding rule).
[[nodiscard]] bool pointInPolygonMask(const P &point, const std::vector<P> &polygon,
                                      bool includeBoundary = true);

// The pieces of the segment that lie inside the polygon, ordered from the start to the end.
// Piece ends are rounded to 2 decimals (depth to 1), except a zero-length segment kept as is.
[[nodiscard]] std::vector<ClippedPiece> clipSegmentWithPolygonMask(const std::pair<P, P> &segment,
                                                                   const std::vector<P> &polygon);

} // namespace kestrum::common
