#pragma once

#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "annotation_editor/lidar/utils/ego_vehicle_model.h"

#include "scene/math/color.h"
#include "scene/math/scene_math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {
struct LidarFrame;
} // namespace kestrum::common

namespace scene {
class BufferGeometry;
class Material;
class Object3D;
class ShaderMaterial;
} // namespace scene

namespace annotation_editor {

class EgoModelLoader;

// Marks where the ego vehicle was in each lidar frame: one marker per loading of a frame at the
// frame's lidar sensor pose, drawn as a screen-constant heading gizmo, a sphere with a
// forward pyramid, or a clone of the shared vehicle model. Only the markers of staged frames
// are in the scene.
class CarPathMeshManager final : public ThreeMeshManager, public SupportsFramesBasedVisibility
{
public:
    enum class Representation { heading, sphere, model };

    static constexpr std::uint32_t kMarkerColor = 0xFFFF5C00;

    // The loader is shared by every manager of the process and must outlive this one.
    CarPathMeshManager(std::vector<kestrum::common::LidarFrameKey> displayableFrames,
                       EgoVisualizationMode mode, bool enabled,
                       std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged,
                       EgoModelLoader &modelLoader);
    ~CarPathMeshManager() override;

    // The markers of the staged frames, whatever the enabled switch.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void dispose() override;

    void loadCarPath(const std::vector<kestrum::common::LidarFrame> &frames,
                     EgoVehicleModel vehicleModel);
    void setMode(EgoVisualizationMode mode);
    void setEnabled(bool enabled);

    [[nodiscard]] Representation representation() const { return m_representation; }
    [[nodiscard]] const std::map<kestrum::common::LidarFrameKey,
                                 std::vector<std::shared_ptr<scene::Object3D>>> &
    markers() const
    {
        return m_markers;
    }
    [[nodiscard]] const scene::Color &markerColor() const { return m_markerColor; }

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
    struct EgoPose
    {
        scene::Vec3 position;
        scene::Quat orientation;
    };

    [[nodiscard]] std::shared_ptr<scene::Object3D> buildEgoObject(const EgoPose &pose);
    void addSphereMarker(scene::Object3D &group);
    void addHeadingGizmo(scene::Object3D &group);
    void addEgo(const std::shared_ptr<scene::Object3D> &group, EgoVehicleModel model);
    void rebuildMeshes();
    void releaseUnsharedShapes(scene::Object3D &marker) const;
    [[nodiscard]] bool isSharedShape(const scene::BufferGeometry *shape) const;
    [[nodiscard]] SceneObjects
    objectsForFrames(const std::vector<kestrum::common::LidarFrameKey> &frames) const;

    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_initiallyStagedFrames;
    EgoModelLoader &m_modelLoader;
    std::map<kestrum::common::LidarFrameKey, std::vector<EgoPose>> m_poses;
    std::map<kestrum::common::LidarFrameKey, std::vector<std::shared_ptr<scene::Object3D>>>
        m_markers;
    scene::Color m_markerColor{1, 1, 1, 1};
    EgoVehicleModel m_vehicleModel = EgoVehicleModel::kestrum1024;
    Representation m_representation;
    // Raised by every rebuild and by dispose; a model load of an older generation is dropped.
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
    std::shared_ptr<scene::BufferGeometry> m_sphereShape;
    std::shared_ptr<scene::Material> m_sphereMaterial;
    std::shared_ptr<scene::BufferGeometry> m_pyramidShape;
    std::shared_ptr<scene::Material> m_pyramidMaterial;
    std::shared_ptr<scene::BufferGeometry> m_gizmoShape;
    std::shared_ptr<scene::ShaderMaterial> m_gizmoMaterial;
};

// The colour with its HSL lightness raised by amount and clamped to 0..1 (hue, saturation and
// alpha kept).
[[nodiscard]] scene::Color lightenColor(const scene::Color &color, double amount);

} // namespace annotation_editor
