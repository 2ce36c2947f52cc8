#pragma once

#include "annotation_editor/editor_3d/visualization/visualization_mode.h"

#include "kestrum_common/lidar/lidar_data.h"

#include <Eigen/Geometry>

#include <QSize>

#include <map>
#include <mutex>

namespace scene {
class Texture;
}

namespace annotation_editor {

class FramePointsLayer;

// A camera image texture of a frame, as the texture pool gave it.
struct ImageProjectionTexture
{
    std::shared_ptr<scene::Texture> texture;
    // The address prefix of the camera image it was loaded from.
    QString imageUrl;
    // The image's own size in pixels; without it the texture cannot be projected.
    std::optional<QSize> originalImageSize;
    // Decoded from the compressed GPU format: linear colour, rows not flipped.
    bool isKtxTexture = false;
};

// Offsets and rotation applied to a camera's pose (stored calibration or the edit on top).
struct ImageProjectionCalibration
{
    Eigen::Vector3d offset = Eigen::Vector3d::Zero();
    Eigen::Quaterniond rotation = Eigen::Quaterniond::Identity();

    bool operator==(const ImageProjectionCalibration &other) const
    {
        return offset == other.offset && rotation.coeffs() == other.rotation.coeffs();
    }
};

// The per-camera uniforms of one layer, one element per accepted camera, all in one order.
struct ImageProjectionCameraUniforms
{
    int calibrationCameraIndex = -1;
    std::vector<scene::Vec3> directionForward;
    std::vector<scene::Vec4> extrinsicHeading;
    std::vector<scene::Vec3> extrinsicPosition;
    std::vector<float> cx, cy, fx, fy;
    std::vector<float> k1, k2, k3, k4, p1, p2;
    std::vector<float> dsXi, dsAlpha, isDoubleSphere;
    std::vector<std::shared_ptr<scene::Texture>> textures;
    std::vector<scene::Vec2> textureSize;
    std::vector<float> textureNeedsFlipY;

    [[nodiscard]] int count() const { return int(directionForward.size()); }
    // Writes every uniform into the map (the calibration index as an int).
    void writeTo(std::map<std::string, scene::UniformValue> &uniforms) const;
};

// Colours each lidar point with the pixel of the camera of its frame in whose image it lies
// nearest to the principal point; points no camera sees are transparent. While a camera is
// being calibrated only that camera colours, with the edited calibration on top of the stored
// one. A layer's shader has one array element per accepted camera (at most the vertex
// shader's guaranteed 16 texture units); with none it colours every point transparent.
class ImageProjectionVisualizationMode final : public VisualizationMode
{
public:
    using TexturesByLayerKey = std::map<QString, std::vector<ImageProjectionTexture>>;

    static constexpr int kMaxCameras = 16;
    static constexpr double kMinDepth = 0.1;
    static constexpr double kMaxDepth = 2000;

    // The textures of each frame by its key text.
    explicit ImageProjectionVisualizationMode(TexturesByLayerKey texturesByLayerKey);

    [[nodiscard]] VisualizationModeName modeName() const override
    {
        return VisualizationModeName::imageProjection;
    }
    // The same textures with the camera being calibrated and the edit's offset and rotation
    // (what is not given stays).
    [[nodiscard]] std::shared_ptr<ImageProjectionVisualizationMode>
    withCameraCalibration(std::optional<kestrum::common::LidarCameraImage> cameraUnderCalibration,
                          std::optional<Eigen::Vector3d> position,
                          std::optional<Eigen::Quaterniond> rotation) const;

    // The uniforms of the layer's accepted cameras.
    [[nodiscard]] ImageProjectionCameraUniforms cameraUniforms(const FramePointsLayer &layer) const;
    // Fills the material's camera uniforms for the layer and remembers the layer's camera
    // count, which its shader text and program key carry. Call before the text is written.
    void changeLayerColors(scene::Material &material, const FramePointsLayer &layer) const;

    [[nodiscard]] QString
    programCacheKey(const kestrum::common::LidarFrameKey &layerKey) const override;
    [[nodiscard]] bool equals(const VisualizationMode &other) const override;

    // The shader text for count cameras.
    [[nodiscard]] static QString shaderText(int cameraCount);

    [[nodiscard]] const std::optional<kestrum::common::LidarCameraImage> &
    cameraUnderCalibration() const
    {
        return m_cameraUnderCalibration;
    }
    [[nodiscard]] const ImageProjectionCalibration &calibrationAdjustment() const
    {
        return m_calibrationAdjustment;
    }

protected:
    [[nodiscard]] QString
    glslFunctionGetColorCacheKey(const kestrum::common::LidarFrameKey &layerKey) const override;
    [[nodiscard]] QString
    glslFunctionGetColorText(const kestrum::common::LidarFrameKey &layerKey) const override;

private:
    [[nodiscard]] int cameraCountOfLayer(const QString &layerKey) const;

    std::shared_ptr<const TexturesByLayerKey> m_texturesByLayerKey;
    ImageProjectionCalibration m_calibrationAdjustment;
    std::optional<kestrum::common::LidarCameraImage> m_cameraUnderCalibration;
    // The camera count last given to each layer; shared by the copies of this mode.
    struct LayerCameraCounts
    {
        std::mutex mutex;
        std::map<QString, int> counts;
    };
    std::shared_ptr<LayerCameraCounts> m_layerCameraCounts;
};

} // namespace annotation_editor
