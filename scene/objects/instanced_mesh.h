#pragma once

#include "scene/objects/mesh.h"

#include <optional>

namespace scene {

// One geometry drawn `count` times, each instance placed by its own matrix (the 16-float
// per-instance attribute "instanceMatrix") and optionally coloured ("instanceColor", RGB).
// After setMatrixAt/setColorAt call markInstancesChanged() once.
class InstancedMesh : public Mesh
{
public:
    InstancedMesh(std::shared_ptr<BufferGeometry> geometry, std::shared_ptr<Material> material,
                  std::size_t capacity);

    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::InstancedMesh; }
    void raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const override;

    [[nodiscard]] std::size_t capacity() const { return m_instanceMatrix->count(); }
    // Instances drawn and hit; at most the capacity.
    [[nodiscard]] std::size_t count() const { return m_count; }
    void setCount(std::size_t count);

    void setMatrixAt(std::size_t instance, const Mat4 &matrix);
    [[nodiscard]] Mat4 matrixAt(std::size_t instance) const;
    // Creates the colour attribute on first use (white for every instance).
    void setColorAt(std::size_t instance, const Color &color);
    [[nodiscard]] Color colorAt(std::size_t instance) const;
    void markInstancesChanged();

    [[nodiscard]] BufferAttribute &instanceMatrix() const { return *m_instanceMatrix; }
    [[nodiscard]] BufferAttribute *instanceColor() const { return m_instanceColor.get(); }

    // Sphere around every drawn instance's transformed geometry sphere (local to the mesh);
    // cached until the instance matrices or the count change.
    [[nodiscard]] Sphere instancesBoundingSphere() const;

private:
    [[nodiscard]] Sphere computeInstancesBoundingSphere() const;

    std::shared_ptr<BufferAttribute> m_instanceMatrix;
    std::shared_ptr<BufferAttribute> m_instanceColor;
    std::size_t m_count;
    mutable std::optional<Sphere> m_boundsCache;
    mutable std::uint32_t m_boundsVersion = 0;
    mutable std::size_t m_boundsCount = 0;
};

} // namespace scene
