#include "scene/core/gpu_resource.h"

#include <algorithm>
#include <atomic>

namespace scene {

std::uint64_t nextSceneId()
{
    // Geometry may be built on worker threads before it reaches the UI thread.
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

GpuResource::GpuResource() : m_id(nextSceneId()) {}

GpuResource::GpuResource(const GpuResource &) : m_id(nextSceneId()) {}

GpuResource &GpuResource::operator=(const GpuResource &)
{
    return *this;
}

GpuResource::~GpuResource()
{
    dispose();
}

void GpuResource::dispose()
{
    for (const auto &weak : m_queues) {
        if (const auto queue = weak.lock())
            queue->ids.push_back(m_id);
    }
    m_queues.clear();
}

void GpuResource::attachDisposalQueue(const std::shared_ptr<DisposalQueue> &queue)
{
    const bool known = std::any_of(m_queues.begin(), m_queues.end(),
                                   [&](const auto &weak) { return weak.lock() == queue; });
    if (!known)
        m_queues.push_back(queue);
}

} // namespace scene
