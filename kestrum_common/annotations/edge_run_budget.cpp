#include "kestrum_common/annotations/edge_run_budget.h"

#include "kestrum_common/annotations/model_errors.h"

#include <string>

namespace kestrum::common {

EdgeRunBudget::EdgeRunBudget(std::int64_t vertexCount, std::size_t pairCount)
    : m_vertexCount(vertexCount), m_pairCount(static_cast<std::int64_t>(pairCount))
{
    if (pairCount > static_cast<std::size_t>(kMaxReadEdges))
        throw RangeError("`edges` holds " + std::to_string(pairCount) +
                         " pairs, more than the limit of " + std::to_string(kMaxReadEdges) +
                         " edges");
}

void EdgeRunBudget::takeRun(std::int64_t length)
{
    if (length <= 0)
        return;
    m_runEdges += length;
    const std::int64_t distinct = m_vertexCount > 0 ? m_vertexCount - 1 : 0;
    if (m_runEdges > distinct)
        throw RangeError("`edges` runs expand to more than the " + std::to_string(distinct) +
                         " edges " + std::to_string(m_vertexCount) + " vertices allow");
    // At most one edge per pair plus every run's edges.
    if (m_pairCount + m_runEdges > kMaxReadEdges)
        throw RangeError("`edges` expand to more than the limit of " +
                         std::to_string(kMaxReadEdges) + " edges");
}

} // namespace kestrum::common
