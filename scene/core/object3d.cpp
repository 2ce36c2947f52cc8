#include "scene/core/object3d.h"

#include "scene/core/gpu_resource.h"

#include <algorithm>

namespace scene {

namespace {
Vec3 &defaultUpStorage()
{
    static Vec3 up(0, 1, 0);
    return up;
}
} // namespace

Object3D::Object3D() : m_id(nextSceneId()), m_up(defaultUpStorage()) {}

Object3D::~Object3D()
{
    for (const auto &child : m_children)
        child->m_parent = nullptr;
}

void Object3D::setDefaultUp(const Vec3 &up)
{
    defaultUpStorage() = up;
}

Vec3 Object3D::defaultUp()
{
    return defaultUpStorage();
}

void Object3D::setQuaternion(const Quat &quaternion)
{
    m_quaternion = quaternion.normalized();
    m_rotation = Euler::fromQuaternion(m_quaternion, m_rotation.order);
}

void Object3D::setRotation(const Euler &rotation)
{
    m_rotation = rotation;
    m_quaternion = rotation.toQuaternion();
}

void Object3D::setRotation(float x, float y, float z)
{
    setRotation(Euler{x, y, z, m_rotation.order});
}

void Object3D::setRotationOrder(EulerOrder order)
{
    m_rotation = Euler::fromQuaternion(m_quaternion, order);
}

void Object3D::lookAt(const Vec3 &target)
{
    updateWorldMatrix(true, false);
    const Vec3 eye = worldPosition();
    const bool camera = kind() == ObjectKind::Camera;
    Mat3 rotation = camera ? lookAtRotation(eye, target, m_up) : lookAtRotation(target, eye, m_up);
    Quat q(rotation);
    if (m_parent)
        q = m_parent->worldQuaternion().inverse() * q;
    setQuaternion(q);
}

void Object3D::setMatrix(const Mat4 &matrix)
{
    m_matrix = matrix;
    decomposeMatrix(matrix, m_position, m_quaternion, m_scale);
    m_rotation = Euler::fromQuaternion(m_quaternion, m_rotation.order);
}

void Object3D::updateMatrix()
{
    m_matrix = composeMatrix(m_position, m_quaternion, m_scale);
}

void Object3D::updateMatrixWorld()
{
    if (matrixAutoUpdate)
        updateMatrix();
    m_matrixWorld = m_parent ? Mat4(m_parent->m_matrixWorld * m_matrix) : m_matrix;
    for (const auto &child : m_children)
        child->updateMatrixWorld();
}

void Object3D::updateWorldMatrix(bool updateParents, bool updateChildren)
{
    if (updateParents && m_parent)
        m_parent->updateWorldMatrix(true, false);
    if (updateChildren) {
        updateMatrixWorld();
        return;
    }
    if (matrixAutoUpdate)
        updateMatrix();
    m_matrixWorld = m_parent ? Mat4(m_parent->m_matrixWorld * m_matrix) : m_matrix;
}

Vec3 Object3D::worldPosition() const
{
    return m_matrixWorld.block<3, 1>(0, 3);
}

Quat Object3D::worldQuaternion() const
{
    Vec3 position, scale;
    Quat rotation;
    decomposeMatrix(m_matrixWorld, position, rotation, scale);
    return rotation;
}

Vec3 Object3D::worldScale() const
{
    Vec3 position, scale;
    Quat rotation;
    decomposeMatrix(m_matrixWorld, position, rotation, scale);
    return scale;
}

Vec3 Object3D::worldDirection() const
{
    return m_matrixWorld.block<3, 1>(0, 2).normalized();
}

Vec3 Object3D::localToWorld(const Vec3 &local) const
{
    return transformPoint(m_matrixWorld, local);
}

Vec3 Object3D::worldToLocal(const Vec3 &world) const
{
    return transformPoint(m_matrixWorld.inverse(), world);
}

bool Object3D::add(std::shared_ptr<Object3D> child)
{
    if (!child)
        return false;
    for (const Object3D *ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child.get())
            return false;
    }
    if (child->m_parent)
        child->m_parent->remove(child.get());
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return true;
}

void Object3D::remove(const Object3D *child)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const auto &entry) { return entry.get() == child; });
    if (it == m_children.end())
        return;
    (*it)->m_parent = nullptr;
    m_children.erase(it);
}

void Object3D::removeFromParent()
{
    if (m_parent)
        m_parent->remove(this);
}

void Object3D::clear()
{
    for (const auto &child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

void Object3D::traverse(const std::function<void(Object3D &)> &visit)
{
    visit(*this);
    // Index loop: the visitor may append children, which are then visited too.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const auto child = m_children[i];
        child->traverse(visit);
    }
}

void Object3D::traverseVisible(const std::function<void(Object3D &)> &visit)
{
    if (!visible)
        return;
    visit(*this);
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        const auto child = m_children[i];
        child->traverseVisible(visit);
    }
}

Object3D *Object3D::findByName(const QString &wanted)
{
    if (name == wanted)
        return this;
    for (const auto &child : m_children) {
        if (Object3D *found = child->findByName(wanted))
            return found;
    }
    return nullptr;
}

void Object3D::raycast(const Raycaster &, std::vector<Intersection> &) const {}

} // namespace scene
