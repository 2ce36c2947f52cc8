#pragma once

#include "kestrum_common/annotations/annotation_data.h"
#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/polygon/polyline2d_adjacency_list.h"
#include "kestrum_common/polygon/polyline2d_edge.h"
#include "kestrum_common/polygon/polyline2d_type.h"

#include "kestrum_core/async/async_resource.h"

#include <nlohmann/json_fwd.hpp>

#include <QPainterPath>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kestrum::common {

struct Polyline2dData;
class Polyline2d;

// The optional fields of a polygon graph, given by name at construction.
struct Polyline2dAttributes
{
    // Coordinates per point of the stored form it was read from (2 or 3).
    std::optional<int> axes;
    // A third coordinate per vertex, aligned by index with the vertices.
    std::optional<std::vector<double>> zValues;
    std::optional<AnnotationObject> object;
    std::optional<QUuid> sequenceUid;
    std::optional<QUuid> trackingUid;
    // The edge classification kinds offered for this figure.
    std::optional<std::vector<Polyline2dEdgeClassificationBy>> classificationPipeline;
};

// Edge-end counts of a graph, read by the painter and the counting queries.
struct Polyline2dConnectionMetrics
{
    // Edge ends at each vertex, in vertex order (a loop counts twice).
    std::vector<int> neighboursCount;
    // Number of directed edges.
    int totalConnectionsCount = 0;
    std::vector<Polyline2dVertex> verticesWithNoConnections;
    // Absent without z values; otherwise the z values of the vertices without connections.
    std::optional<std::vector<double>> verticesWithNoConnectionsZ;
};

// Arguments of one visited side (see Polyline2d::forEachSide).
struct Polyline2dSideVisit
{
    Point2d start;
    int startIndex = -1;
    Point2d end;
    int endIndex = -1;
    const Polyline2dClassifications &classifications;
    std::optional<double> startZ;
    std::optional<double> endZ;
};

struct Polyline2dWithIndex;
struct Polyline2dWithVertex;

// The data of a 2D polygon or polyline annotation: a graph of vertices and directed edges
// (optionally curved and classified), a single closed ring, or a single open line.
//
// An immutable value: every editing operation returns a new graph and leaves this one as it
// was. Copies of a Polyline2d share one record (and its caches); derived values are computed
// on first use and kept. Not for use from two threads at once (the caches fill in place).
class Polyline2d final : public AnnotationDataWithRect
{
public:
    // Keeps `vertices` as given and builds the adjacency list from the edges; a repeated
    // A -> B merges into one edge. RangeError when an edge starts outside `vertices`.
    Polyline2d(const std::vector<Polyline2dEdge> &edges, Polyline2dType type,
               std::vector<Polyline2dVertex> vertices, Polyline2dAttributes attributes = {});
    [[nodiscard]] static Polyline2d withAdjacencyList(Polyline2dAdjacencyList adjacencyList,
                                                      Polyline2dType type,
                                                      std::vector<Polyline2dVertex> vertices,
                                                      Polyline2dAttributes attributes = {});
    // A single line through the positions (fresh uids); closed adds the last -> first edge
    // when there are more than 2 positions.
    [[nodiscard]] static Polyline2d
    fromVerticesPositionsList(bool closed, const std::vector<Point2d> &positions,
                              std::optional<QUuid> trackingUid = std::nullopt);

    [[nodiscard]] const std::vector<Polyline2dVertex> &vertices() const;
    [[nodiscard]] Polyline2dType type() const;
    [[nodiscard]] const std::optional<int> &axes() const;
    [[nodiscard]] const std::optional<std::vector<double>> &zValues() const;
    [[nodiscard]] const std::optional<AnnotationObject> &object() const;
    [[nodiscard]] const std::optional<QUuid> &sequenceUid() const;
    [[nodiscard]] const std::optional<QUuid> &trackingUid() const;
    [[nodiscard]] const std::optional<std::vector<Polyline2dEdgeClassificationBy>> &
    classificationPipeline() const;
    [[nodiscard]] const Polyline2dAdjacencyList &adjacencyList() const;

    // --- Geometry and counts ---
    // One edge per adjacent edge, vertex by vertex in vertex order.
    [[nodiscard]] const std::vector<Polyline2dEdge> &sidesList() const;
    // Bounding rectangle of the vertices and of the curve bulges (not of control points).
    [[nodiscard]] DoubleRect rect() const override;
    [[nodiscard]] bool hasEnoughVertices() const;
    [[nodiscard]] bool hasEdgeClassifications() const;
    [[nodiscard]] const Polyline2dConnectionMetrics &metrics() const;
    // RangeError when no vertex has the uid.
    [[nodiscard]] int getVertexTotalConnectionsCount(const Polyline2dVertex &vertex) const;
    // Positions of vertices that have a later vertex within 0.0001 on both axes.
    [[nodiscard]] const std::vector<Point2d> &duplicatedPoints() const;
    // Calls the visitor once per side in sides order. StateError "Start is not in the
    // vertices anymore" / "End is not in the vertices anymore" for a dangling side.
    void forEachSide(const std::function<void(const Polyline2dSideVisit &)> &visitor) const;
    [[nodiscard]] bool everyVertex(const std::function<bool(const Point2d &)> &test) const;
    // RangeError outside the vertex list.
    [[nodiscard]] Point2d vertexAt(int index) const;
    // Index of the first vertex exactly at the position, -1 when none.
    [[nodiscard]] int vertexIndexOf(const Point2d &position) const;
    [[nodiscard]] std::vector<Point2d> getAllVertices() const;
    // Bands around every side grown by the distance, for hit tests (cached per distance).
    [[nodiscard]] const std::vector<QPainterPath> &getInflatedContour(double distance) const;
    // Where the label is drawn: anchored at the first lowest vertex (largest y), height 20.
    // StateError for a graph without vertices.
    [[nodiscard]] DoubleRect labelRect() const;
    // The stored form: legacy single-line form for single lines, graph form for complex.
    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // --- Topology ---
    // The rings, each from its start vertex with the start repeated at the end (cached).
    [[nodiscard]] const std::vector<Polyline2dPolygon> &polygons() const;
    // Vertices linked to the vertex in either direction, each once.
    [[nodiscard]] std::vector<Polyline2dVertex> getNeighbors(const Polyline2dVertex &vertex) const;
    // Positions in walking order when the whole graph is one simple line, else none.
    [[nodiscard]] std::optional<std::vector<Point2d>> getVerticesIfSingleLineWithNoBranches() const;
    [[nodiscard]] std::optional<std::vector<std::optional<Polyline2dEdgeCurve>>>
    getEdgesCurvesIfSingleLineWithNoBranches() const;
    // StateError "Not a single line" when the graph is not one line.
    [[nodiscard]] int getFirstVertexIndexOfSinglePolyline() const;
    [[nodiscard]] int getLastVertexIndexOfSinglePolyline() const;
    // StateError "No polygons are drawn" / "A few polygons are drawn" unless the graph has
    // exactly one ring (or is two vertices joined by one edge).
    [[nodiscard]] int getFirstVertexIndexOfClosedPolygon() const;
    [[nodiscard]] int getLastVertexIndexOfClosedPolygon() const;
    [[nodiscard]] bool isFirstVertexOfClosedPolygon(int index) const;
    [[nodiscard]] bool isLastVertexOfClosedPolygon(int index) const;
    // The curve of a -> b, or of b -> a reversed, or none.
    [[nodiscard]] std::optional<Polyline2dEdgeCurve>
    edgeCurveBetween(const Polyline2dVertex &a, const Polyline2dVertex &b) const;

    // --- Editing: each returns a new graph; this one stays as it was ---
    // Takes the given parts, keeps type, sequence uid and object; drops axes and z values.
    [[nodiscard]] Polyline2d
    copyWith(std::optional<Polyline2dAdjacencyList> adjacencyList = std::nullopt,
             std::optional<core::Nullable<std::vector<Polyline2dEdgeClassificationBy>>>
                 classificationPipeline = std::nullopt,
             std::optional<QUuid> trackingUid = std::nullopt,
             std::optional<std::vector<Polyline2dVertex>> vertices = std::nullopt) const;
    [[nodiscard]] Polyline2dWithIndex addNewVertex(std::optional<int> firstConnectionIndex,
                                                   Point2d position, bool splitCurves,
                                                   std::optional<int> secondConnectionIndex) const;
    [[nodiscard]] Polyline2d connectVertices(std::optional<int> firstConnectionIndex,
                                             bool splitCurves,
                                             std::optional<int> secondConnectionIndex,
                                             int vertexToConnectIndex) const;
    // RangeError when no vertex lies exactly at the position.
    [[nodiscard]] Polyline2d deleteVertex(Point2d position) const;
    [[nodiscard]] Polyline2d deleteBranch(const Polyline2dVertex &branchStart,
                                          const Polyline2dVertex &stayingVertex) const;
    // A zero offset returns this graph itself.
    [[nodiscard]] Polyline2d translate(Point2d offset) const;
    [[nodiscard]] Polyline2dWithVertex replaceVertexPosition(Point2d newPosition,
                                                             Point2d currentPosition) const;
    [[nodiscard]] Polyline2d setEdgesCurves(
        const std::vector<std::pair<Polyline2dEdge, std::optional<Polyline2dEdgeCurve>>> &curves)
        const;
    [[nodiscard]] Polyline2d toggleEdgesCurve(const std::vector<Polyline2dEdge> &edges) const;
    [[nodiscard]] Polyline2d toggleEdgesDirection(const std::vector<Polyline2dEdge> &edges) const;
    // Nothing merged returns this graph itself.
    [[nodiscard]] Polyline2d mergeDuplicatingPoints() const;
    [[nodiscard]] Polyline2d cloneWithNewVertexUids() const;
    [[nodiscard]] Polyline2d applyClassification(const Polyline2dEdgeClassificationBy &kind,
                                                 const std::vector<Polyline2dEdge> &edges,
                                                 const QString &label) const;

    // Type, object, sequence and tracking uids, vertices and edges; not axes, z values,
    // the classification pipeline or caches.
    bool operator==(const Polyline2d &other) const;
    [[nodiscard]] std::size_t hash() const;
    // Whether both share one record (an operation that changed nothing returns the receiver).
    [[nodiscard]] bool isSameInstance(const Polyline2d &other) const
    {
        return m_data == other.m_data;
    }

private:
    explicit Polyline2d(std::shared_ptr<const Polyline2dData> data);

    std::shared_ptr<const Polyline2dData> m_data;
};

struct Polyline2dWithIndex
{
    Polyline2d polyline;
    int index = -1;
};

struct Polyline2dWithVertex
{
    Polyline2d polyline;
    Polyline2dVertex vertex;
};

// Whether a new vertex between the two indices goes into an existing side: both indices
// given, and not a closed single line with fewer than 3 vertices.
[[nodiscard]] bool isSplittingPolylineSide(std::optional<int> firstIndex,
                                           const Polyline2d &polyline,
                                           std::optional<int> secondIndex);

} // namespace kestrum::common
