#pragma once

#include "scene/core/buffer_attribute.h"
#include "scene/core/gpu_resource.h"
#include "scene/math/box3.h"
#include "scene/math/sphere.h"

#include <QVariantMap>

#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace scene {

// Range of vertices (or indices, for indexed geometry) that draws and ray casts consider.
struct DrawRange
{
    std::size_t start = 0;
    std::size_t count = std::numeric_limits<std::size_t>::max();
};

// Named vertex attributes, an optional index and the derived bounds of one geometry. The
// attribute "position" (3 components) drives bounds and ray casting.
class BufferGeometry final : public GpuResource
{
public:
    BufferGeometry() = default;

    void setAttribute(const std::string &name, std::shared_ptr<BufferAttribute> attribute);
    void deleteAttribute(const std::string &name);
    [[nodiscard]] BufferAttribute *attribute(const std::string &name) const;
    [[nodiscard]] const std::vector<std::pair<std::string, std::shared_ptr<BufferAttribute>>> &
    attributes() const
    {
        return m_attributes;
    }
    // Raised whenever the set of attributes or the index object changes (not their contents).
    [[nodiscard]] std::uint32_t layoutVersion() const { return m_layoutVersion; }

    void setIndex(std::shared_ptr<BufferAttribute> index);
    [[nodiscard]] BufferAttribute *index() const { return m_index.get(); }

    [[nodiscard]] const DrawRange &drawRange() const { return m_drawRange; }
    void setDrawRange(std::size_t start, std::size_t count) { m_drawRange = {start, count}; }

    // Instances drawn for instanced geometry without an InstancedMesh; none for plain geometry.
    [[nodiscard]] std::optional<std::size_t> instanceCount() const { return m_instanceCount; }
    void setInstanceCount(std::optional<std::size_t> count) { m_instanceCount = count; }

    // Bounds of "position"; computed on demand and cached until computeBounds() runs again or
    // a new "position" attribute is set. Changing positions in place needs computeBounds().
    [[nodiscard]] const Box3 &boundingBox();
    [[nodiscard]] const Sphere &boundingSphere();
    void computeBounds();
    void setBoundingBox(const Box3 &box) { m_boundingBox = box; }
    void setBoundingSphere(const Sphere &sphere) { m_boundingSphere = sphere; }

    // The [first, end) element range that draw range and available data allow.
    [[nodiscard]] std::pair<std::size_t, std::size_t> clampedRange() const;

    QVariantMap userData;

private:
    std::vector<std::pair<std::string, std::shared_ptr<BufferAttribute>>> m_attributes;
    std::shared_ptr<BufferAttribute> m_index;
    DrawRange m_drawRange;
    std::optional<std::size_t> m_instanceCount;
    std::optional<Box3> m_boundingBox;
    std::optional<Sphere> m_boundingSphere;
    std::uint32_t m_layoutVersion = 0;
};

} // namespace scene
