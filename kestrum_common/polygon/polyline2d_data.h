#pragma once

// The record behind a Polyline2d with its caches. Internal to the polygon sources.

#include "kestrum_common/polygon/polyline2d.h"

#include <map>

namespace kestrum::common {

// The graph seen as an undirected simple graph over node numbers: the vertices first (in
// vertex order), then keys and connected vertices that are not among them.
struct Polyline2dTopologyIndex
{
    std::vector<Polyline2dVertex> nodes;
    int vertexCount = 0;
    // Neighbours of node i, in the order getNeighbors gives them: offsets[i] .. offsets[i + 1].
    std::vector<int> offsets;
    std::vector<int> neighbours;
    // Whether the node lies on some simple cycle of at least 3 nodes.
    std::vector<char> onCycle;

    [[nodiscard]] int degree(int node) const { return offsets[node + 1] - offsets[node]; }
    [[nodiscard]] const int *neighboursOf(int node) const
    {
        return neighbours.data() + offsets[node];
    }
};

struct Polyline2dData
{
    std::vector<Polyline2dVertex> vertices;
    Polyline2dType type = Polyline2dType::complex;
    Polyline2dAttributes attributes;
    Polyline2dAdjacencyList adjacency;

    // Derived values, filled on first use and never invalidated (the record is immutable).
    mutable std::optional<std::vector<Polyline2dEdge>> sides;
    mutable std::optional<DoubleRect> rect;
    mutable std::optional<Polyline2dConnectionMetrics> metrics;
    mutable std::optional<std::vector<Point2d>> duplicatedPoints;
    mutable std::optional<std::vector<Polyline2dPolygon>> polygons;
    // Outer optional: computed or not; inner: the node numbers of the line, or not a line.
    mutable std::optional<std::optional<std::vector<int>>> singleLine;
    mutable std::unique_ptr<Polyline2dTopologyIndex> topology;
    mutable std::map<double, std::vector<QPainterPath>> inflatedContours;

    [[nodiscard]] const Polyline2dTopologyIndex &topologyIndex() const;
    [[nodiscard]] const std::optional<std::vector<int>> &singleLineNodes() const;
};

} // namespace kestrum::common
