#include "kestrum_common/polygon/polyline2d.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polygon/polyline2d_data.h"
#include "kestrum_common/utils/polygon_contour_inflater.h"
#include "kestrum_common/utils/polyline_bezier.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace kestrum::common {

namespace {

// Keeps the first result of each kind name (exact comparison), existing results first.
Polyline2dClassifications mergeClassifications(const Polyline2dClassifications &existing,
                                               const Polyline2dClassifications &added)
{
    Polyline2dClassifications merged;
    merged.reserve(existing.size() + added.size());
    for (const auto *list : {&existing, &added}) {
        for (const auto &result : *list) {
            const bool known = std::any_of(merged.begin(), merged.end(), [&](const auto &kept) {
                return kept.classificationBy.name == result.classificationBy.name;
            });
            if (!known)
                merged.push_back(result);
        }
    }
    return merged;
}

Polyline2dAdjacencyList buildAdjacencyList(const std::vector<Polyline2dVertex> &vertices,
                                           const std::vector<Polyline2dEdge> &edges)
{
    Polyline2dAdjacencyList map;
    for (const auto &vertex : vertices)
        map.put(vertex, {});
    for (const auto &edge : edges) {
        auto *list = map.find(edge.from);
        if (!list)
            throw RangeError("An edge starts at a vertex that is not in the vertices");
        auto existing = std::find_if(list->begin(), list->end(), [&](const auto &adjacent) {
            return adjacent.connectedVertex.uid == edge.to.uid;
        });
        if (existing == list->end()) {
            list->push_back({edge.to, edge.classifications, edge.curve});
            continue;
        }
        *existing = Polyline2dAdjacentEdge{
            existing->connectedVertex,
            mergeClassifications(existing->classifications, edge.classifications),
            existing->curve ? existing->curve : edge.curve};
    }
    return map;
}

std::unordered_map<QUuid, int, UuidHash> indexByUid(const std::vector<Polyline2dVertex> &vertices)
{
    std::unordered_map<QUuid, int, UuidHash> index;
    index.reserve(vertices.size());
    for (int i = 0; i < static_cast<int>(vertices.size()); ++i)
        index.try_emplace(vertices[i].uid, i);
    return index;
}

void hashCombine(std::size_t &seed, std::size_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace

Polyline2d::Polyline2d(std::shared_ptr<const Polyline2dData> data) : m_data(std::move(data)) {}

Polyline2d::Polyline2d(const std::vector<Polyline2dEdge> &edges, Polyline2dType type,
                       std::vector<Polyline2dVertex> vertices, Polyline2dAttributes attributes)
{
    auto data = std::make_shared<Polyline2dData>();
    data->adjacency = buildAdjacencyList(vertices, edges);
    data->vertices = std::move(vertices);
    data->type = type;
    data->attributes = std::move(attributes);
    m_data = std::move(data);
}

Polyline2d Polyline2d::withAdjacencyList(Polyline2dAdjacencyList adjacencyList, Polyline2dType type,
                                         std::vector<Polyline2dVertex> vertices,
                                         Polyline2dAttributes attributes)
{
    auto data = std::make_shared<Polyline2dData>();
    data->adjacency = std::move(adjacencyList);
    data->vertices = std::move(vertices);
    data->type = type;
    data->attributes = std::move(attributes);
    return Polyline2d(std::move(data));
}

Polyline2d Polyline2d::fromVerticesPositionsList(bool closed, const std::vector<Point2d> &positions,
                                                 std::optional<QUuid> trackingUid)
{
    std::vector<Polyline2dVertex> vertices;
    vertices.reserve(positions.size());
    for (const Point2d &position : positions)
        vertices.emplace_back(position);
    std::vector<Polyline2dEdge> edges;
    edges.reserve(vertices.size());
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        edges.push_back({vertices[i], vertices[i + 1], {}, std::nullopt});
    if (closed && vertices.size() > 2)
        edges.push_back({vertices.back(), vertices.front(), {}, std::nullopt});
    Polyline2dAttributes attributes;
    attributes.trackingUid = trackingUid;
    return Polyline2d(edges,
                      closed ? Polyline2dType::singleLineClosed : Polyline2dType::singleLineOpen,
                      std::move(vertices), std::move(attributes));
}

const std::vector<Polyline2dVertex> &Polyline2d::vertices() const
{
    return m_data->vertices;
}
Polyline2dType Polyline2d::type() const
{
    return m_data->type;
}
const std::optional<int> &Polyline2d::axes() const
{
    return m_data->attributes.axes;
}
const std::optional<std::vector<double>> &Polyline2d::zValues() const
{
    return m_data->attributes.zValues;
}
const std::optional<AnnotationObject> &Polyline2d::object() const
{
    return m_data->attributes.object;
}
const std::optional<QUuid> &Polyline2d::sequenceUid() const
{
    return m_data->attributes.sequenceUid;
}
const std::optional<QUuid> &Polyline2d::trackingUid() const
{
    return m_data->attributes.trackingUid;
}
const std::optional<std::vector<Polyline2dEdgeClassificationBy>> &
Polyline2d::classificationPipeline() const
{
    return m_data->attributes.classificationPipeline;
}
const Polyline2dAdjacencyList &Polyline2d::adjacencyList() const
{
    return m_data->adjacency;
}

const std::vector<Polyline2dEdge> &Polyline2d::sidesList() const
{
    if (!m_data->sides) {
        std::vector<Polyline2dEdge> sides;
        for (const auto &vertex : m_data->vertices) {
            for (const auto &adjacent : m_data->adjacency.at(vertex))
                sides.push_back(
                    {vertex, adjacent.connectedVertex, adjacent.classifications, adjacent.curve});
        }
        m_data->sides = std::move(sides);
    }
    return *m_data->sides;
}

DoubleRect Polyline2d::rect() const
{
    if (!m_data->rect) {
        std::vector<Point2d> points = getAllVertices();
        for (const auto &side : sidesList()) {
            if (!side.curve)
                continue;
            const auto extrema = polyline_bezier::extremaInside(side.from.position, side.curve->cp1,
                                                                side.curve->cp2, side.to.position);
            points.insert(points.end(), extrema.begin(), extrema.end());
        }
        m_data->rect = getWrappingRect(points);
    }
    return *m_data->rect;
}

bool Polyline2d::hasEnoughVertices() const
{
    switch (m_data->type) {
    case Polyline2dType::singleLineClosed:
        return m_data->vertices.size() >= 3;
    case Polyline2dType::singleLineOpen:
        return m_data->vertices.size() >= 2;
    case Polyline2dType::complex:
        break;
    }
    std::unordered_map<QUuid, bool, UuidHash> connected;
    for (const auto &entry : m_data->adjacency.entries()) {
        if (!entry.edges.empty())
            connected[entry.vertex.uid] = true;
        for (const auto &adjacent : entry.edges)
            connected[adjacent.connectedVertex.uid] = true;
    }
    return std::all_of(m_data->vertices.begin(), m_data->vertices.end(),
                       [&](const auto &vertex) { return connected.contains(vertex.uid); });
}

bool Polyline2d::hasEdgeClassifications() const
{
    for (const auto &entry : m_data->adjacency.entries()) {
        for (const auto &adjacent : entry.edges) {
            if (!adjacent.classifications.empty())
                return true;
        }
    }
    return false;
}

const Polyline2dConnectionMetrics &Polyline2d::metrics() const
{
    if (!m_data->metrics) {
        const auto &vertices = m_data->vertices;
        const auto index = indexByUid(vertices);
        Polyline2dConnectionMetrics metrics;
        metrics.neighboursCount.assign(vertices.size(), 0);
        // An end outside the vertex list (a dangling edge, refused by the writer) is not
        // counted at any vertex.
        const auto countAt = [&](const QUuid &uid, int amount) {
            const auto found = index.find(uid);
            if (found != index.end())
                metrics.neighboursCount[found->second] += amount;
        };
        for (const auto &entry : m_data->adjacency.entries()) {
            if (entry.edges.empty())
                continue;
            const int count = static_cast<int>(entry.edges.size());
            countAt(entry.vertex.uid, count);
            metrics.totalConnectionsCount += count;
            for (const auto &adjacent : entry.edges)
                countAt(adjacent.connectedVertex.uid, 1);
        }
        const auto &zValues = m_data->attributes.zValues;
        if (zValues)
            metrics.verticesWithNoConnectionsZ.emplace();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            if (metrics.neighboursCount[i] != 0)
                continue;
            metrics.verticesWithNoConnections.push_back(vertices[i]);
            if (zValues && i < zValues->size())
                metrics.verticesWithNoConnectionsZ->push_back((*zValues)[i]);
        }
        m_data->metrics = std::move(metrics);
    }
    return *m_data->metrics;
}

int Polyline2d::getVertexTotalConnectionsCount(const Polyline2dVertex &vertex) const
{
    const auto &vertices = m_data->vertices;
    const auto found = std::find_if(vertices.begin(), vertices.end(), [&](const auto &candidate) {
        return candidate.uid == vertex.uid;
    });
    if (found == vertices.end())
        throw RangeError("The vertex is not in the polyline");
    return metrics().neighboursCount[static_cast<std::size_t>(found - vertices.begin())];
}

const std::vector<Point2d> &Polyline2d::duplicatedPoints() const
{
    if (!m_data->duplicatedPoints) {
        const auto &vertices = m_data->vertices;
        const std::size_t count = vertices.size();
        // Sweep in x order: only vertices within the tolerance in x can be at the same place.
        std::vector<std::size_t> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return vertices[a].position.x < vertices[b].position.x;
        });
        std::vector<char> hasLaterTwin(count, 0);
        for (std::size_t a = 0; a < count; ++a) {
            const Point2d &p = vertices[order[a]].position;
            for (std::size_t b = a + 1; b < count; ++b) {
                const Point2d &q = vertices[order[b]].position;
                if (q.x != p.x && !(q.x - p.x < kPolylineSamePlaceTolerance))
                    break;
                if (samePlace(p, q))
                    hasLaterTwin[std::min(order[a], order[b])] = 1;
            }
        }
        std::vector<Point2d> points;
        for (std::size_t i = 0; i < count; ++i) {
            if (hasLaterTwin[i])
                points.push_back(vertices[i].position);
        }
        m_data->duplicatedPoints = std::move(points);
    }
    return *m_data->duplicatedPoints;
}

void Polyline2d::forEachSide(const std::function<void(const Polyline2dSideVisit &)> &visitor) const
{
    const auto &vertices = m_data->vertices;
    const auto index = indexByUid(vertices);
    const auto indexOf = [&](const Polyline2dVertex &vertex) {
        const auto found = index.find(vertex.uid);
        if (found != index.end() && vertices[found->second] == vertex)
            return found->second;
        const auto exact = std::find(vertices.begin(), vertices.end(), vertex);
        return exact == vertices.end() ? -1 : static_cast<int>(exact - vertices.begin());
    };
    const auto &zValues = m_data->attributes.zValues;
    const auto zAt = [&](int i) -> std::optional<double> {
        if (!zValues || i < 0 || i >= static_cast<int>(zValues->size()))
            return std::nullopt;
        return (*zValues)[i];
    };
    for (const auto &side : sidesList()) {
        const int start = indexOf(side.from);
        if (start < 0)
            throw StateError("Start is not in the vertices anymore");
        const int end = indexOf(side.to);
        if (end < 0)
            throw StateError("End is not in the vertices anymore");
        visitor(Polyline2dSideVisit{side.from.position, start, side.to.position, end,
                                    side.classifications, zAt(start), zAt(end)});
    }
}

bool Polyline2d::everyVertex(const std::function<bool(const Point2d &)> &test) const
{
    return std::all_of(m_data->vertices.begin(), m_data->vertices.end(),
                       [&](const auto &vertex) { return test(vertex.position); });
}

Point2d Polyline2d::vertexAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_data->vertices.size()))
        throw RangeError("Vertex index out of range");
    return m_data->vertices[index].position;
}

int Polyline2d::vertexIndexOf(const Point2d &position) const
{
    const auto &vertices = m_data->vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i].position == position)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<Point2d> Polyline2d::getAllVertices() const
{
    std::vector<Point2d> positions;
    positions.reserve(m_data->vertices.size());
    for (const auto &vertex : m_data->vertices)
        positions.push_back(vertex.position);
    return positions;
}

const std::vector<QPainterPath> &Polyline2d::getInflatedContour(double distance) const
{
    auto found = m_data->inflatedContours.find(distance);
    if (found == m_data->inflatedContours.end()) {
        found =
            m_data->inflatedContours
                .emplace(distance, polygon_contour_inflater::inflatePolygonContour(*this, distance))
                .first;
    }
    return found->second;
}

DoubleRect Polyline2d::labelRect() const
{
    const auto &vertices = m_data->vertices;
    if (vertices.empty())
        throw StateError("No element");
    Point2d anchor = vertices.front().position;
    for (const auto &vertex : vertices) {
        if (vertex.position.y > anchor.y)
            anchor = vertex.position;
    }
    return {anchor.x, anchor.y, anchor.x + std::numeric_limits<double>::denorm_min(),
            anchor.y + 20.0};
}

bool Polyline2d::operator==(const Polyline2d &other) const
{
    if (m_data == other.m_data)
        return true;
    const auto &a = *m_data;
    const auto &b = *other.m_data;
    return a.type == b.type && a.attributes.object == b.attributes.object &&
           a.attributes.sequenceUid == b.attributes.sequenceUid &&
           a.attributes.trackingUid == b.attributes.trackingUid && a.vertices == b.vertices &&
           a.adjacency == b.adjacency;
}

std::size_t Polyline2d::hash() const
{
    const auto &data = *m_data;
    std::size_t seed = static_cast<std::size_t>(data.type);
    if (data.attributes.object) {
        hashCombine(seed, qHash(data.attributes.object->objectName));
        hashCombine(seed, data.attributes.object->color);
    }
    hashCombine(seed, data.attributes.sequenceUid ? qHash(*data.attributes.sequenceUid) : 0);
    hashCombine(seed, data.attributes.trackingUid ? qHash(*data.attributes.trackingUid) : 0);
    for (const auto &vertex : data.vertices)
        hashCombine(seed, hashValue(vertex));
    // The map compares regardless of entry order, so its entries are summed.
    std::size_t entriesHash = 0;
    for (const auto &entry : data.adjacency.entries()) {
        std::size_t entryHash = hashValue(entry.vertex);
        for (const auto &adjacent : entry.edges)
            hashCombine(entryHash, hashValue(adjacent.connectedVertex));
        entriesHash += entryHash;
    }
    hashCombine(seed, entriesHash);
    return seed;
}

bool isSplittingPolylineSide(std::optional<int> firstIndex, const Polyline2d &polyline,
                             std::optional<int> secondIndex)
{
    if (!firstIndex || !secondIndex)
        return false;
    return !(polyline.type() == Polyline2dType::singleLineClosed && polyline.vertices().size() < 3);
}

} // namespace kestrum::common
