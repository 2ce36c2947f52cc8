#pragma once

#include <QPointF>

namespace board {
struct BoardTransformation;
}

namespace kestrum::common {
class AnnotationData;
class BoxData;
class ImageSegmentationAnnotationData;
class Polyline2d;
struct DoubleRect;
} // namespace kestrum::common

namespace annotation_editor {

// Whether a pointer position (board space, image pixels) lies on a 2D annotation. The
// tolerance is 32 screen pixels converted into board units with the board transformation
// (32 board units without one), so a figure is as easy to hit at every zoom.
//
// Run on every pointer event: the polygon's bounds, rings and side bands and the box's bands
// are cached on the annotation, and the bounds test rejects most positions first.
namespace hit_test_utils {

// 32 screen pixels in board units: the x component of (32, 0, 0, 0) mapped back to the board.
[[nodiscard]] double hitTestWidth(const board::BoardTransformation *transformation);

// The polygon test's first step: the bounds grown by `width` on every side, left and top
// edges inside, right and bottom edges outside.
[[nodiscard]] bool withinGrownBounds(const QPointF &position,
                                     const kestrum::common::DoubleRect &bounds, double width);

// Masks, polygon graphs and boxes; every other annotation misses.
[[nodiscard]] bool hitTestAnnotation(const QPointF &position,
                                     const kestrum::common::AnnotationData &annotation,
                                     const board::BoardTransformation *transformation = nullptr);
// Inside a closed ring, on a side (within W/2) or, for one vertex, within a square of
// half-side W. The bounds grown by W include their left and top edges, not their right and
// bottom ones.
[[nodiscard]] bool hitTestPolygon(const QPointF &position,
                                  const kestrum::common::Polyline2d &polyline,
                                  const board::BoardTransformation *transformation = nullptr);
// A band of total width W centred on the box outline; the inside is no hit.
[[nodiscard]] bool hitTestBox(const QPointF &position, const kestrum::common::BoxData &box,
                              const board::BoardTransformation *transformation = nullptr);
// A band of half-width W around the rectangle's outline (open bounds); the inside is no hit.
[[nodiscard]] bool hitTestRect(const QPointF &position, const kestrum::common::DoubleRect &rect,
                               const board::BoardTransformation *transformation = nullptr);
// On a set pixel of the mask; no tolerance.
[[nodiscard]] bool
hitTestSegmentationMask(const QPointF &position,
                        const kestrum::common::ImageSegmentationAnnotationData &mask);

} // namespace hit_test_utils

} // namespace annotation_editor
