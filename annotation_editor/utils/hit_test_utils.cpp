#include "annotation_editor/utils/hit_test_utils.h"

#include "board/models/board_transformation.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/mask/image_segmentation_annotation_data.h"
#include "kestrum_common/polygon/polyline2d.h"

#include <QPainterPath>

#include <cmath>
#include <optional>
#include <vector>

namespace annotation_editor::hit_test_utils {

namespace {

constexpr double kHitTestScreenWidth = 32.0;

// Left and top edges inside, right and bottom outside (a pixel's own rule).
bool halfOpenRectContains(const kestrum::common::DoubleRect &rect, const QPointF &position)
{
    return position.x() >= rect.left && position.x() < rect.right && position.y() >= rect.top &&
           position.y() < rect.bottom;
}

QPointF hitTestPoint(const kestrum::common::Point2d &point)
{
    return {point.x, point.y};
}

// The closed path through the positions, each side drawn with its curve when it has one.
QPainterPath
closedHitTestPath(const std::vector<kestrum::common::Point2d> &positions,
                  const std::vector<std::optional<kestrum::common::Polyline2dEdgeCurve>> &curves)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (positions.empty())
        return path;
    path.moveTo(hitTestPoint(positions.front()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto &end = positions[(i + 1) % positions.size()];
        const auto &curve = i < curves.size() ? curves[i] : std::nullopt;
        if (curve)
            path.cubicTo(hitTestPoint(curve->cp1), hitTestPoint(curve->cp2), hitTestPoint(end));
        else
            path.lineTo(hitTestPoint(end));
    }
    return path;
}

bool insideComplexRings(const QPointF &position, const kestrum::common::Polyline2d &polyline)
{
    for (const auto &ring : polyline.polygons()) {
        // A ring lists its start again at the end; the path closes on its own.
        const std::size_t count = ring.vertices.size() > 1 ? ring.vertices.size() - 1 : 0;
        if (count == 0)
            continue;
        std::vector<kestrum::common::Point2d> positions;
        std::vector<std::optional<kestrum::common::Polyline2dEdgeCurve>> curves;
        positions.reserve(count);
        curves.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            positions.push_back(ring.vertices[i].position);
            curves.push_back(
                polyline.edgeCurveBetween(ring.vertices[i], ring.vertices[(i + 1) % count]));
        }
        if (closedHitTestPath(positions, curves).contains(position))
            return true;
    }
    return false;
}

bool insideClosedLine(const QPointF &position, const kestrum::common::Polyline2d &polyline)
{
    const auto positions = polyline.getVerticesIfSingleLineWithNoBranches();
    if (!positions || positions->size() < 2)
        return false;
    const auto curves = polyline.getEdgesCurvesIfSingleLineWithNoBranches();
    return closedHitTestPath(
               *positions,
               curves.value_or(std::vector<std::optional<kestrum::common::Polyline2dEdgeCurve>>{}))
        .contains(position);
}

} // namespace

double hitTestWidth(const board::BoardTransformation *transformation)
{
    if (!transformation)
        return kHitTestScreenWidth;
    return transformation->toBoardVector(board::vectorToVector4X(kHitTestScreenWidth)).x();
}

bool withinGrownBounds(const QPointF &position, const kestrum::common::DoubleRect &bounds,
                       double width)
{
    const double x = position.x();
    const double y = position.y();
    return x >= bounds.left - width && x < bounds.right + width && y >= bounds.top - width &&
           y < bounds.bottom + width;
}

bool hitTestAnnotation(const QPointF &position, const kestrum::common::AnnotationData &annotation,
                       const board::BoardTransformation *transformation)
{
    if (const auto *mask =
            dynamic_cast<const kestrum::common::ImageSegmentationAnnotationData *>(&annotation))
        return hitTestSegmentationMask(position, *mask);
    if (const auto *polyline = dynamic_cast<const kestrum::common::Polyline2d *>(&annotation))
        return hitTestPolygon(position, *polyline, transformation);
    if (const auto *box = dynamic_cast<const kestrum::common::BoxData *>(&annotation))
        return hitTestBox(position, *box, transformation);
    return false;
}

bool hitTestPolygon(const QPointF &position, const kestrum::common::Polyline2d &polyline,
                    const board::BoardTransformation *transformation)
{
    const double width = hitTestWidth(transformation);
    if (!withinGrownBounds(position, polyline.rect(), width))
        return false;
    const double x = position.x();
    const double y = position.y();

    const auto &vertices = polyline.vertices();
    if (vertices.size() == 1) {
        const auto &vertex = vertices.front().position;
        return std::abs(x - vertex.x) < width && std::abs(y - vertex.y) < width;
    }

    switch (polyline.type()) {
    case kestrum::common::Polyline2dType::complex:
        if (insideComplexRings(position, polyline))
            return true;
        break;
    case kestrum::common::Polyline2dType::singleLineClosed:
        if (insideClosedLine(position, polyline))
            return true;
        break;
    case kestrum::common::Polyline2dType::singleLineOpen:
        break;
    }

    for (const QPainterPath &band : polyline.getInflatedContour(width)) {
        if (band.contains(position))
            return true;
    }
    return false;
}

bool hitTestBox(const QPointF &position, const kestrum::common::BoxData &box,
                const board::BoardTransformation *transformation)
{
    const auto [outer, inner] = box.getHitTestRects(hitTestWidth(transformation));
    return halfOpenRectContains(outer, position) && !halfOpenRectContains(inner, position);
}

bool hitTestRect(const QPointF &position, const kestrum::common::DoubleRect &rect,
                 const board::BoardTransformation *transformation)
{
    const double width = hitTestWidth(transformation);
    const double x = position.x();
    const double y = position.y();
    const bool withinOuter = rect.left - width < x && x < rect.right + width &&
                             rect.top - width < y && y < rect.bottom + width;
    if (!withinOuter)
        return false;
    return x < rect.left + width || x > rect.right - width || y < rect.top + width ||
           y > rect.bottom - width;
}

bool hitTestSegmentationMask(const QPointF &position,
                             const kestrum::common::ImageSegmentationAnnotationData &mask)
{
    if (!halfOpenRectContains(mask.mask().getAnnotationEnclosingRect(), position))
        return false;
    for (const kestrum::common::DoubleRect &row : mask.mask().getPath()) {
        if (halfOpenRectContains(row, position))
            return true;
    }
    return false;
}

} // namespace annotation_editor::hit_test_utils
