#pragma once

#include "scene/core/layers.h"
#include "scene/math/euler.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace scene {

class Raycaster;
struct Intersection;

enum class ObjectKind {
    Object,
    Group,
    Scene,
    Camera,
    Mesh,
    InstancedMesh,
    Points,
    Line,
    AmbientLight,
    DirectionalLight
};

// A node of the scene tree: local transform (position, quaternion, scale, with the Euler
// angles kept beside the quaternion), local and world matrices, layers, visibility, render
// order and user data. Children are owned by their parent; an object has at most one parent.
class Object3D : public std::enable_shared_from_this<Object3D>
{
public:
    Object3D();
    virtual ~Object3D();
    Object3D(const Object3D &) = delete;
    Object3D &operator=(const Object3D &) = delete;

    [[nodiscard]] virtual ObjectKind kind() const { return ObjectKind::Object; }
    [[nodiscard]] std::uint64_t id() const { return m_id; }

    // Up direction of new objects (used by lookAt); a Z-up application sets (0, 0, 1) once at
    // start-up, before any object is made.
    static void setDefaultUp(const Vec3 &up);
    [[nodiscard]] static Vec3 defaultUp();

    [[nodiscard]] const Vec3 &position() const { return m_position; }
    void setPosition(const Vec3 &position) { m_position = position; }
    void setPosition(float x, float y, float z) { m_position = Vec3(x, y, z); }
    [[nodiscard]] const Quat &quaternion() const { return m_quaternion; }
    void setQuaternion(const Quat &quaternion);
    [[nodiscard]] const Euler &rotation() const { return m_rotation; }
    void setRotation(const Euler &rotation);
    void setRotation(float x, float y, float z);
    // Changes the order; the quaternion is kept and the angles re-derived.
    void setRotationOrder(EulerOrder order);
    [[nodiscard]] const Vec3 &scale() const { return m_scale; }
    void setScale(const Vec3 &scale) { m_scale = scale; }
    void setScale(float uniform) { m_scale = Vec3::Constant(uniform); }
    [[nodiscard]] const Vec3 &up() const { return m_up; }
    void setUp(const Vec3 &up) { m_up = up; }

    // Turns the object to face a world point (cameras: -Z toward it; others: +Z).
    void lookAt(const Vec3 &target);

    // Local matrix; recomputed from position, quaternion and scale by updateMatrix() unless
    // matrixAutoUpdate is false, in which case setMatrix() owns it.
    [[nodiscard]] const Mat4 &matrix() const { return m_matrix; }
    void setMatrix(const Mat4 &matrix);
    void updateMatrix();
    [[nodiscard]] const Mat4 &matrixWorld() const { return m_matrixWorld; }
    // Updates this object's world matrix and those of all descendants.
    virtual void updateMatrixWorld();
    // Updates the world matrix from the root down to this object, optionally also below it.
    void updateWorldMatrix(bool updateParents, bool updateChildren);
    bool matrixAutoUpdate = true;

    [[nodiscard]] Vec3 worldPosition() const;
    [[nodiscard]] Quat worldQuaternion() const;
    [[nodiscard]] Vec3 worldScale() const;
    // World direction of the local +Z axis (-Z for cameras).
    [[nodiscard]] virtual Vec3 worldDirection() const;
    [[nodiscard]] Vec3 localToWorld(const Vec3 &local) const;
    [[nodiscard]] Vec3 worldToLocal(const Vec3 &world) const;

    // Tree. add() moves the child from a previous parent; adding an ancestor or itself is
    // refused (returns false).
    bool add(std::shared_ptr<Object3D> child);
    void remove(const Object3D *child);
    void removeFromParent();
    void clear();
    [[nodiscard]] Object3D *parent() const { return m_parent; }
    [[nodiscard]] const std::vector<std::shared_ptr<Object3D>> &children() const
    {
        return m_children;
    }
    void traverse(const std::function<void(Object3D &)> &visit);
    // Skips invisible objects and everything below them.
    void traverseVisible(const std::function<void(Object3D &)> &visit);
    [[nodiscard]] Object3D *findByName(const QString &name);

    // Appends this object's own hits (not its children's) to out.
    virtual void raycast(const Raycaster &raycaster, std::vector<Intersection> &out) const;

    QString name;
    Layers layers;
    bool visible = true;
    // Drawing order across the scene: lower first, before depth sorting.
    int renderOrder = 0;
    // Skipped by the renderer when its bounding sphere is outside the camera's view.
    bool frustumCulled = true;
    QVariantMap userData;

private:
    std::uint64_t m_id;
    Vec3 m_position = Vec3::Zero();
    Quat m_quaternion = Quat::Identity();
    Euler m_rotation;
    Vec3 m_scale = Vec3::Ones();
    Vec3 m_up;
    Mat4 m_matrix = Mat4::Identity();
    Mat4 m_matrixWorld = Mat4::Identity();
    Object3D *m_parent = nullptr;
    std::vector<std::shared_ptr<Object3D>> m_children;
};

// A plain grouping node.
class Group final : public Object3D
{
public:
    [[nodiscard]] ObjectKind kind() const override { return ObjectKind::Group; }
};

} // namespace scene
