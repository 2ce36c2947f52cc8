#pragma once

#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"

#include "scene/math/ray.h"

#include <functional>
#include <memory>
#include <vector>

namespace annotation_editor {

class PersistentRayObject3d;
class RayObject3d;

// Draws the pointer rays: the ray of the hovered image pixel (a white line that follows the
// cursor-ray notifier) and the rays the user pinned (yellow lines).
class HelperObjects3dManager final : public ThreeMeshManager
{
public:
    struct PinnedRay
    {
        scene::Vec3 origin;
        scene::Vec3 direction;
    };

    HelperObjects3dManager();
    ~HelperObjects3dManager() override;

    // The cursor ray (when it exists), then the pinned rays.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;

    // Called with the cursor-ray notifier on each of its changes. The notifier owns the ray
    // the cursor line reads and must outlive this manager.
    template <typename Notifier> void onMouseCursorRayUpdated(const Notifier &notifier)
    {
        onCursorRayChanged(notifier.ray(), notifier.shouldRenderRayIn3d(),
                           notifier.persistentRaysRevision(), [&notifier] {
                               std::vector<PinnedRay> rays;
                               for (const auto &ray : notifier.persistentRays())
                                   rays.push_back({ray.origin, ray.direction});
                               return rays;
                           });
    }

    [[nodiscard]] const std::shared_ptr<RayObject3d> &cursorRay() const { return m_cursorRay; }
    [[nodiscard]] const std::vector<std::shared_ptr<PersistentRayObject3d>> &persistentRays() const
    {
        return m_persistentRays;
    }

private:
    void onCursorRayChanged(const scene::Ray &ray, bool visible, int persistentRaysRevision,
                            const std::function<std::vector<PinnedRay>()> &pinnedRays);
    void syncPersistentRays(const std::vector<PinnedRay> &rays);

    std::shared_ptr<RayObject3d> m_cursorRay;
    std::vector<std::shared_ptr<PersistentRayObject3d>> m_persistentRays;
    int m_persistentRaysRevision = 0;
};

} // namespace annotation_editor
