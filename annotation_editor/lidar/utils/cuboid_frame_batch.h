#pragma once

#include "annotation_editor/editor_3d/scene_objects/cuboid_interaction_subject.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/lidar/utils/cuboid_render_info.h"
#include "annotation_editor/lidar/utils/cuboid_wireframe_layout.h"

#include "scene/math/box3.h"
#include "scene/objects/instanced_mesh.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace annotation_editor {

// The invisible instanced box that picking tests: one instance per cuboid slot of a frame,
// each with the raycast info of its cuboid (when the cuboid can be picked).
class CuboidInteractionInstancedMesh final : public scene::InstancedMesh,
                                             public CuboidInteractionSubject
{
public:
    using scene::InstancedMesh::InstancedMesh;

    // Entry i of the raycast list for a hit on instance i (0 <= i < list length).
    [[nodiscard]] std::optional<CuboidRaycastInfo>
    cuboidRaycastInfo(const scene::Intersection &intersection) const override;
    void clearRaycastInfo() { m_raycastInfos.clear(); }
    // Grows the list with empty entries up to the instance.
    void setRaycastInfoAt(std::size_t instance, const kestrum::common::LidarFrameKey &frameKey,
                          const QUuid &objectId);
    [[nodiscard]] const std::vector<std::optional<CuboidRaycastInfo>> &raycastInfos() const
    {
        return m_raycastInfos;
    }

private:
    std::vector<std::optional<CuboidRaycastInfo>> m_raycastInfos;
};

// All cuboids of one frame as three scene objects: one line-segments object for the edges and
// heading marks, one mesh for the front faces (both over flat float buffers rewritten in place
// while the cuboid count stays the same, reallocated to the exact size otherwise) and the
// invisible instanced mesh for picking, which grows by doubling and never shrinks.
class CuboidFrameBatch final
{
public:
    static constexpr std::size_t kMinRaycastCapacity = 8;
    static constexpr std::size_t kMaxRaycastCapacity = std::size_t{1} << 20;

    // Scratch values shared by every write of one manager (writes are not re-entrant).
    struct Scratch
    {
        cuboid_wireframe_layout::Corners corners;
        scene::Mat4 matrix = scene::Mat4::Identity();
    };
    using ColorOf =
        std::function<scene::Color(const kestrum::common::pointcloud::PointCloudCuboid &)>;
    // One cuboid to write; the cuboid must live until the write returns.
    struct Slot
    {
        const kestrum::common::pointcloud::PointCloudCuboid *cuboid = nullptr;
        // The frame of the raycast info; none: the cuboid cannot be picked.
        const kestrum::common::LidarFrameKey *frameKey = nullptr;
        QUuid objectId;
    };

    // maxRaycastCapacity: the most instances one interaction mesh holds (a smaller value only
    // in tests).
    CuboidFrameBatch(std::shared_ptr<scene::BufferGeometry> unitBox,
                     std::shared_ptr<scene::Material> invisibleMaterial, bool visible,
                     std::size_t maxRaycastCapacity = kMaxRaycastCapacity);

    // Rewrites every slot. Returns false when the frame holds more cuboids than one interaction
    // mesh can: they are drawn but none of them can be picked.
    bool setCuboids(std::span<const Slot> cuboidSlots, const ColorOf &colorOf, Scratch &scratch,
                    bool visible);
    bool setCuboids(std::span<const PointCloudCuboidRenderInfo> infos, const ColorOf &colorOf,
                    Scratch &scratch, bool visible);
    void setVisible(bool visible);
    // The interaction meshes replaced by a larger one since the last call.
    [[nodiscard]] SceneObjects takeRemovedRaycastObjects();

    [[nodiscard]] const std::shared_ptr<scene::LineSegments> &wireframe() const
    {
        return m_wireframe;
    }
    [[nodiscard]] const std::shared_ptr<scene::Mesh> &frontFaces() const { return m_frontFaces; }
    [[nodiscard]] const std::shared_ptr<CuboidInteractionInstancedMesh> &interactionMesh() const
    {
        return m_interactionMesh;
    }
    [[nodiscard]] std::size_t raycastCapacity() const { return m_raycastCapacity; }
    // Wireframe, front faces, then the interaction mesh when there is one.
    [[nodiscard]] SceneObjects objects() const;

private:
    void ensureCapacity(std::size_t count);
    void ensureRaycastCapacity(std::size_t count);
    void writeCuboidAt(std::size_t index, const scene::Color &color, const Slot &slot,
                       Scratch &scratch);
    void flagGeometriesDirty();

    std::shared_ptr<scene::BufferGeometry> m_unitBox;
    std::shared_ptr<scene::Material> m_invisibleMaterial;
    std::shared_ptr<scene::BufferGeometry> m_wireframeGeometry;
    std::shared_ptr<scene::BufferGeometry> m_frontFaceGeometry;
    std::shared_ptr<scene::LineSegments> m_wireframe;
    std::shared_ptr<scene::Mesh> m_frontFaces;
    std::shared_ptr<scene::BufferAttribute> m_wirePositions;
    std::shared_ptr<scene::BufferAttribute> m_wireColors;
    std::shared_ptr<scene::BufferAttribute> m_facePositions;
    std::shared_ptr<scene::BufferAttribute> m_faceColors;
    std::shared_ptr<CuboidInteractionInstancedMesh> m_interactionMesh;
    std::size_t m_maxRaycastCapacity;
    std::size_t m_raycastCapacity = 0;
    SceneObjects m_removedRaycastObjects;
    // Bounds of the corners written since the last flag (every wireframe vertex lies in the
    // corners' box and within their furthest distance from its centre).
    scene::Box3 m_wireBox;
    scene::Box3 m_faceBox;
    bool m_pickingRefused = false;
};

} // namespace annotation_editor
