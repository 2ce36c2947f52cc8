#include "scene/objects/instanced_mesh.h"

#include "scene/core/raycaster.h"

#include <algorithm>
#include <cstring>

namespace scene {

InstancedMesh::InstancedMesh(std::shared_ptr<BufferGeometry> g, std::shared_ptr<Material> m,
                             std::size_t capacity)
    : Mesh(std::move(g), std::move(m)),
      m_instanceMatrix(std::make_shared<BufferAttribute>(AttributeType::Float32, 16, capacity)),
      m_count(capacity)
{
    m_instanceMatrix->setDivisor(1);
    for (std::size_t i = 0; i < capacity; ++i)
        setMatrixAt(i, Mat4::Identity());
}

void InstancedMesh::setCount(std::size_t count)
{
    m_count = std::min(count, capacity());
}

void InstancedMesh::setMatrixAt(std::size_t instance, const Mat4 &matrix)
{
    if (instance >= capacity())
        return;
    // Eigen stores column-major, the layout GL expects for a mat4 attribute.
    std::memcpy(m_instanceMatrix->values<float>().data() + instance * 16, matrix.data(),
                16 * sizeof(float));
}

Mat4 InstancedMesh::matrixAt(std::size_t instance) const
{
    if (instance >= capacity())
        return Mat4::Identity();
    Mat4 matrix;
    std::memcpy(matrix.data(), m_instanceMatrix->values<float>().data() + instance * 16,
                16 * sizeof(float));
    return matrix;
}

void InstancedMesh::setColorAt(std::size_t instance, const Color &color)
{
    if (instance >= capacity())
        return;
    if (!m_instanceColor) {
        m_instanceColor = std::make_shared<BufferAttribute>(AttributeType::Float32, 3, capacity());
        m_instanceColor->setDivisor(1);
        std::fill(m_instanceColor->values<float>().begin(), m_instanceColor->values<float>().end(),
                  1.0f);
    }
    float *p = m_instanceColor->values<float>().data() + instance * 3;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
}

Color InstancedMesh::colorAt(std::size_t instance) const
{
    if (!m_instanceColor || instance >= capacity())
        return Color{};
    const float *p = m_instanceColor->values<float>().data() + instance * 3;
    return {p[0], p[1], p[2], 1.0f};
}

void InstancedMesh::markInstancesChanged()
{
    m_instanceMatrix->markChanged();
    if (m_instanceColor)
        m_instanceColor->markChanged();
}

Sphere InstancedMesh::instancesBoundingSphere() const
{
    if (m_boundsCache && m_boundsVersion == m_instanceMatrix->version() && m_boundsCount == m_count)
        return *m_boundsCache;
    m_boundsVersion = m_instanceMatrix->version();
    m_boundsCount = m_count;
    m_boundsCache = computeInstancesBoundingSphere();
    return *m_boundsCache;
}

Sphere InstancedMesh::computeInstancesBoundingSphere() const
{
    Sphere result;
    if (!geometry || m_count == 0)
        return result;
    const Sphere local = geometry->boundingSphere();
    if (local.isEmpty())
        return result;
    Box3 box;
    std::vector<Sphere> spheres;
    spheres.reserve(m_count);
    for (std::size_t i = 0; i < m_count; ++i) {
        const Sphere s = local.transformed(matrixAt(i));
        spheres.push_back(s);
        box.expandByPoint(s.center - Vec3::Constant(s.radius));
        box.expandByPoint(s.center + Vec3::Constant(s.radius));
    }
    result.center = box.center();
    float radius = 0.0f;
    for (const Sphere &s : spheres)
        radius = std::max(radius, (s.center - result.center).norm() + s.radius);
    result.radius = radius;
    return result;
}

void InstancedMesh::raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const
{
    const Sphere bounds = instancesBoundingSphere();
    if (bounds.isEmpty() || !raycaster.ray.intersectsSphere(bounds.transformed(matrixWorld())))
        return;
    for (std::size_t i = 0; i < m_count; ++i)
        raycastTriangles(raycaster, Mat4(matrixWorld() * matrixAt(i)), static_cast<int>(i), out);
}

} // namespace scene
