#pragma once

#include "annotation_editor/editor_3d/raycasting/editor_raycaster.h"

#include <memory>

namespace annotation_editor {

class NavigationRaycasting;

// The scene point under a screen position, around which a drag rotation orbits. Usable only
// after onSceneInitialized.
class CameraFocusPointFinder final
{
public:
    void onSceneInitialized(const ActiveCamerasProvider *camerasManager,
                            std::shared_ptr<NavigationRaycasting> navigationRaycasting);
    [[nodiscard]] std::optional<scene::Vec3> getFocusPoint(const QPointF &position);
    // The finder's own ray caster, bound to the cameras manager once the scene exists.
    [[nodiscard]] EditorRaycaster &raycaster() { return m_raycaster; }

private:
    EditorRaycaster m_raycaster;
    std::shared_ptr<NavigationRaycasting> m_navigationRaycasting;
};

} // namespace annotation_editor
