#pragma once

#include "scene/core/raycaster.h"

#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

class ActiveCamerasProvider;

// Every picking of the 3D editor: the camera under a screen point, the ray through it and its
// hits on objects and planes. Positions are global logical screen positions. Until a camera
// provider is set, and for points outside every camera's viewport, the ray runs from the
// origin along -Z.
class EditorRaycaster final
{
public:
    // World distance within which a line counts as hit.
    static constexpr float kLineThreshold = 0.3f;

    EditorRaycaster();

    // The provider is not owned; it must outlive this ray caster or be replaced first.
    void setCameraProvider(const ActiveCamerasProvider *provider) { m_cameraProvider = provider; }
    [[nodiscard]] const ActiveCamerasProvider *cameraProvider() const { return m_cameraProvider; }

    // The ray caster's own ray, overwritten by the next call.
    const scene::Ray &getRay(const QPointF &position);
    scene::Raycaster &getRaycaster(const QPointF &position);

    // Hits on the objects and their descendants, nearest first. An object is tested only when
    // its layers share a bit with the ray caster's; its children are visited either way.
    [[nodiscard]] std::vector<scene::Intersection>
    getIntersections(const QPointF &position,
                     const std::vector<std::shared_ptr<scene::Object3D>> &objects);
    // Whether any of the objects (or their descendants) is hit; stops at the first that is.
    [[nodiscard]] bool intersectsAny(const QPointF &position,
                                     const std::vector<std::shared_ptr<scene::Object3D>> &objects);

    [[nodiscard]] bool pointIsInAnyCameraViewport(const QPointF &position) const;
    [[nodiscard]] bool pointIsInPrimaryCameraViewport(const QPointF &position) const;

    // The hit of the ray on the plane; none when the ray is parallel or points away.
    [[nodiscard]] std::optional<scene::Vec3> findIntersectionWithPlane(const QPointF &position,
                                                                       const scene::Plane &plane);
    // The plane of normal (0, 0, 1) and constant z: the horizontal plane at height -z.
    [[nodiscard]] std::optional<scene::Vec3> findIntersectionWithXY(const QPointF &position,
                                                                    float z = 0);

private:
    void prepareForRaycasting(const QPointF &position);

    scene::Raycaster m_raycaster;
    const ActiveCamerasProvider *m_cameraProvider = nullptr;
    std::vector<scene::Intersection> m_scratchIntersections;
};

} // namespace annotation_editor
