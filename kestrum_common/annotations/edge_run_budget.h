#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrum::common {

// The most edges one polygon or polyline read from outside may have.
inline constexpr std::int64_t kMaxReadEdges = 1'000'000;

// Bounds the edges an "edges" list of index pairs expands to. A pair [a, -b] is a run of the
// consecutive edges a -> a + 1 -> ... -> b; each such edge exists once in a graph, so all runs
// together make at most vertexCount - 1 edges. A list asking for more, or for more than
// kMaxReadEdges edges in all, is refused (RangeError) before the edges are built.
class EdgeRunBudget
{
public:
    // pairCount: the pairs of the list, each at least one edge.
    EdgeRunBudget(std::int64_t vertexCount, std::size_t pairCount);

    // Accounts for a run of `length` edges (the single edge of a plain pair is not a run).
    void takeRun(std::int64_t length);

private:
    std::int64_t m_vertexCount;
    std::int64_t m_pairCount;
    std::int64_t m_runEdges = 0;
};

} // namespace kestrum::common
