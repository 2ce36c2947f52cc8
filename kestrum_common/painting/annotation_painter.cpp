#include "kestrum_common/painting/annotation_painter.h"

#include "kestrum_common/painting/color_helpers.h"
#include "kestrum_common/painting/dashed_line.h"
#include "kestrum_common/polygon/polyline2d.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <unordered_map>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

PolygonPaintConfig
PolygonPaintConfig::withUser(bool editorMode, const std::optional<CommonUser> &user,
                             std::optional<double> cropFromCameraDistance,
                             std::optional<std::vector<QPointF>> cropPolygonMask,
                             bool forceHideDirection,
                             std::optional<PendingVertexPaintConfig> pendingVertexPaintConfig)
{
    PolygonPaintConfig config;
    config.editorMode = editorMode;
    config.showDirectionArrows = !forceHideDirection && shouldShowPolylineArrows(user);
    config.highlightDuplicatedPoints = shouldHighlightDuplicated2dPolylinePoints(user);
    config.pendingVertexPaintConfig = std::move(pendingVertexPaintConfig);
    config.cropFromCameraDistance = cropFromCameraDistance;
    config.cropPolygonMask = std::move(cropPolygonMask);
    return config;
}

} // namespace kestrum::common

namespace kestrum::common::annotation_painter {

namespace {

QPointF toQ(const Point2d &p)
{
    return {p.x, p.y};
}

bool alphaNearlyZero(const QColor &c)
{
    return std::abs(c.alphaF()) < 1e-4;
}

Point2d toP(QPointF p)
{
    return {p.x(), p.y()};
}

QPointF cubicAt(QPointF p0, QPointF c1, QPointF c2, QPointF p3, double t)
{
    return toQ(polyline_bezier::evaluate(toP(p0), toP(c1), toP(c2), toP(p3), t));
}

QPointF cubicTangent(QPointF p0, QPointF c1, QPointF c2, QPointF p3, double t)
{
    return toQ(polyline_bezier::tangent(toP(p0), toP(c1), toP(c2), toP(p3), t));
}

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

int outcode(const P &p, double zmax)
{
    int code = 0;
    code |= p.x < 0 ? 1 : 0;
    code |= p.y < 0 ? 2 : 0;
    code |= *p.z < 0 ? 4 : 0;
    code |= *p.z > zmax ? 8 : 0;
    return code;
}

struct Sizes
{
    double occludedDash;
    double occludedGap;
    double missingDash;
    double missingGap;
    double invertedWidth;
    double arrowSize;
    Paint arrowPaint;
};

Sizes sizesFor(const QPainter &canvas, bool editorMode, const Paint &stroke)
{
    const double w = stroke.strokeWidth;
    const QTransform t = canvas.worldTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    if (!editorMode) {
        return {w / 16, 4 * w, 2 * w, 8 * w, w, 2 * w, copyWith(stroke, std::nullopt, w / 2)};
    }
    if (scale * w >= 2) {
        return {w, 3 * w, 3 * w, 6 * w, w, 8 * w, stroke};
    }
    return {w, 3 * w, 4 * w, 16 * w, 4 * w, 8 * w, stroke};
}

void strokePath(QPainter &canvas, const QPainterPath &path, const Paint &paint)
{
    canvas.save();
    Paint stroke = paint;
    stroke.style = PaintingStyle::stroke;
    stroke.applyTo(canvas);
    canvas.drawPath(path);
    canvas.restore();
}

void fillPath(QPainter &canvas, const QPainterPath &path, const Paint &paint)
{
    canvas.save();
    Paint fill = paint;
    fill.style = PaintingStyle::fill;
    fill.applyTo(canvas);
    canvas.drawPath(path);
    canvas.restore();
}

// Lines from the first connection vertex to the pending position (or along the preview path)
// and from the pending position to the second connection vertex.
QPainterPath pendingPreviewPath(const PendingVertexPaintConfig &pending,
                                const std::vector<PaintVertex> &vertices)
{
    QPainterPath path;
    const PendingVertexConfig &config = pending.config;
    const bool hasPreview = config.previewPath && config.previewPath->size() >= 2;
    QPointF position;
    if (hasPreview) {
        position = toQ(config.previewPath->back());
    } else if (pending.positionOf) {
        position = toQ(pending.positionOf(config));
    } else {
        return path;
    }
    const auto vertexAt = [&vertices](std::optional<int> index) -> std::optional<QPointF> {
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= vertices.size()) {
            return std::nullopt;
        }
        return vertices[static_cast<std::size_t>(*index)].position;
    };
    if (config.firstConnectionVertexIndex) {
        if (hasPreview) {
            path.moveTo(toQ(config.previewPath->front()));
            for (std::size_t i = 1; i < config.previewPath->size(); ++i) {
                path.lineTo(toQ((*config.previewPath)[i]));
            }
        } else if (const auto first = vertexAt(config.firstConnectionVertexIndex)) {
            path.moveTo(*first);
            path.lineTo(position);
        }
    }
    if (const auto second = vertexAt(config.secondConnectionVertexIndex)) {
        path.moveTo(position);
        path.lineTo(*second);
    }
    return path;
}

std::optional<BezierControlPoints> controlPointsOf(const std::optional<Polyline2dEdgeCurve> &curve)
{
    if (!curve) {
        return std::nullopt;
    }
    return BezierControlPoints{curve->cp1, curve->cp2};
}

} // namespace

QPainterPath getPolygonPath(const std::vector<QPointF> &points, bool closePath,
                            const std::vector<std::optional<BezierControlPoints>> &curves)
{
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    const auto curveAt = [&curves](std::size_t i) -> const std::optional<BezierControlPoints> * {
        return i < curves.size() && curves[i] ? &curves[i] : nullptr;
    };
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (const auto *curve = curveAt(i - 1)) {
            path.cubicTo(toQ((*curve)->cp1), toQ((*curve)->cp2), points[i]);
        } else {
            path.lineTo(points[i]);
        }
    }
    if (closePath && points.size() >= 2) {
        if (const auto *curve = curveAt(points.size() - 1)) {
            path.cubicTo(toQ((*curve)->cp1), toQ((*curve)->cp2), points.front());
        } else {
            path.closeSubpath();
        }
    }
    return path;
}

void drawSingleLinePolygonFromParams(QPainter &canvas, bool closed,
                                     const std::optional<Paint> &fillPaint,
                                     const Paint &strokePaint, const std::vector<QPointF> &points,
                                     const std::vector<std::optional<BezierControlPoints>> &curves)
{
    if (points.empty()) {
        return;
    }
    const bool onePosition =
        std::all_of(points.begin(), points.end(), [&](QPointF p) { return p == points.front(); });
    if (onePosition) {
        QPainterPath circle;
        circle.addEllipse(points.front(), 0.5, 0.5);
        canvas.save();
        strokePaint.applyTo(canvas);
        canvas.drawPath(circle);
        canvas.restore();
        return;
    }
    const QPainterPath path = getPolygonPath(points, closed, curves);
    if (closed && fillPaint) {
        fillPath(canvas, path, *fillPaint);
    }
    strokePath(canvas, path, strokePaint);
}

void drawPolylineVertices(QPainter &canvas, bool editorMode, const Paint &strokePaint,
                          const std::vector<QPointF> &points)
{
    if (points.empty()) {
        return;
    }
    const double w = strokePaint.strokeWidth;
    const double radius = editorMode ? w * 2 : w * 0.8;
    QPainterPath path;
    for (const QPointF &p : points) {
        path.addEllipse(p, radius, radius);
    }
    fillPath(canvas, path, strokePaint);
    QColor white(255, 255, 255, strokePaint.color.alpha());
    strokePath(canvas, path, copyWith(strokePaint, white, w / 4));
}

void addDashedCubicTo(QPainterPath &path, QPointF start, QPointF cp1, QPointF cp2, QPointF end,
                      double dash, double gap)
{
    if (!(dash + gap > 0) || !std::isfinite(dash + gap)) {
        return;
    }
    QPainterPath curve(start);
    curve.cubicTo(cp1, cp2, end);
    const double total = curve.length();
    for (double d = 0; d < total; d += dash + gap) {
        const double stop = std::min(d + dash, total);
        // Each dash is traced with steps of at most one unit along the arc.
        const int steps = std::max(1, static_cast<int>(std::ceil(stop - d)));
        path.moveTo(curve.pointAtPercent(curve.percentAtLength(d)));
        for (int i = 1; i <= steps; ++i) {
            path.lineTo(curve.pointAtPercent(curve.percentAtLength(d + (stop - d) * i / steps)));
        }
    }
}

std::optional<std::pair<P, P>> clipSegmentXyz(P a, P b, double zmax)
{
    if (!a.z || !b.z) {
        return std::pair{a, b};
    }
    int codeA = outcode(a, zmax);
    int codeB = outcode(b, zmax);
    // Each pass moves one end onto a depth plane, so a few passes always settle the edge.
    for (int pass = 0; pass < 8 && (codeA | codeB) != 0; ++pass) {
        if ((codeA & codeB) != 0) {
            return std::nullopt;
        }
        const bool moveA = codeA != 0;
        const int code = moveA ? codeA : codeB;
        double limit = 0;
        if ((code & 8) != 0) {
            limit = zmax;
        } else if ((code & 4) != 0) {
            limit = 0;
        } else {
            return std::nullopt; // only x < 0 or y < 0: the edge is dropped
        }
        const double t = (limit - *a.z) / (*b.z - *a.z);
        const P moved{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, limit};
        if (moveA) {
            a = moved;
            codeA = outcode(a, zmax);
        } else {
            b = moved;
            codeB = outcode(b, zmax);
        }
    }
    if ((codeA | codeB) != 0) {
        return std::nullopt;
    }
    return std::pair{a, b};
}

void drawComplexPolyline(QPainter &canvas, const std::optional<Paint> &fillPaint,
                         const PolygonPaintConfig &config, const std::vector<PaintVertex> &vertices,
                         const std::vector<PaintEdge> &edges,
                         const std::vector<std::vector<int>> &cycles, const Paint &strokePaint)
{
    if (alphaNearlyZero(strokePaint.color) && (!fillPaint || alphaNearlyZero(fillPaint->color))) {
        return;
    }
    const double w = strokePaint.strokeWidth;
    std::vector<P> mask;
    if (config.cropPolygonMask) {
        for (const QPointF &p : *config.cropPolygonMask) {
            mask.push_back({p.x(), p.y(), std::nullopt});
        }
    }
    const bool maskInForce = mask.size() >= 3;
    const auto valid = [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < vertices.size();
    };

    if (config.highlightDuplicatedPoints) {
        canvas.save();
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor(217, 54, 54, 255));
        canvas.setRenderHint(QPainter::Antialiasing, strokePaint.isAntiAlias);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            for (std::size_t j = i + 1; j < vertices.size(); ++j) {
                const QPointF d = vertices[i].position - vertices[j].position;
                if (std::abs(d.x()) < 1e-4 && std::abs(d.y()) < 1e-4) {
                    canvas.drawEllipse(vertices[i].position, 3 * w, 3 * w);
                    break;
                }
            }
        }
        canvas.restore();
    }

    std::vector<bool> hasEdge(vertices.size(), false);
    for (const PaintEdge &e : edges) {
        if (valid(e.from) && valid(e.to)) {
            hasEdge[e.from] = hasEdge[e.to] = true;
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const PaintVertex &v = vertices[i];
        if (hasEdge[i]) {
            continue;
        }
        if (config.cropFromCameraDistance && v.depth && *v.depth > *config.cropFromCameraDistance) {
            continue;
        }
        if (maskInForce &&
            !pointInPolygonMask({v.position.x(), v.position.y(), std::nullopt}, mask, true)) {
            continue;
        }
        QPainterPath dot;
        dot.addEllipse(v.position, 1, 1);
        canvas.save();
        strokePaint.applyTo(canvas);
        canvas.drawPath(dot);
        canvas.restore();
    }

    std::optional<std::pair<int, int>> splitEdge;
    if (const auto &pending = config.pendingVertexPaintConfig;
        pending && pending->config.firstConnectionVertexIndex &&
        pending->config.secondConnectionVertexIndex) {
        splitEdge = std::pair{*pending->config.firstConnectionVertexIndex,
                              *pending->config.secondConnectionVertexIndex};
    }

    const Sizes sizes = sizesFor(canvas, config.editorMode, strokePaint);
    QPainterPath linePath;
    QPainterPath invertedPath;
    QPainterPath arrowPath;
    std::vector<QPointF> markers;
    const auto addMarker = [&markers](QPointF p) {
        if (std::find(markers.begin(), markers.end(), p) == markers.end()) {
            markers.push_back(p);
        }
    };

    for (const PaintEdge &edge : edges) {
        if (!valid(edge.from) || !valid(edge.to)) {
            continue;
        }
        if (splitEdge && ((edge.from == splitEdge->first && edge.to == splitEdge->second) ||
                          (edge.from == splitEdge->second && edge.to == splitEdge->first))) {
            continue;
        }
        const PaintVertex &va = vertices[edge.from];
        const PaintVertex &vb = vertices[edge.to];
        if (va.position == vb.position) {
            continue;
        }
        P a{va.position.x(), va.position.y(), va.depth};
        P b{vb.position.x(), vb.position.y(), vb.depth};
        if (config.cropFromCameraDistance && va.depth && vb.depth) {
            const auto cut = clipSegmentXyz(a, b, *config.cropFromCameraDistance);
            if (!cut) {
                continue;
            }
            a = cut->first;
            b = cut->second;
        }
        std::vector<ClippedPiece> pieces;
        if (maskInForce) {
            a.z = a.z.value_or(0.0);
            b.z = b.z.value_or(0.0);
            pieces = clipSegmentWithPolygonMask({a, b}, mask);
        } else {
            pieces.emplace_back(a, b);
        }
        for (const auto &[pa, pb] : pieces) {
            const QPointF A(pa.x, pa.y);
            const QPointF B(pb.x, pb.y);
            addMarker(A);
            addMarker(B);
            const bool whole = length(A - va.position) <= 0.05 && length(B - vb.position) <= 0.05;
            const std::optional<BezierControlPoints> curve = whole ? edge.curve : std::nullopt;
            const QPointF c1 = curve ? toQ(curve->cp1) : QPointF();
            const QPointF c2 = curve ? toQ(curve->cp2) : QPointF();
            if (edge.occluded) {
                if (curve) {
                    addDashedCubicTo(linePath, A, c1, c2, B, sizes.occludedDash, sizes.occludedGap);
                } else {
                    dashedLine(linePath, sizes.occludedGap, sizes.occludedDash, A.x(), A.y(), B.x(),
                               B.y());
                }
            } else {
                linePath.moveTo(A);
                if (curve) {
                    linePath.cubicTo(c1, c2, B);
                } else {
                    linePath.lineTo(B);
                }
            }
            const QPointF delta = B - A;
            if (config.showDirectionArrows &&
                QPointF::dotProduct(delta, delta) > 4 * sizes.arrowSize * sizes.arrowSize) {
                QPointF point;
                QPointF direction = delta / length(delta);
                if (curve) {
                    const double t = config.editorMode ? 0.65 : 0.5;
                    point = cubicAt(A, c1, c2, B, t);
                    const QPointF tangent = cubicTangent(A, c1, c2, B, t);
                    if (length(tangent) > 0) {
                        direction = tangent / length(tangent);
                    }
                } else {
                    point = (A + B) / 2 + (config.editorMode ? delta * 0.15 : QPointF());
                }
                const QPointF k = direction * sizes.arrowSize;
                const QPointF n = QPointF(-k.y(), k.x()) * 0.5;
                arrowPath.moveTo(point - k - n);
                arrowPath.lineTo(point);
                arrowPath.lineTo(point - k + n);
            }
            if (edge.missingClassification) {
                if (curve) {
                    addDashedCubicTo(invertedPath, A, c1, c2, B, sizes.missingDash,
                                     sizes.missingGap);
                } else {
                    dashedLine(invertedPath, sizes.missingGap, sizes.missingDash, A.x(), A.y(),
                               B.x(), B.y());
                }
            }
        }
    }

    strokePath(canvas, linePath, strokePaint);
    strokePath(canvas, invertedPath,
               copyWith(strokePaint, inverted(strokePaint.color), sizes.invertedWidth));
    if (config.showDirectionArrows) {
        strokePath(canvas, arrowPath, sizes.arrowPaint);
    }
    if (config.pendingVertexPaintConfig) {
        strokePath(canvas, pendingPreviewPath(*config.pendingVertexPaintConfig, vertices),
                   strokePaint);
    }
    if (fillPaint) {
        for (const auto &cycle : cycles) {
            std::vector<QPointF> points;
            std::vector<std::optional<BezierControlPoints>> curves;
            for (std::size_t i = 0; i < cycle.size(); ++i) {
                const int from = cycle[i];
                const int to = cycle[(i + 1) % cycle.size()];
                if (!valid(from) || !valid(to)) {
                    points.clear();
                    break;
                }
                points.push_back(vertices[from].position);
                std::optional<BezierControlPoints> curve;
                for (const PaintEdge &e : edges) {
                    if (e.from == from && e.to == to) {
                        curve = e.curve;
                    }
                }
                curves.push_back(curve);
            }
            if (!points.empty()) {
                drawSingleLinePolygonFromParams(canvas, true, fillPaint, strokePaint, points,
                                                curves);
            }
        }
    }
    drawPolylineVertices(canvas, config.editorMode, strokePaint, markers);
}

PaintGraph paintGraphOf(const Polyline2d &polyline)
{
    PaintGraph graph;
    const auto &vertices = polyline.vertices();
    const auto &depths = polyline.zValues();
    std::unordered_map<QUuid, int, UuidHash> indexByUid;
    graph.vertices.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        std::optional<double> depth;
        if (depths && i < depths->size()) {
            depth = (*depths)[i];
        }
        graph.vertices.push_back({toQ(vertices[i].position), depth});
        indexByUid.emplace(vertices[i].uid, static_cast<int>(i));
    }
    const auto indexOf = [&indexByUid](const QUuid &uid) {
        const auto found = indexByUid.find(uid);
        return found == indexByUid.end() ? -1 : found->second;
    };
    const auto &pipeline = polyline.classificationPipeline();
    for (const Polyline2dEdge &side : polyline.sidesList()) {
        PaintEdge edge;
        edge.from = indexOf(side.from.uid);
        edge.to = indexOf(side.to.uid);
        edge.curve = controlPointsOf(side.curve);
        edge.occluded = std::any_of(
            side.classifications.begin(), side.classifications.end(),
            [](const auto &result) { return result.label == QLatin1String("occluded"); });
        if (pipeline && !pipeline->empty()) {
            edge.missingClassification =
                std::any_of(pipeline->begin(), pipeline->end(), [&side](const auto &kind) {
                    return std::none_of(side.classifications.begin(), side.classifications.end(),
                                        [&kind](const auto &result) {
                                            return result.classificationBy.isSame(kind);
                                        });
                });
        }
        graph.edges.push_back(edge);
    }
    for (const Polyline2dPolygon &polygon : polyline.polygons()) {
        std::vector<int> cycle;
        // A ring repeats its start at the end; the cycle lists each vertex once.
        const std::size_t count = polygon.vertices.size() > 1 && polygon.vertices.front().uid ==
                                                                     polygon.vertices.back().uid
                                      ? polygon.vertices.size() - 1
                                      : polygon.vertices.size();
        for (std::size_t i = 0; i < count; ++i) {
            cycle.push_back(indexOf(polygon.vertices[i].uid));
        }
        if (!cycle.empty()) {
            graph.cycles.push_back(std::move(cycle));
        }
    }
    return graph;
}

void drawComplexPolyline(QPainter &canvas, const std::optional<Paint> &fillPaint,
                         const PolygonPaintConfig &config, const Polyline2d &polyline,
                         const Paint &strokePaint)
{
    const PaintGraph graph = paintGraphOf(polyline);
    drawComplexPolyline(canvas, fillPaint, config, graph.vertices, graph.edges, graph.cycles,
                        strokePaint);
}

void drawPolygonFromData(QPainter &canvas, const std::optional<Paint> &fillPaint,
                         const Polyline2d &polyline, const PolygonPaintConfig &config,
                         const Paint &strokePaint)
{
    if (polyline.type() == Polyline2dType::complex) {
        drawComplexPolyline(canvas, fillPaint, config, polyline, strokePaint);
        return;
    }
    const auto line = polyline.getVerticesIfSingleLineWithNoBranches();
    if (!line) {
        telemetry::debugPrintException(
            QStringLiteral("Simple polylines must return vertices list"));
        return;
    }
    std::vector<QPointF> points;
    points.reserve(line->size());
    for (const Point2d &p : *line) {
        points.push_back(toQ(p));
    }
    std::vector<std::optional<BezierControlPoints>> curves;
    if (const auto edgeCurves = polyline.getEdgesCurvesIfSingleLineWithNoBranches()) {
        curves.reserve(edgeCurves->size());
        for (const auto &curve : *edgeCurves) {
            curves.push_back(controlPointsOf(curve));
        }
    }
    drawSingleLinePolygonFromParams(canvas, polyline.type() == Polyline2dType::singleLineClosed,
                                    fillPaint, strokePaint, points, curves);
    drawPolylineVertices(canvas, config.editorMode, strokePaint, points);
}

} // namespace kestrum::common::annotation_painter
