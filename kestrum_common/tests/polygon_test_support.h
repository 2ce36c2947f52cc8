#pragma once

// Small builders of polygon graphs for the polygon tests.

#include "kestrum_common/polygon/polyline2d.h"

#include <utility>
#include <vector>

namespace polygon_test {

using kestrum::common::Point2d;
using kestrum::common::Polyline2d;
using kestrum::common::Polyline2dEdge;
using kestrum::common::Polyline2dType;
using kestrum::common::Polyline2dVertex;

inline std::vector<Polyline2dVertex> makeVertices(const std::vector<Point2d> &positions)
{
    std::vector<Polyline2dVertex> vertices;
    for (const auto &position : positions)
        vertices.emplace_back(position);
    return vertices;
}

// A graph over the positions with the given directed index pairs.
inline Polyline2d makeGraph(const std::vector<Point2d> &positions,
                            const std::vector<std::pair<int, int>> &pairs,
                            Polyline2dType type = Polyline2dType::complex)
{
    auto vertices = makeVertices(positions);
    std::vector<Polyline2dEdge> edges;
    for (const auto &[from, to] : pairs)
        edges.push_back({vertices[from], vertices[to], {}, std::nullopt});
    return Polyline2d(edges, type, std::move(vertices));
}

// Index pairs of the graph's sides, in sides order.
inline std::vector<std::pair<int, int>> sidePairs(const Polyline2d &polyline)
{
    std::vector<std::pair<int, int>> pairs;
    const auto &vertices = polyline.vertices();
    const auto indexOf = [&](const Polyline2dVertex &vertex) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            if (vertices[i].uid == vertex.uid)
                return static_cast<int>(i);
        }
        return -1;
    };
    for (const auto &side : polyline.sidesList())
        pairs.emplace_back(indexOf(side.from), indexOf(side.to));
    return pairs;
}

} // namespace polygon_test
