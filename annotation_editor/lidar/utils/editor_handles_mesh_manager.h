#pragma once

#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/tools/common/handle.h"

#include <memory>
#include <utility>
#include <vector>

namespace scene {
class BufferGeometry;
class Material;
} // namespace scene

namespace annotation_editor {

class Editor3dContentInteractionsCubit;

// Draws the 3D handles of the active lidar tool: axis arrow pairs, face arrows, rotation rings,
// plane discs and invisible pick spheres on polyline vertices. One set of handle objects per
// frame (handles of no frame under a shared key); only staged frames' objects are in the scene.
// Every pickable part carries its handle in its user data; the pickable objects are
// registered with the interactions holder. Objects are rebuilt only for new or changed handles;
// replaced and removed objects give their own materials and shapes back.
class EditorHandlesMeshManager final : public ThreeMeshManager, public SupportsFramesBasedVisibility
{
public:
    using HandleObjects = std::vector<std::pair<HandlePtr, std::shared_ptr<scene::Object3D>>>;

    // The holder must outlive the manager.
    EditorHandlesMeshManager(std::vector<kestrum::common::LidarFrameKey> displayableFrames,
                             Editor3dContentInteractionsCubit &interactions,
                             std::optional<std::vector<kestrum::common::LidarFrameKey>>
                                 initiallyStagedFrames = std::nullopt);
    ~EditorHandlesMeshManager() override;

    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    // Handles that are not 3D handles are ignored. An unsupported kind is reported and gets an
    // empty object.
    void replaceAllHandles(const std::vector<HandlePtr> &handles);
    // Keeps the pick spheres about the same size on screen.
    void onCameraUpdate(const scene::Mat4 &viewProjection, const scene::Camera &camera) override;

    // The key of handles that belong to no frame.
    [[nodiscard]] static const kestrum::common::LidarFrameKey &frameIndependentHandlesFrameKey();
    [[nodiscard]] const std::vector<std::pair<kestrum::common::LidarFrameKey, HandleObjects>> &
    handleObjects() const
    {
        return m_handleObjects;
    }
    // The object held for the handle (same uid and value), if any.
    [[nodiscard]] std::shared_ptr<scene::Object3D> objectOf(const HandlePtr &handle) const;

protected:
    [[nodiscard]] std::vector<kestrum::common::LidarFrameKey>
    displayableSequenceFrames() const override
    {
        return m_displayableFrames;
    }
    [[nodiscard]] std::optional<std::vector<kestrum::common::LidarFrameKey>>
    initiallyStagedFrames() const override
    {
        return m_initiallyStaged;
    }
    void doShowStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;
    void doHideStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;

private:
    struct Shapes;

    [[nodiscard]] SceneObjects
    objectsForFrames(const std::vector<kestrum::common::LidarFrameKey> &frames) const;
    [[nodiscard]] std::shared_ptr<scene::Object3D> createObjectForHandle(const HandlePtr &handle);
    // Releases what the object owns (not the shared shapes).
    void releaseObject(scene::Object3D &object) const;

    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_initiallyStaged;
    Editor3dContentInteractionsCubit &m_interactions;
    std::unique_ptr<Shapes> m_shapes;
    std::vector<std::pair<kestrum::common::LidarFrameKey, HandleObjects>> m_handleObjects;
};

} // namespace annotation_editor
