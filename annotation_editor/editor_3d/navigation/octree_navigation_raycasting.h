#pragma once

#include "annotation_editor/editor_3d/raycasting/navigation_raycasting.h"
#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"

#include "kestrum_common/lidar/lidar_sequence.h"

#include <QCoroTask>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace scene {
struct Ray;
class Raycaster;
} // namespace scene

namespace annotation_editor {

class AsynchronousOctreeForApproximationCreator;
class PointCloudApproximationOctree;

// Navigation ray casting against approximations of the staged frames' point clouds: the
// primary content first, the extended (fallback) content when that misses. As a mesh manager
// it draws the approximation boxes as wireframes while enabled (a debugging aid).
class PointCloudApproximationForNavigationRaycasting : public ThreeMeshManager,
                                                       public SupportsFramesBasedVisibility,
                                                       public NavigationRaycasting
{
public:
    std::optional<scene::Vec3> raycast(EditorRaycaster &raycaster,
                                       const QPointF &screenPosition) override;
    // The point nearest to the ray among the frames' hits; none when no frame gives one.
    [[nodiscard]] virtual std::optional<scene::Vec3>
    intersectPrimaryContent(const scene::Ray &ray,
                            const std::vector<kestrum::common::LidarFrameKey> &frames) = 0;
    [[nodiscard]] virtual std::optional<scene::Vec3>
    intersectExtendedContent(const scene::Ray &ray,
                             const std::vector<kestrum::common::LidarFrameKey> &frames) = 0;

    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    // The frames' debug objects in key order, made once per frame that has content.
    [[nodiscard]] SceneObjects
    getObjectsForDebugging(const std::vector<kestrum::common::LidarFrameKey> &frames);

protected:
    PointCloudApproximationForNavigationRaycasting(bool enabled,
                                                   const std::vector<int> &leftOutFrameIndices,
                                                   const kestrum::common::LidarSequence &sequence);

    // Stages the frame when it was not displayable yet.
    void addDisplayableFrame(const kestrum::common::LidarFrameKey &frameKey);
    // Empty while the frame has no content to draw yet (nothing is cached then).
    [[nodiscard]] virtual SceneObjects
    createObjectsForDebugging(const kestrum::common::LidarFrameKey &frameKey) = 0;

    [[nodiscard]] std::vector<kestrum::common::LidarFrameKey>
    displayableSequenceFrames() const override
    {
        return m_displayableFrames;
    }
    [[nodiscard]] std::optional<std::vector<kestrum::common::LidarFrameKey>>
    initiallyStagedFrames() const override;
    void doShowStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;
    void doHideStagedObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) override;

    kestrum::common::LidarSequence m_sequence;

private:
    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::vector<kestrum::common::LidarFrameKey> m_initiallyStagedFrames;
    std::map<kestrum::common::LidarFrameKey, SceneObjects> m_debugObjects;
};

// The approximation by one octree per frame, built in the octree worker pool.
class OctreePointCloudApproximationForNavigationRaycasting final
    : public PointCloudApproximationForNavigationRaycasting
{
public:
    static constexpr int kOctreeMaxDepth = 8;

    // Stages every frame (or, with frames left out by their sequence index, the others) and
    // starts building every frame's tree.
    OctreePointCloudApproximationForNavigationRaycasting(
        bool enabled, const std::vector<int> &leftOutFrameIndices,
        const kestrum::common::LidarSequence &sequence,
        std::unique_ptr<AsynchronousOctreeForApproximationCreator> creator = {});
    ~OctreePointCloudApproximationForNavigationRaycasting() override;

    // Makes the frame displayable (staging it) and builds its tree; the tree that arrives last
    // for a frame is kept.
    QCoro::Task<void> addFrame(const kestrum::common::LidarFrame &frame);

    std::optional<scene::Vec3>
    intersectPrimaryContent(const scene::Ray &ray,
                            const std::vector<kestrum::common::LidarFrameKey> &frames) override;
    std::optional<scene::Vec3>
    intersectExtendedContent(const scene::Ray &ray,
                             const std::vector<kestrum::common::LidarFrameKey> &frames) override;

    // Stops the octree pool; trees that arrive later are dropped.
    void dispose() override;

    [[nodiscard]] std::shared_ptr<PointCloudApproximationOctree>
    octree(const kestrum::common::LidarFrameKey &frameKey) const;
    // Tree requests that have not arrived or failed yet.
    [[nodiscard]] int pendingBuildCount() const { return m_pendingBuilds; }
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

protected:
    SceneObjects createObjectsForDebugging(const kestrum::common::LidarFrameKey &frameKey) override;

private:
    // Requests one frame's tree and stores it when it arrives; a failure is logged.
    QCoro::Task<void> buildOctree(kestrum::common::LidarFrame frame);

    std::unique_ptr<AsynchronousOctreeForApproximationCreator> m_creator;
    std::map<kestrum::common::LidarFrameKey, std::shared_ptr<PointCloudApproximationOctree>>
        m_octrees;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_pendingBuilds = 0;
    bool m_disposed = false;
};

} // namespace annotation_editor
