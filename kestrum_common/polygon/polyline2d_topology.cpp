// Graph queries of Polyline2d: neighbours, single-line detection and walks, rings.

#include "kestrum_common/polygon/polyline2d.h"

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/polygon/polyline2d_data.h"

#include <algorithm>
#include <unordered_map>

namespace kestrum::common {

namespace {

std::unique_ptr<Polyline2dTopologyIndex> buildTopologyIndex(const Polyline2dData &data)
{
    auto index = std::make_unique<Polyline2dTopologyIndex>();
    std::unordered_map<QUuid, int, UuidHash> nodeOfUid;
    const auto nodeOf = [&](const Polyline2dVertex &vertex) {
        const auto [found, added] =
            nodeOfUid.try_emplace(vertex.uid, static_cast<int>(index->nodes.size()));
        if (added)
            index->nodes.push_back(vertex);
        return found->second;
    };
    for (const auto &vertex : data.vertices)
        nodeOf(vertex);
    index->vertexCount = static_cast<int>(index->nodes.size());

    // Neighbours arrive in map order, as a walk over the entries would collect them: at the
    // vertex's own entry its targets in list order, at another entry that entry's key.
    std::vector<std::vector<int>> lists;
    for (const auto &entry : data.adjacency.entries()) {
        const int key = nodeOf(entry.vertex);
        for (const auto &adjacent : entry.edges) {
            const int target = nodeOf(adjacent.connectedVertex);
            if (lists.size() < index->nodes.size())
                lists.resize(index->nodes.size());
            lists[key].push_back(target);
            if (target != key)
                lists[target].push_back(key);
        }
    }
    const int nodeCount = static_cast<int>(index->nodes.size());
    lists.resize(nodeCount);

    index->offsets.assign(nodeCount + 1, 0);
    std::vector<int> seenBy(nodeCount, -1);
    for (int node = 0; node < nodeCount; ++node) {
        index->offsets[node] = static_cast<int>(index->neighbours.size());
        for (const int neighbour : lists[node]) {
            if (seenBy[neighbour] == node)
                continue;
            seenBy[neighbour] = node;
            index->neighbours.push_back(neighbour);
        }
    }
    index->offsets[nodeCount] = static_cast<int>(index->neighbours.size());

    // A node lies on a cycle of at least 3 nodes exactly when one of its links (loops aside)
    // is not a bridge. Bridges by an iterative depth-first search (low links).
    index->onCycle.assign(nodeCount, 0);
    std::vector<int> order(nodeCount, -1);
    std::vector<int> low(nodeCount, 0);
    std::vector<int> parent(nodeCount, -1);
    std::vector<int> cursor(nodeCount, 0);
    int counter = 0;
    std::vector<int> stack;
    for (int root = 0; root < nodeCount; ++root) {
        if (order[root] >= 0)
            continue;
        order[root] = low[root] = counter++;
        stack.push_back(root);
        while (!stack.empty()) {
            const int node = stack.back();
            if (cursor[node] < index->degree(node)) {
                const int next = index->neighboursOf(node)[cursor[node]++];
                if (next == node || next == parent[node])
                    continue;
                if (order[next] < 0) {
                    parent[next] = node;
                    order[next] = low[next] = counter++;
                    stack.push_back(next);
                } else {
                    low[node] = std::min(low[node], order[next]);
                    // A back link closes a cycle through both ends.
                    index->onCycle[node] = 1;
                    index->onCycle[next] = 1;
                }
                continue;
            }
            stack.pop_back();
            const int up = parent[node];
            if (up >= 0) {
                low[up] = std::min(low[up], low[node]);
                if (low[node] <= order[up]) {
                    // Not a bridge: the tree link lies on a cycle.
                    index->onCycle[node] = 1;
                    index->onCycle[up] = 1;
                }
            }
        }
    }
    return index;
}

} // namespace

const Polyline2dTopologyIndex &Polyline2dData::topologyIndex() const
{
    if (!topology)
        topology = buildTopologyIndex(*this);
    return *topology;
}

const std::optional<std::vector<int>> &Polyline2dData::singleLineNodes() const
{
    if (singleLine)
        return *singleLine;
    singleLine.emplace();
    const auto &index = topologyIndex();
    const int vertexCount = index.vertexCount;
    if (vertexCount == 0)
        return *singleLine;

    // Every vertex must be reachable from the first one.
    std::vector<char> reached(index.nodes.size(), 0);
    std::vector<int> stack{0};
    reached[0] = 1;
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        for (int i = 0; i < index.degree(node); ++i) {
            const int next = index.neighboursOf(node)[i];
            if (!reached[next]) {
                reached[next] = 1;
                stack.push_back(next);
            }
        }
    }
    int firstEnd = -1;
    int ends = 0;
    for (int node = 0; node < vertexCount; ++node) {
        const int degree = index.degree(node);
        if (!reached[node] || degree == 0 || degree > 2)
            return *singleLine;
        if (degree == 1) {
            if (firstEnd < 0)
                firstEnd = node;
            ++ends;
        }
    }

    std::vector<int> line;
    std::vector<char> visited(index.nodes.size(), 0);
    if (ends == 2) {
        int previous = -1;
        int current = firstEnd;
        while (current >= 0 && !visited[current]) {
            line.push_back(current);
            visited[current] = 1;
            int next = -1;
            for (int i = 0; i < index.degree(current); ++i) {
                const int candidate = index.neighboursOf(current)[i];
                if (candidate != previous && !visited[candidate]) {
                    next = candidate;
                    break;
                }
            }
            previous = current;
            current = next;
        }
    } else if (ends == 0) {
        const int start = 0;
        int previous = -1;
        int current = start;
        while (!visited[current]) {
            line.push_back(current);
            visited[current] = 1;
            int next = -1;
            for (int i = 0; i < index.degree(current); ++i) {
                const int candidate = index.neighboursOf(current)[i];
                if (candidate != previous) {
                    next = candidate;
                    break;
                }
            }
            previous = current;
            if (next < 0 || next == start)
                break;
            current = next;
        }
    } else {
        return *singleLine;
    }
    *singleLine = std::move(line);
    return *singleLine;
}

std::vector<Polyline2dVertex> Polyline2d::getNeighbors(const Polyline2dVertex &vertex) const
{
    const auto &index = m_data->topologyIndex();
    std::vector<Polyline2dVertex> result;
    const auto found = std::find_if(index.nodes.begin(), index.nodes.end(),
                                    [&](const auto &node) { return node.uid == vertex.uid; });
    if (found == index.nodes.end())
        return result;
    const int node = static_cast<int>(found - index.nodes.begin());
    for (int i = 0; i < index.degree(node); ++i)
        result.push_back(index.nodes[index.neighboursOf(node)[i]]);
    return result;
}

std::optional<std::vector<Point2d>> Polyline2d::getVerticesIfSingleLineWithNoBranches() const
{
    const auto &line = m_data->singleLineNodes();
    if (!line)
        return std::nullopt;
    const auto &nodes = m_data->topologyIndex().nodes;
    std::vector<Point2d> positions;
    positions.reserve(line->size());
    for (const int node : *line)
        positions.push_back(nodes[node].position);
    return positions;
}

std::optional<Polyline2dEdgeCurve> Polyline2d::edgeCurveBetween(const Polyline2dVertex &a,
                                                                const Polyline2dVertex &b) const
{
    const auto &adjacency = m_data->adjacency;
    const auto findEdge = [&](const Polyline2dVertex &from,
                              const Polyline2dVertex &to) -> const Polyline2dAdjacentEdge * {
        const auto *list = adjacency.find(from);
        if (!list)
            return nullptr;
        for (const auto &adjacent : *list) {
            if (adjacent.connectedVertex.uid == to.uid)
                return &adjacent;
        }
        return nullptr;
    };
    if (const auto *forward = findEdge(a, b))
        return forward->curve;
    const auto *backward = findEdge(b, a);
    if (backward && backward->curve)
        return backward->curve->reversed();
    return std::nullopt;
}

std::optional<std::vector<std::optional<Polyline2dEdgeCurve>>>
Polyline2d::getEdgesCurvesIfSingleLineWithNoBranches() const
{
    const auto &line = m_data->singleLineNodes();
    if (!line)
        return std::nullopt;
    std::vector<std::optional<Polyline2dEdgeCurve>> curves;
    const std::size_t n = line->size();
    if (n < 2)
        return curves;
    const std::size_t sides = m_data->type == Polyline2dType::singleLineClosed && n > 2 ? n : n - 1;
    const auto &nodes = m_data->topologyIndex().nodes;
    curves.reserve(sides);
    for (std::size_t i = 0; i < sides; ++i)
        curves.push_back(edgeCurveBetween(nodes[(*line)[i]], nodes[(*line)[(i + 1) % n]]));
    return curves;
}

int Polyline2d::getFirstVertexIndexOfSinglePolyline() const
{
    const auto &line = m_data->singleLineNodes();
    if (!line)
        throw StateError("Not a single line");
    const int node = line->front();
    return node < m_data->topologyIndex().vertexCount ? node : -1;
}

int Polyline2d::getLastVertexIndexOfSinglePolyline() const
{
    const auto &line = m_data->singleLineNodes();
    if (!line)
        throw StateError("Not a single line");
    const int node = line->back();
    return node < m_data->topologyIndex().vertexCount ? node : -1;
}

const std::vector<Polyline2dPolygon> &Polyline2d::polygons() const
{
    if (m_data->polygons)
        return *m_data->polygons;
    const auto &index = m_data->topologyIndex();
    const int nodeCount = static_cast<int>(index.nodes.size());
    std::vector<Polyline2dPolygon> rings;

    // The ring search from a start S is a depth-first search that backtracks: it returns the
    // first closed circuit in neighbour order. Plain backtracking explores every simple path
    // when S lies on no ring, or before it finds one, which is exponential on dense grids.
    // Two rules keep each search linear in the size of the graph without changing its
    // answer: a start that lies on no cycle (all its links are bridges) has no ring and is
    // not searched; and a vertex whose visit failed is never visited again during the same
    // search, since nothing reachable from it (off the current path) touches S.
    std::vector<char> finished(nodeCount, 0);
    std::vector<int> visitedStamp(nodeCount, -1);
    std::vector<int> deadStamp(nodeCount, -1);
    std::vector<int> parent(nodeCount, -1);
    struct Frame
    {
        int node;
        int next;
    };
    std::vector<Frame> stack;
    std::vector<int> path;
    for (int start = 0; start < index.vertexCount; ++start) {
        if (finished[start])
            continue;
        if (!index.onCycle[start]) {
            finished[start] = 1;
            continue;
        }
        const int stamp = start;
        stack.clear();
        path.clear();
        bool closed = false;
        visitedStamp[start] = stamp;
        parent[start] = -1;
        path.push_back(start);
        stack.push_back({start, 0});
        while (!stack.empty() && !closed) {
            Frame &frame = stack.back();
            const int node = frame.node;
            if (frame.next < index.degree(node)) {
                const int neighbour = index.neighboursOf(node)[frame.next++];
                if (deadStamp[neighbour] == stamp)
                    continue;
                if (visitedStamp[neighbour] != stamp) {
                    parent[neighbour] = node;
                    visitedStamp[neighbour] = stamp;
                    path.push_back(neighbour);
                    stack.push_back({neighbour, 0});
                } else if (neighbour == start && path.size() > 2 && parent[node] != start) {
                    path.push_back(start);
                    closed = true;
                }
                continue;
            }
            path.pop_back();
            visitedStamp[node] = -1;
            deadStamp[node] = stamp;
            stack.pop_back();
        }
        if (closed && path.size() > 3 && path.front() == path.back()) {
            Polyline2dPolygon ring;
            ring.vertices.reserve(path.size());
            for (const int node : path) {
                ring.vertices.push_back(index.nodes[node]);
                finished[node] = 1;
            }
            rings.push_back(std::move(ring));
        } else {
            finished[start] = 1;
        }
    }
    m_data->polygons = std::move(rings);
    return *m_data->polygons;
}

namespace {

struct RingEnds
{
    Polyline2dVertex first;
    Polyline2dVertex last;
};

std::optional<RingEnds> ringEnds(const Polyline2d &polyline)
{
    if (polyline.vertices().size() == 2 && polyline.metrics().totalConnectionsCount == 1)
        return std::nullopt;
    const auto &rings = polyline.polygons();
    if (rings.empty())
        throw StateError("No polygons are drawn");
    if (rings.size() > 1)
        throw StateError("A few polygons are drawn");
    const auto &ring = rings.front().vertices;
    return RingEnds{ring.front(), ring[ring.size() - 2]};
}

int indexOfVertex(const Polyline2d &polyline, const Polyline2dVertex &vertex)
{
    const auto &vertices = polyline.vertices();
    const auto found = std::find(vertices.begin(), vertices.end(), vertex);
    return found == vertices.end() ? -1 : static_cast<int>(found - vertices.begin());
}

} // namespace

int Polyline2d::getFirstVertexIndexOfClosedPolygon() const
{
    const auto ends = ringEnds(*this);
    return ends ? indexOfVertex(*this, ends->first) : 0;
}

int Polyline2d::getLastVertexIndexOfClosedPolygon() const
{
    const auto ends = ringEnds(*this);
    return ends ? indexOfVertex(*this, ends->last) : 1;
}

bool Polyline2d::isFirstVertexOfClosedPolygon(int index) const
{
    const auto ends = ringEnds(*this);
    if (!ends)
        return index == 0;
    return m_data->vertices.at(static_cast<std::size_t>(index)) == ends->first;
}

bool Polyline2d::isLastVertexOfClosedPolygon(int index) const
{
    const auto ends = ringEnds(*this);
    if (!ends)
        return index == 1;
    return m_data->vertices.at(static_cast<std::size_t>(index)) == ends->last;
}

} // namespace kestrum::common
