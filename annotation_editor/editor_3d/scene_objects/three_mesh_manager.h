#pragma once

#include "scene/math/scene_math.h"

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scene {
class Camera;
class Object3D;
class Scene;
} // namespace scene

namespace annotation_editor {

struct VisualizationSettings;

using SceneObjects = std::vector<std::shared_ptr<scene::Object3D>>;

// How a mesh manager changes the scene it joined.
struct SceneInteractionsProvider
{
    std::function<void(const SceneObjects &)> removeFromScene;
    // Adds each object that is not already a direct child of the scene, in list order.
    std::function<void(const SceneObjects &)> addToScene;

    // Both callbacks bound to the scene (which must outlive the provider's use).
    [[nodiscard]] static SceneInteractionsProvider forScene(scene::Scene &scene);
};

// The base of everything that puts content into a 3D viewer's scene. The viewer joins a manager
// to its scene with joinScene, tells it about camera and visualization changes, and disposes
// of it when either goes away.
class ThreeMeshManager
{
public:
    ThreeMeshManager();
    virtual ~ThreeMeshManager();
    ThreeMeshManager(const ThreeMeshManager &) = delete;
    ThreeMeshManager &operator=(const ThreeMeshManager &) = delete;

    // The objects the manager wants in the scene at the start.
    [[nodiscard]] virtual SceneObjects
    createInitialScene(const VisualizationSettings &settings) = 0;
    // After every accepted render step.
    virtual void onCameraUpdate(const scene::Mat4 &viewProjection, const scene::Camera &camera);
    virtual void changeVisualization(const VisualizationSettings &settings);
    // Kinds remove and free their own objects first, then call this.
    virtual void dispose();

    // The viewer's order when it builds its scene: provider set, sceneInitialized completed
    // (a fresh one when the last had completed), initialized, then the initial objects.
    [[nodiscard]] SceneObjects joinScene(SceneInteractionsProvider provider,
                                         const VisualizationSettings &settings);

    [[nodiscard]] const std::optional<SceneInteractionsProvider> &sceneInteractionsProvider() const
    {
        return m_provider;
    }
    [[nodiscard]] bool initialized() const { return m_initialized; }
    // Completes when the manager joins a scene.
    [[nodiscard]] QFuture<void> sceneInitialized() const { return m_sceneInitialized->future(); }

protected:
    // Both do nothing while the manager has not joined a scene.
    void addToScene(const SceneObjects &objects) const;
    void removeFromScene(const SceneObjects &objects) const;

private:
    std::optional<SceneInteractionsProvider> m_provider;
    bool m_initialized = false;
    std::unique_ptr<QPromise<void>> m_sceneInitialized;
    bool m_sceneInitializedDone = false;
};

} // namespace annotation_editor
