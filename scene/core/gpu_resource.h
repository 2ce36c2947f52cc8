#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace scene {

// Ids of disposed resources, collected for a renderer that frees their GL objects the next
// time its context is current. Shared between a renderer and the resources it uploaded.
struct DisposalQueue
{
    std::vector<std::uint64_t> ids;
};

// Base of everything a renderer keeps GL objects for (geometries, materials, textures, render
// targets). dispose() releases those GL objects (the next use uploads again); destruction
// disposes too. Not thread-safe: scene objects live on the UI thread.
class GpuResource
{
public:
    GpuResource();
    virtual ~GpuResource();
    // A copy is a new resource (own id, nothing uploaded yet); assignment keeps the id.
    GpuResource(const GpuResource &);
    GpuResource &operator=(const GpuResource &);

    [[nodiscard]] std::uint64_t id() const { return m_id; }
    void dispose();
    // Called by a renderer when it creates GL objects for this resource.
    void attachDisposalQueue(const std::shared_ptr<DisposalQueue> &queue);

private:
    std::uint64_t m_id;
    std::vector<std::weak_ptr<DisposalQueue>> m_queues;
};

// Process-unique ids for resources and objects (never 0).
[[nodiscard]] std::uint64_t nextSceneId();

} // namespace scene
