#pragma once

#include "kestrum_common/camera/polygon_mask_clip.h"
#include "kestrum_common/painting/paint.h"
#include "kestrum_common/utils/polyline_bezier.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <optional>
#include <vector>

namespace kestrum::common {

struct PolygonPaintConfig
{
    bool editorMode = false;
    bool showDirectionArrows = false;
    bool highlightDuplicatedPoints = false;
    // Index pair of an edge being split by a vertex about to be inserted (the edge is not drawn).
    std::optional<std::pair<int, int>> splitEdge;
    std::optional<double> cropFromCameraDistance;
    std::optional<std::vector<QPointF>> cropPolygonMask;
};

// One vertex of a vertex graph to paint: image position and, for projected annotations, depth.
struct PaintVertex
{
    QPointF position;
    std::optional<double> depth;
};

// One stored edge of the graph with what the painter needs of its classifications.
struct PaintEdge
{
    int from = 0;
    int to = 0;
    std::optional<BezierControlPoints> curve;
    bool occluded = false;              // a classification result says "occluded": dashed line
    bool missingClassification = false; // the pipeline asks for a kind this edge lacks
};

// Paints 2D polygon and polyline annotations; keeps no state between calls.
namespace annotation_painter {

// Straight or cubic path through the points; closed back to the first point when asked.
[[nodiscard]] QPainterPath
getPolygonPath(const std::vector<QPointF> &points, bool closePath = true,
               const std::vector<std::optional<BezierControlPoints>> &curves = {});

void drawSingleLinePolygonFromParams(
    QPainter &canvas, bool closed, const std::optional<Paint> &fillPaint, const Paint &strokePaint,
    const std::vector<QPointF> &points,
    const std::vector<std::optional<BezierControlPoints>> &curves = {});

// Filled circle per point (radius 2w in the editor, 0.8w elsewhere) outlined in white.
void drawPolylineVertices(QPainter &canvas, bool editorMode, const Paint &strokePaint,
                          const std::vector<QPointF> &points);

// Adds dashes along the cubic's arc length, each dash its own sub-path.
void addDashedCubicTo(QPainterPath &path, QPointF start, QPointF cp1, QPointF cp2, QPointF end,
                      double dash, double gap);

// Cuts an edge to 0 <= depth <= zmax (and drops it when it runs to negative x or y).
[[nodiscard]] std::optional<std::pair<P, P>> clipSegmentXyz(P a, P b, double zmax);

void drawComplexPolyline(QPainter &canvas, const std::optional<Paint> &fillPaint,
                         const PolygonPaintConfig &config, const std::vector<PaintVertex> &vertices,
                         const std::vector<PaintEdge> &edges,
                         const std::vector<std::vector<int>> &cycles, const Paint &strokePaint);

} // namespace annotation_painter

} // namespace kestrum::common
