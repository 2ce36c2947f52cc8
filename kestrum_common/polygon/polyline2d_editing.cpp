// Editing operations of Polyline2d. Each works on copies of the vertex list and adjacency
// list and returns a new graph; the receiver and its caches are never touched.

#include "kestrum_common/polygon/polyline2d.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polygon/polyline2d_data.h"
#include "kestrum_common/utils/polyline_bezier.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kestrum::common {

namespace {

using AdjacentEdges = std::vector<Polyline2dAdjacentEdge>;

bool hasEdgeTo(const AdjacentEdges &edges, const QUuid &uid)
{
    return std::any_of(edges.begin(), edges.end(),
                       [&](const auto &adjacent) { return adjacent.connectedVertex.uid == uid; });
}

// Adds from -> to unless the from vertex already has an edge to it (by uid).
void connectVerticesIn(Polyline2dAdjacencyList &map,
                       const std::optional<Polyline2dClassifications> &classifications,
                       const Polyline2dVertex &from, const Polyline2dVertex &to,
                       std::optional<Polyline2dEdgeCurve> curve = std::nullopt)
{
    const auto *existing = map.find(from);
    if (existing && hasEdgeTo(*existing, to.uid))
        return;
    AdjacentEdges edges = existing ? *existing : AdjacentEdges{};
    edges.push_back({to, classifications.value_or(Polyline2dClassifications{}), curve});
    map.put(from, std::move(edges));
}

// Removes every edge from -> to (by uid); the from vertex must have an entry.
void removeConnectionIn(Polyline2dAdjacencyList &map, const Polyline2dVertex &from,
                        const Polyline2dVertex &to)
{
    auto &edges = map.at(from);
    std::erase_if(edges,
                  [&](const auto &adjacent) { return adjacent.connectedVertex.uid == to.uid; });
}

const Polyline2dVertex &vertexAtIndex(const std::vector<Polyline2dVertex> &vertices, int index)
{
    if (index < 0 || index >= static_cast<int>(vertices.size()))
        throw RangeError("Connection vertex index out of range");
    return vertices[index];
}

int indexAtExactPosition(const std::vector<Polyline2dVertex> &vertices, const Point2d &position)
{
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i].position == position)
            return static_cast<int>(i);
    }
    throw RangeError("No vertex found at the given position");
}

std::optional<Polyline2dEdgeCurve> shiftedCurve(const std::optional<Polyline2dEdgeCurve> &curve,
                                                const Point2d &offset)
{
    if (!curve)
        return std::nullopt;
    return Polyline2dEdgeCurve{curve->cp1 + offset, curve->cp2 + offset};
}

} // namespace

Polyline2d
Polyline2d::copyWith(std::optional<Polyline2dAdjacencyList> adjacencyList,
                     std::optional<core::Nullable<std::vector<Polyline2dEdgeClassificationBy>>>
                         classificationPipeline,
                     std::optional<QUuid> trackingUid,
                     std::optional<std::vector<Polyline2dVertex>> vertices) const
{
    Polyline2dAttributes attributes;
    attributes.object = m_data->attributes.object;
    attributes.sequenceUid = m_data->attributes.sequenceUid;
    attributes.trackingUid = trackingUid ? trackingUid : m_data->attributes.trackingUid;
    attributes.classificationPipeline = classificationPipeline
                                            ? classificationPipeline->value
                                            : m_data->attributes.classificationPipeline;
    return withAdjacencyList(adjacencyList ? std::move(*adjacencyList) : m_data->adjacency,
                             m_data->type, vertices ? std::move(*vertices) : m_data->vertices,
                             std::move(attributes));
}

namespace {

// Connects `vertex` from the first and to the second connection vertex, splitting the side
// between them when there is one (see addNewVertex).
Polyline2d connectBetween(const Polyline2d &receiver, std::vector<Polyline2dVertex> vertices,
                          Polyline2dAdjacencyList map, const Polyline2dVertex &vertex,
                          std::optional<int> firstIndex, std::optional<int> secondIndex,
                          bool splitCurves)
{
    std::optional<Polyline2dVertex> first;
    std::optional<Polyline2dVertex> second;
    if (firstIndex)
        first = vertexAtIndex(vertices, *firstIndex);
    if (secondIndex)
        second = vertexAtIndex(vertices, *secondIndex);

    const bool splitting = isSplittingPolylineSide(firstIndex, receiver, secondIndex);
    std::optional<Polyline2dClassifications> carried;
    std::optional<Polyline2dEdgeCurve> firstHalf;
    std::optional<Polyline2dEdgeCurve> secondHalf;
    if (splitting) {
        for (const auto &adjacent : receiver.adjacencyList().at(*first)) {
            if (adjacent.connectedVertex.uid == second->uid) {
                carried = adjacent.classifications;
                break;
            }
        }
        const auto curve = splitCurves ? receiver.edgeCurveBetween(*first, *second) : std::nullopt;
        if (curve) {
            const Point2d &from = first->position;
            const Point2d &to = second->position;
            const double t = std::clamp(
                polyline_bezier::closestT(from, curve->cp1, curve->cp2, to, vertex.position), 0.05,
                0.95);
            const BezierSplit halves = polyline_bezier::split(from, curve->cp1, curve->cp2, to, t);
            const Point2d shift = vertex.position - halves.point;
            firstHalf = Polyline2dEdgeCurve{halves.first.cp1, halves.first.cp2 + shift};
            secondHalf = Polyline2dEdgeCurve{halves.second.cp1 + shift, halves.second.cp2};
        }
        removeConnectionIn(map, *first, *second);
        removeConnectionIn(map, *second, *first);
    }
    if (first)
        connectVerticesIn(map, carried, *first, vertex, firstHalf);
    if (second)
        connectVerticesIn(map, carried, vertex, *second, secondHalf);
    return receiver.copyWith(std::move(map), std::nullopt, std::nullopt, std::move(vertices));
}

} // namespace

Polyline2dWithIndex Polyline2d::addNewVertex(std::optional<int> firstConnectionIndex,
                                             Point2d position, bool splitCurves,
                                             std::optional<int> secondConnectionIndex) const
{
    std::vector<Polyline2dVertex> vertices = m_data->vertices;
    const int newIndex = static_cast<int>(vertices.size());
    const Polyline2dVertex vertex(position);
    vertices.push_back(vertex);
    Polyline2dAdjacencyList map = m_data->adjacency;
    map.put(vertex, {});
    Polyline2d result = connectBetween(*this, std::move(vertices), std::move(map), vertex,
                                       firstConnectionIndex, secondConnectionIndex, splitCurves);
    return {std::move(result), newIndex};
}

Polyline2d Polyline2d::connectVertices(std::optional<int> firstConnectionIndex, bool splitCurves,
                                       std::optional<int> secondConnectionIndex,
                                       int vertexToConnectIndex) const
{
    const Polyline2dVertex vertex = vertexAtIndex(m_data->vertices, vertexToConnectIndex);
    return connectBetween(*this, m_data->vertices, m_data->adjacency, vertex, firstConnectionIndex,
                          secondConnectionIndex, splitCurves);
}

Polyline2d Polyline2d::deleteVertex(Point2d position) const
{
    std::vector<Polyline2dVertex> vertices = m_data->vertices;
    const int index = indexAtExactPosition(vertices, position);
    const Polyline2dVertex removed = vertices[index];
    vertices.erase(vertices.begin() + index);

    Polyline2dAdjacencyList map = m_data->adjacency;
    const AdjacentEdges outgoing = map.remove(removed);
    struct Incoming
    {
        Polyline2dVertex from;
        Polyline2dAdjacentEdge edge;
    };
    std::vector<Incoming> incoming;
    for (std::size_t i = 0; i < map.size(); ++i) {
        auto &edges = map.edgesAt(i);
        const auto found = std::find_if(edges.begin(), edges.end(), [&](const auto &adjacent) {
            return adjacent.connectedVertex.uid == removed.uid;
        });
        if (found == edges.end())
            continue;
        incoming.push_back({map.entries()[i].vertex, *found});
        edges.erase(found);
    }
    if (outgoing.size() + incoming.size() == 2) {
        const bool startFromIncoming = !incoming.empty();
        const Polyline2dVertex &start =
            startFromIncoming ? incoming.front().from : outgoing.front().connectedVertex;
        const Polyline2dClassifications &startClassifications =
            startFromIncoming ? incoming.front().edge.classifications
                              : outgoing.front().classifications;
        const bool endFromOutgoing = !outgoing.empty();
        const Polyline2dVertex &end =
            endFromOutgoing ? outgoing.back().connectedVertex : incoming.back().from;
        const Polyline2dClassifications &endClassifications =
            endFromOutgoing ? outgoing.back().classifications
                            : incoming.back().edge.classifications;
        connectVerticesIn(map,
                          startClassifications == endClassifications ? startClassifications
                                                                     : Polyline2dClassifications{},
                          start, end);
    }
    return copyWith(std::move(map), std::nullopt, std::nullopt, std::move(vertices));
}

Polyline2d Polyline2d::deleteBranch(const Polyline2dVertex &branchStart,
                                    const Polyline2dVertex &stayingVertex) const
{
    std::vector<Polyline2dVertex> vertices = m_data->vertices;
    Polyline2dAdjacencyList map = m_data->adjacency;

    // Removes one vertex with its edges and returns the vertices it was linked to.
    const auto removeOne = [&](const Polyline2dVertex &vertex) {
        std::vector<Polyline2dVertex> noted;
        const auto inList = std::find(vertices.begin(), vertices.end(), vertex);
        if (inList != vertices.end())
            vertices.erase(inList);
        if (map.find(vertex)) {
            for (const auto &adjacent : map.remove(vertex))
                noted.push_back(adjacent.connectedVertex);
        }
        for (std::size_t i = 0; i < map.size(); ++i) {
            auto &edges = map.edgesAt(i);
            const auto found = std::find_if(edges.begin(), edges.end(), [&](const auto &adjacent) {
                return adjacent.connectedVertex.uid == vertex.uid;
            });
            if (found == edges.end())
                continue;
            edges.erase(found);
            noted.push_back(map.entries()[i].vertex);
        }
        return noted;
    };

    // Depth first, as a recursion over the noted vertices would go, on an explicit stack.
    struct Frame
    {
        std::vector<Polyline2dVertex> noted;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({removeOne(branchStart), 0});
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next >= frame.noted.size()) {
            stack.pop_back();
            continue;
        }
        const Polyline2dVertex next = frame.noted[frame.next++];
        if (next.uid == stayingVertex.uid)
            continue;
        stack.push_back({removeOne(next), 0});
    }
    return copyWith(std::move(map), std::nullopt, std::nullopt, std::move(vertices));
}

Polyline2d Polyline2d::translate(Point2d offset) const
{
    if (offset == Point2d{0.0, 0.0})
        return *this;
    std::vector<Polyline2dVertex> vertices;
    vertices.reserve(m_data->vertices.size());
    std::unordered_map<QUuid, std::size_t, UuidHash> moved;
    for (const auto &vertex : m_data->vertices) {
        moved.try_emplace(vertex.uid, vertices.size());
        vertices.push_back(vertex.copyWith(vertex.position + offset));
    }
    const auto movedVertex = [&](const Polyline2dVertex &vertex) {
        const auto found = moved.find(vertex.uid);
        return found != moved.end() ? vertices[found->second]
                                    : vertex.copyWith(vertex.position + offset);
    };
    Polyline2dAdjacencyList map;
    for (const auto &entry : m_data->adjacency.entries()) {
        AdjacentEdges edges;
        edges.reserve(entry.edges.size());
        for (const auto &adjacent : entry.edges)
            edges.push_back({movedVertex(adjacent.connectedVertex), adjacent.classifications,
                             shiftedCurve(adjacent.curve, offset)});
        map.put(movedVertex(entry.vertex), std::move(edges));
    }
    return copyWith(std::move(map), std::nullopt, std::nullopt, std::move(vertices));
}

Polyline2dWithVertex Polyline2d::replaceVertexPosition(Point2d newPosition,
                                                       Point2d currentPosition) const
{
    std::vector<Polyline2dVertex> vertices = m_data->vertices;
    const int index = indexAtExactPosition(vertices, currentPosition);
    const Point2d delta = newPosition - currentPosition;
    const Polyline2dVertex moved = vertices[index].copyWith(newPosition);
    vertices[index] = moved;

    Polyline2dAdjacencyList map;
    for (const auto &entry : m_data->adjacency.entries()) {
        AdjacentEdges edges = entry.edges;
        if (entry.vertex.uid == moved.uid) {
            for (auto &adjacent : edges) {
                if (adjacent.curve)
                    adjacent.curve->cp1 = adjacent.curve->cp1 + delta;
            }
            map.put(moved, std::move(edges));
            continue;
        }
        for (auto &adjacent : edges) {
            if (adjacent.connectedVertex.uid != moved.uid)
                continue;
            adjacent.connectedVertex = moved;
            if (adjacent.curve)
                adjacent.curve->cp2 = adjacent.curve->cp2 + delta;
        }
        map.put(entry.vertex, std::move(edges));
    }
    return {copyWith(std::move(map), std::nullopt, std::nullopt, std::move(vertices)), moved};
}

namespace {

Polyline2dAdjacentEdge *findEdgeIn(Polyline2dAdjacencyList &map, const Polyline2dVertex &from,
                                   const Polyline2dVertex &to)
{
    auto *edges = map.find(from);
    if (!edges)
        return nullptr;
    for (auto &adjacent : *edges) {
        if (adjacent.connectedVertex.uid == to.uid)
            return &adjacent;
    }
    return nullptr;
}

} // namespace

Polyline2d Polyline2d::setEdgesCurves(
    const std::vector<std::pair<Polyline2dEdge, std::optional<Polyline2dEdgeCurve>>> &curves) const
{
    Polyline2dAdjacencyList map = m_data->adjacency;
    for (const auto &[edge, curve] : curves) {
        if (auto *forward = findEdgeIn(map, edge.from, edge.to)) {
            forward->curve = curve;
        } else if (auto *backward = findEdgeIn(map, edge.to, edge.from)) {
            backward->curve = curve ? std::optional(curve->reversed()) : std::nullopt;
        }
    }
    return copyWith(std::move(map));
}

Polyline2d Polyline2d::toggleEdgesCurve(const std::vector<Polyline2dEdge> &edges) const
{
    Polyline2dAdjacencyList map = m_data->adjacency;
    for (const auto &edge : edges) {
        const Point2d a = edge.from.position;
        const Point2d b = edge.to.position;
        const Point2d nearA = a + (b - a) / 3.0;
        const Point2d nearB = a + (b - a) * (2.0 / 3.0);
        if (auto *forward = findEdgeIn(map, edge.from, edge.to)) {
            forward->curve =
                forward->curve ? std::nullopt : std::optional(Polyline2dEdgeCurve{nearA, nearB});
        } else if (auto *backward = findEdgeIn(map, edge.to, edge.from)) {
            backward->curve =
                backward->curve ? std::nullopt : std::optional(Polyline2dEdgeCurve{nearB, nearA});
        }
    }
    return copyWith(std::move(map));
}

Polyline2d Polyline2d::toggleEdgesDirection(const std::vector<Polyline2dEdge> &edges) const
{
    Polyline2dAdjacencyList map = m_data->adjacency;
    for (const auto &edge : edges) {
        removeConnectionIn(map, edge.from, edge.to);
        auto &reverse = map.at(edge.to);
        if (!hasEdgeTo(reverse, edge.from.uid))
            reverse.push_back({edge.from, edge.classifications,
                               edge.curve ? std::optional(edge.curve->reversed()) : std::nullopt});
    }
    return copyWith(std::move(map));
}

Polyline2d Polyline2d::mergeDuplicatingPoints() const
{
    std::vector<Polyline2dVertex> vertices = m_data->vertices;
    std::optional<Polyline2dAdjacencyList> map;
    for (std::size_t j = 0; j < vertices.size(); ++j) {
        for (std::size_t k = vertices.size() - 1; k > j; --k) {
            if (k >= vertices.size() || !samePlace(vertices[j].position, vertices[k].position))
                continue;
            const Polyline2dVertex keeper = vertices[j];
            const Polyline2dVertex merged = vertices[k];
            if (!map)
                map = m_data->adjacency;
            AdjacentEdges keeperEdges = map->at(keeper);
            std::erase_if(keeperEdges, [&](const auto &adjacent) {
                return adjacent.connectedVertex.uid == merged.uid;
            });
            for (const auto &adjacent : map->remove(merged)) {
                if (adjacent.connectedVertex.uid == keeper.uid ||
                    hasEdgeTo(keeperEdges, adjacent.connectedVertex.uid))
                    continue;
                keeperEdges.push_back(adjacent);
            }
            for (std::size_t i = 0; i < map->size(); ++i) {
                if (map->entries()[i].vertex == keeper)
                    continue;
                for (auto &adjacent : map->edgesAt(i)) {
                    if (adjacent.connectedVertex.uid == merged.uid)
                        adjacent.connectedVertex = keeper;
                }
            }
            map->put(keeper, std::move(keeperEdges));
            std::erase_if(vertices, [&](const auto &vertex) { return vertex.uid == merged.uid; });
        }
    }
    if (!map)
        return *this;
    return copyWith(std::move(*map), std::nullopt, std::nullopt, std::move(vertices));
}

Polyline2d Polyline2d::cloneWithNewVertexUids() const
{
    std::vector<Polyline2dVertex> vertices;
    vertices.reserve(m_data->vertices.size());
    std::unordered_map<QUuid, std::size_t, UuidHash> copyOf;
    for (const auto &vertex : m_data->vertices) {
        copyOf.try_emplace(vertex.uid, vertices.size());
        vertices.emplace_back(vertex.position);
    }
    const auto copied = [&](const Polyline2dVertex &vertex) {
        const auto found = copyOf.find(vertex.uid);
        if (found == copyOf.end())
            throw RangeError("The vertex has no entry in the vertex list");
        return vertices[found->second];
    };
    Polyline2dAdjacencyList map;
    for (const auto &entry : m_data->adjacency.entries()) {
        AdjacentEdges edges;
        edges.reserve(entry.edges.size());
        for (const auto &adjacent : entry.edges)
            edges.push_back(
                {copied(adjacent.connectedVertex), adjacent.classifications, adjacent.curve});
        map.put(copied(entry.vertex), std::move(edges));
    }
    Polyline2dAttributes attributes;
    attributes.axes = m_data->attributes.axes;
    attributes.zValues = m_data->attributes.zValues;
    attributes.object = m_data->attributes.object;
    attributes.classificationPipeline = m_data->attributes.classificationPipeline;
    return withAdjacencyList(std::move(map), m_data->type, std::move(vertices),
                             std::move(attributes));
}

Polyline2d Polyline2d::applyClassification(const Polyline2dEdgeClassificationBy &kind,
                                           const std::vector<Polyline2dEdge> &edges,
                                           const QString &label) const
{
    Polyline2dAdjacencyList map = m_data->adjacency;
    const Polyline2dEdgeClassificationResult result{kind, label};
    for (const auto &edge : edges) {
        auto &list = map.at(edge.from);
        const auto found = std::find_if(list.begin(), list.end(), [&](const auto &adjacent) {
            return adjacent.connectedVertex.uid == edge.to.uid;
        });
        if (found == list.end())
            throw RangeError("The polyline has no such edge in this direction");
        auto &classifications = found->classifications;
        const auto sameKind =
            std::find_if(classifications.begin(), classifications.end(), [&](const auto &existing) {
                return existing.classificationBy.isSame(kind);
            });
        if (sameKind != classifications.end())
            *sameKind = result;
        else
            classifications.push_back(result);
    }
    return copyWith(std::move(map));
}

} // namespace kestrum::common
