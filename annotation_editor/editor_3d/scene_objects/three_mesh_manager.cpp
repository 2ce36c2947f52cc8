#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"

#include "scene/core/scene_root.h"

#include <algorithm>

namespace annotation_editor {

SceneInteractionsProvider SceneInteractionsProvider::forScene(scene::Scene &scene)
{
    SceneInteractionsProvider provider;
    provider.removeFromScene = [&scene](const SceneObjects &objects) {
        for (const auto &object : objects)
            if (object && object->parent() == &scene)
                scene.remove(object.get());
    };
    provider.addToScene = [&scene](const SceneObjects &objects) {
        for (const auto &object : objects)
            if (object && object->parent() != &scene)
                scene.add(object);
    };
    return provider;
}

ThreeMeshManager::ThreeMeshManager() : m_sceneInitialized(std::make_unique<QPromise<void>>())
{
    m_sceneInitialized->start();
}

ThreeMeshManager::~ThreeMeshManager()
{
    if (!m_sceneInitializedDone)
        m_sceneInitialized->finish();
}

void ThreeMeshManager::onCameraUpdate(const scene::Mat4 &, const scene::Camera &) {}

void ThreeMeshManager::changeVisualization(const VisualizationSettings &) {}

void ThreeMeshManager::dispose()
{
    m_provider.reset();
    m_initialized = false;
}

SceneObjects ThreeMeshManager::joinScene(SceneInteractionsProvider provider,
                                         const VisualizationSettings &settings)
{
    m_provider = std::move(provider);
    if (m_sceneInitializedDone) {
        m_sceneInitialized = std::make_unique<QPromise<void>>();
        m_sceneInitialized->start();
    }
    m_sceneInitialized->finish();
    m_sceneInitializedDone = true;
    m_initialized = true;
    return createInitialScene(settings);
}

void ThreeMeshManager::addToScene(const SceneObjects &objects) const
{
    if (m_provider && m_provider->addToScene)
        m_provider->addToScene(objects);
}

void ThreeMeshManager::removeFromScene(const SceneObjects &objects) const
{
    if (m_provider && m_provider->removeFromScene)
        m_provider->removeFromScene(objects);
}

} // namespace annotation_editor
