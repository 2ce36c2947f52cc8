#pragma once

#include "kestrum_common/polygon/polyline2d_edge.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrum::common {

// The edges of a polygon graph: an insertion-ordered map from a vertex to its outgoing edges.
// Keys compare by vertex value (uid and position); an index by uid keeps lookups constant-time.
class Polyline2dAdjacencyList final
{
public:
    struct Entry
    {
        Polyline2dVertex vertex;
        std::vector<Polyline2dAdjacentEdge> edges;

        bool operator==(const Entry &) const = default;
    };

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    [[nodiscard]] const std::vector<Entry> &entries() const { return m_entries; }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }

    // Position of the entry whose key equals the vertex (uid and position), npos when none.
    [[nodiscard]] std::size_t indexOf(const Polyline2dVertex &vertex) const;
    // Position of the first entry whose key has the uid, npos when none.
    [[nodiscard]] std::size_t indexOfUid(const QUuid &uid) const;

    // The edges of the vertex's entry, nullptr when it has none.
    [[nodiscard]] const std::vector<Polyline2dAdjacentEdge> *
    find(const Polyline2dVertex &vertex) const;
    [[nodiscard]] std::vector<Polyline2dAdjacentEdge> *find(const Polyline2dVertex &vertex);
    // The edges of the vertex's entry; RangeError (missing entry) when it has none.
    [[nodiscard]] const std::vector<Polyline2dAdjacentEdge> &
    at(const Polyline2dVertex &vertex) const;
    [[nodiscard]] std::vector<Polyline2dAdjacentEdge> &at(const Polyline2dVertex &vertex);

    [[nodiscard]] std::vector<Polyline2dAdjacentEdge> &edgesAt(std::size_t index)
    {
        return m_entries[index].edges;
    }

    // Replaces the edges of an existing entry in place, or appends a new entry at the end.
    void put(const Polyline2dVertex &vertex, std::vector<Polyline2dAdjacentEdge> edges);
    // Removes the vertex's entry and returns its edges; RangeError when it has none.
    std::vector<Polyline2dAdjacentEdge> remove(const Polyline2dVertex &vertex);

    // Map equality: the same keys with equal lists, whatever the entry order.
    bool operator==(const Polyline2dAdjacencyList &other) const;

private:
    void rebuildIndex();

    std::vector<Entry> m_entries;
    std::unordered_map<QUuid, std::size_t, UuidHash> m_uidIndex;
};

} // namespace kestrum::common
