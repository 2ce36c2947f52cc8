#include "kestrum_common/polygon/polyline2d_adjacency_list.h"

#include "kestrum_common/annotations/model_errors.h"

namespace kestrum::common {

std::size_t Polyline2dAdjacencyList::indexOfUid(const QUuid &uid) const
{
    const auto found = m_uidIndex.find(uid);
    return found == m_uidIndex.end() ? npos : found->second;
}

std::size_t Polyline2dAdjacencyList::indexOf(const Polyline2dVertex &vertex) const
{
    const std::size_t index = indexOfUid(vertex.uid);
    if (index == npos)
        return npos;
    if (m_entries[index].vertex == vertex)
        return index;
    // Another key with the same uid at another place: only reachable through hand-built maps.
    for (std::size_t i = index + 1; i < m_entries.size(); ++i) {
        if (m_entries[i].vertex == vertex)
            return i;
    }
    return npos;
}

const std::vector<Polyline2dAdjacentEdge> *
Polyline2dAdjacencyList::find(const Polyline2dVertex &vertex) const
{
    const std::size_t index = indexOf(vertex);
    return index == npos ? nullptr : &m_entries[index].edges;
}

std::vector<Polyline2dAdjacentEdge> *Polyline2dAdjacencyList::find(const Polyline2dVertex &vertex)
{
    const std::size_t index = indexOf(vertex);
    return index == npos ? nullptr : &m_entries[index].edges;
}

const std::vector<Polyline2dAdjacentEdge> &
Polyline2dAdjacencyList::at(const Polyline2dVertex &vertex) const
{
    const auto *edges = find(vertex);
    if (!edges)
        throw RangeError("The vertex has no entry in the adjacency list");
    return *edges;
}

std::vector<Polyline2dAdjacentEdge> &Polyline2dAdjacencyList::at(const Polyline2dVertex &vertex)
{
    auto *edges = find(vertex);
    if (!edges)
        throw RangeError("The vertex has no entry in the adjacency list");
    return *edges;
}

void Polyline2dAdjacencyList::put(const Polyline2dVertex &vertex,
                                  std::vector<Polyline2dAdjacentEdge> edges)
{
    const std::size_t index = indexOf(vertex);
    if (index != npos) {
        m_entries[index].edges = std::move(edges);
        return;
    }
    m_entries.push_back({vertex, std::move(edges)});
    m_uidIndex.try_emplace(vertex.uid, m_entries.size() - 1);
}

std::vector<Polyline2dAdjacentEdge> Polyline2dAdjacencyList::remove(const Polyline2dVertex &vertex)
{
    const std::size_t index = indexOf(vertex);
    if (index == npos)
        throw RangeError("The vertex has no entry in the adjacency list");
    std::vector<Polyline2dAdjacentEdge> edges = std::move(m_entries[index].edges);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    rebuildIndex();
    return edges;
}

void Polyline2dAdjacencyList::rebuildIndex()
{
    m_uidIndex.clear();
    m_uidIndex.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_uidIndex.try_emplace(m_entries[i].vertex.uid, i);
}

bool Polyline2dAdjacencyList::operator==(const Polyline2dAdjacencyList &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (const Entry &entry : m_entries) {
        const auto *otherEdges = other.find(entry.vertex);
        if (!otherEdges || *otherEdges != entry.edges)
            return false;
    }
    return true;
}

} // namespace kestrum::common
