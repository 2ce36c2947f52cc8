#pragma once

#include "annotation_editor/editor_3d/camera/camera_rotation.h"
#include "annotation_editor/editor_3d/scene_objects/supports_frames_based_visibility.h"
#include "annotation_editor/editor_3d/scene_objects/three_mesh_manager.h"
#include "kestrum_common/lidar/lidar_data.h"

#include <QString>

#include <Eigen/Geometry>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace scene {
class BufferGeometry;
class Mesh;
class MeshBasicMaterial;
class Texture;
} // namespace scene

namespace annotation_editor {

// A camera's calibration delta: position delta (world axes) and rotation delta.
using CameraCalibrationDelta = std::pair<Eigen::Vector3d, Eigen::Quaterniond>;
// By the camera's sensor-id text (its code, or its index in decimal).
using CameraCalibrationDeltas = std::map<QString, CameraCalibrationDelta>;

// Shows the camera images of each frame in the scene as curved textured panels on a sphere of
// the chosen radius around each camera, posed like the camera (with its calibration delta and
// a global rotation correction). Panels of staged frames are in the scene while enabled.
// Textures belong to the texture pool and are never released here.
class CameraImagePanelsMeshManager final : public ThreeMeshManager,
                                           public SupportsFramesBasedVisibility
{
public:
    using FrameImages =
        std::map<kestrum::common::LidarFrameKey, std::vector<kestrum::common::LidarCameraImage>>;
    using FrameTextures =
        std::map<kestrum::common::LidarFrameKey, std::vector<std::shared_ptr<scene::Texture>>>;

    struct PanelEntry
    {
        std::shared_ptr<scene::Mesh> mesh;
        std::shared_ptr<scene::MeshBasicMaterial> material;
        std::shared_ptr<scene::BufferGeometry> geometry;
        kestrum::common::LidarCameraImage image;
        std::shared_ptr<scene::Texture> texture;
        int width = 0;
        int height = 0;
        double distance = 0;
        int gridColumns = 0;
        int gridRows = 0;
        std::optional<CameraCalibrationDelta> calibrationDelta;
    };

    CameraImagePanelsMeshManager(
        std::vector<kestrum::common::LidarFrameKey> displayableFrames,
        std::optional<std::vector<kestrum::common::LidarFrameKey>> initiallyStaged,
        Rotation rotationCorrection, bool enabled, double distance, double opacity);
    ~CameraImagePanelsMeshManager() override;

    // The panels of the staged frames while enabled.
    [[nodiscard]] SceneObjects createInitialScene(const VisualizationSettings &settings) override;
    void dispose() override;

    // Frames present in both maps are stored and rebuilt; the others are skipped.
    void onTexturesChanged(const FrameImages &images, const FrameTextures &textures);
    void setCalibrationDeltas(CameraCalibrationDeltas deltas);
    void setDistance(double distance);
    void setOpacity(double opacity);
    // Every camera gets a panel again.
    void setEnabledCameraIndices();

    [[nodiscard]] const std::map<kestrum::common::LidarFrameKey, std::map<int, PanelEntry>> &
    panelEntries() const
    {
        return m_entries;
    }
    [[nodiscard]] const CameraCalibrationDeltas &calibrationDeltas() const
    {
        return m_calibrationDeltas;
    }
    [[nodiscard]] double distance() const { return m_distance; }
    [[nodiscard]] double opacity() const { return m_opacity; }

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
    struct ImageSize
    {
        int width = 0;
        int height = 0;
    };

    [[nodiscard]] static std::optional<ImageSize>
    imageSizeFromTexture(const scene::Texture &texture);
    void rebuildFrame(const kestrum::common::LidarFrameKey &frameKey);
    void rebuildAllFrames();
    void applyTransform(scene::Mesh &mesh, const kestrum::common::LidarCameraImage &image,
                        const std::optional<CameraCalibrationDelta> &delta) const;
    [[nodiscard]] std::optional<CameraCalibrationDelta>
    deltaFor(const kestrum::common::LidarCameraImage &image) const;
    [[nodiscard]] bool isStaged(const kestrum::common::LidarFrameKey &frameKey);
    [[nodiscard]] SceneObjects
    activePanelObjects(const std::vector<kestrum::common::LidarFrameKey> &frames) const;

    std::vector<kestrum::common::LidarFrameKey> m_displayableFrames;
    std::optional<std::vector<kestrum::common::LidarFrameKey>> m_initiallyStagedFrames;
    Rotation m_rotationCorrection;
    double m_distance;
    double m_opacity;
    CameraCalibrationDeltas m_calibrationDeltas;
    std::map<kestrum::common::LidarFrameKey, std::map<int, PanelEntry>> m_entries;
    FrameImages m_images;
    FrameTextures m_textures;
};

} // namespace annotation_editor
