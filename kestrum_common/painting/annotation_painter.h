#pragma once

#include "kestrum_common/camera/polygon_mask_clip.h"
#include "kestrum_common/painting/paint.h"
#include "kestrum_common/polygon/pending_vertex_config.h"
#include "kestrum_common/users/common_user.h"
#include "kestrum_common/utils/polyline_bezier.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <functional>
#include <optional>
#include <vector>

namespace kestrum::common {

class Polyline2d;

// The vertex about to be inserted and how to find where it would go.
struct PendingVertexPaintConfig
{
    PendingVertexConfig config;
    // The pending position for the config (from its aim alignment).
    std::function<Point2d(const PendingVertexConfig &)> positionOf;
};

struct PolygonPaintConfig
{
    bool editorMode = false;
    bool showDirectionArrows = false;
    bool highlightDuplicatedPoints = false;
    // With both connection indices, the edge between them is being split and is not drawn.
    std::optional<PendingVertexPaintConfig> pendingVertexPaintConfig;
    std::optional<double> cropFromCameraDistance;
    std::optional<std::vector<QPointF>> cropPolygonMask;

    // Arrows and duplicate highlighting follow the user's switches (off without a user);
    // forceHideDirection turns the arrows off whatever the user.
    [[nodiscard]] static PolygonPaintConfig
    withUser(bool editorMode, const std::optional<CommonUser> &user,
             std::optional<double> cropFromCameraDistance = std::nullopt,
             std::optional<std::vector<QPointF>> cropPolygonMask = std::nullopt,
             bool forceHideDirection = false,
             std::optional<PendingVertexPaintConfig> pendingVertexPaintConfig = std::nullopt);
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

// The graph of a polygon annotation as the complex painter takes it: vertices with their
// depths, every stored edge once, and the closed cycles as vertex indices.
struct PaintGraph
{
    std::vector<PaintVertex> vertices;
    std::vector<PaintEdge> edges;
    std::vector<std::vector<int>> cycles;
};
[[nodiscard]] PaintGraph paintGraphOf(const Polyline2d &polyline);

void drawComplexPolyline(QPainter &canvas, const std::optional<Paint> &fillPaint,
                         const PolygonPaintConfig &config, const Polyline2d &polyline,
                         const Paint &strokePaint);

// Single closed or open lines as one path with vertex markers; graphs edge by edge. A single
// line whose graph branches draws nothing and logs the fault.
void drawPolygonFromData(QPainter &canvas, const std::optional<Paint> &fillPaint,
                         const Polyline2d &polyline, const PolygonPaintConfig &config,
                         const Paint &strokePaint);

} // namespace annotation_painter

} // namespace kestrum::common
