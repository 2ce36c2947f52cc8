#pragma once

#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"
#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "kestrum_common/lidar/lidar_frame_info_list.h"

#include "scene/core/object3d.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace scene {
class InstancedMesh;
} // namespace scene

namespace annotation_editor {

// The barriers of the distance-from-ego ruler in one scene group: per barrier a translucent
// wall (an open cylinder of the barrier's radius, 10 m high) and a 0.5 m ring just outside it,
// as two instanced meshes with one instance per frame of the sequence's range, centred on
// that frame's lidar sensor. An instance is shown (scaled) only for a staged frame whose
// barrier is visible; all others are scaled to nothing.
class DistanceFromEgoBarriersObject3d final : public scene::Object3D,
                                              public SupportsFramesBasedVisibility
{
public:
    struct MeshPair
    {
        std::shared_ptr<scene::InstancedMesh> wall;
        std::shared_ptr<scene::InstancedMesh> ring;
        double distance = 0;
        std::uint32_t color = 0;
    };

    static constexpr float kWallHeight = 10.0f;
    static constexpr float kRingWidth = 0.5f;
    static constexpr int kSegments = 32;
    static constexpr float kOpacity = 0.5f;

    DistanceFromEgoBarriersObject3d(
        std::vector<kestrum::common::LidarFrameKey> displayableFrames,
        DistanceFromEgoRulerCubitState state, kestrum::common::IndicesInclusiveRange frameRange,
        std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged);
    ~DistanceFromEgoBarriersObject3d() override;

    [[nodiscard]] scene::ObjectKind kind() const override { return scene::ObjectKind::Group; }

    void onFramesLoaded(const std::vector<kestrum::common::LidarFrame> &frames);
    void onDistanceFromEgoRulerCubitStateChanged(const DistanceFromEgoRulerCubitState &state);

    [[nodiscard]] const std::map<QString, MeshPair> &meshPairs() const { return m_pairs; }
    [[nodiscard]] const DistanceFromEgoRulerCubitState &state() const { return m_state; }

protected:
    [[nodiscard]] std::vector<kestrum::common::LidarFrameKey>
    displayableSequenceFrames() const override
    {
        return m_displayableFrames;
    }
    [[nodiscard]] std::optional<std::vector<kestrum::common::LidarFrameKey>>
    initiallyStagedFrames() const override
    {
        return m_initiallyStagedFrames;
    }
    void doShowStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;
    void doHideStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;

private:
    [[nodiscard]] static bool isBarrierVisible(const DistanceFromEgoRulerCubitState &state,
                                               const DistanceBarrier &barrier);
    [[nodiscard]] int listIndexOf(const kestrum::common::LidarFrameKey &key) const;
    [[nodiscard]] int count() const;
    void syncBarrierMeshes();
    void refreshAllBarrierVisibility();
    void releasePair(const MeshPair &pair);
    [[nodiscard]] MeshPair createBarrierMeshPair(const DistanceBarrier &barrier) const;
    void initializeMeshPositions(const MeshPair &pair);
    void placeHiddenInstance(const MeshPair &pair, int listIndex,
                             const kestrum::common::LidarFrame &frame);
    static void setInstanceVisible(const MeshPair &pair, int listIndex, bool visible);
    static void markPairChanged(const MeshPair &pair);

    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_initiallyStagedFrames;
    kestrum::common::LidarFrameInfoList m_frames;
    DistanceFromEgoRulerCubitState m_state;
    std::map<QString, MeshPair> m_pairs;
};

// The scene manager of the barriers: the barriers group enters the scene once, when the
// manager joins it; the barriers come and go inside it.
class DistanceFromEgoBarrierAnnotationsManager final : public ThreeMeshManager,
                                                       public ReactsToStagedFramesChange
{
public:
    DistanceFromEgoBarrierAnnotationsManager(
        std::vector<kestrum::common::LidarFrameKey> displayableFrames,
        DistanceFromEgoRulerCubitState state, kestrum::common::IndicesInclusiveRange frameRange,
        std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged);

    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void onFramesLoaded(const std::vector<kestrum::common::LidarFrame> &frames);
    void onDistanceFromEgoRulerCubitStateChanged(const DistanceFromEgoRulerCubitState &state);
    void onFramesVisibilityChanged(const FrameVisibilityList &visibility) override;

    [[nodiscard]] const std::shared_ptr<DistanceFromEgoBarriersObject3d> &barriers() const
    {
        return m_object3d;
    }

private:
    std::shared_ptr<DistanceFromEgoBarriersObject3d> m_object3d;
};

} // namespace annotation_editor
