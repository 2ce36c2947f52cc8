// The image projection mode's per-camera uniforms and its shader text.

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "annotation_editor/editor_3d/visualization/image_projection_visualization_mode.h"

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/camera/camera_model.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "scene/core/texture.h"
#include "scene/materials/shader_material.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace annotation_editor;
using kestrum::common::LidarCameraImage;

namespace {

LidarCameraImage projectionImage(const QString &url, double x)
{
    LidarCameraImage image;
    image.imageUrl = url;
    image.fx = image.fy = 50;
    image.cx = image.cy = 50;
    image.position = Eigen::Vector3d(x, 0, -1);
    image.sensorId = kestrum::common::StringCodeCameraSensorId{url.section('/', -1)};
    return image;
}

ImageProjectionTexture projectionTexture(const QString &urlPrefix, bool withSize = true)
{
    const std::array<std::uint8_t, 4> texel{255, 0, 0, 255};
    return ImageProjectionTexture{
        scene::Texture::fromBytes(texel, 1, 1, scene::TextureFormat::RGBA), urlPrefix,
        withSize ? std::optional(QSize(100, 80)) : std::nullopt, false};
}

kestrum::common::LidarFrame projectionFrame(std::vector<LidarCameraImage> images)
{
    auto frame = kestrum::common::LidarFrame::withKey({QStringLiteral("frame-1"), 1});
    frame.data.cameraImages = std::move(images);
    return frame;
}

} // namespace

TEST(ImageProjectionMode, AcceptedCamerasKeepTheUniformListsAligned)
{
    const FramePointsLayer layer(projectionFrame({
        projectionImage(QStringLiteral("https://img/front.jpg?sig=1"), -0.5),
        projectionImage(QStringLiteral("https://img/side.jpg"), 0.5),
        projectionImage(QStringLiteral("https://img/rear.jpg"), 2),
    }));
    ImageProjectionVisualizationMode mode(
        {{QStringLiteral("frame-1"),
          {projectionTexture(QStringLiteral("https://img/none")),
           projectionTexture(QStringLiteral("https://img/front")),
           projectionTexture(QStringLiteral("https://img/rear"), false),
           projectionTexture(QStringLiteral("https://img/side"))}}});
    const auto uniforms = mode.cameraUniforms(layer);
    ASSERT_EQ(uniforms.count(), 2);
    EXPECT_EQ(uniforms.calibrationCameraIndex, -1);
    EXPECT_FLOAT_EQ(uniforms.extrinsicPosition[0].x(), -0.5f);
    EXPECT_FLOAT_EQ(uniforms.extrinsicPosition[1].x(), 0.5f);
    for (const std::size_t size :
         {uniforms.extrinsicHeading.size(), uniforms.textures.size(), uniforms.textureSize.size(),
          uniforms.fx.size(), uniforms.isDoubleSphere.size(), uniforms.dsXi.size()}) {
        EXPECT_EQ(size, 2u);
    }
    EXPECT_EQ(uniforms.textureSize[0], scene::Vec2(100, 80));
    EXPECT_EQ(uniforms.textureNeedsFlipY[0], 1.0f);
    // An identity heading looks along +z.
    EXPECT_EQ(uniforms.directionForward[0], scene::Vec3(0, 0, 1));
}

TEST(ImageProjectionMode, CalibrationCameraAndDoubleSphereFlagFollowTheCamera)
{
    auto side = projectionImage(QStringLiteral("https://img/side.jpg"), 0.5);
    side.model = kestrum::common::CameraModel::doubleSphere;
    const auto front = projectionImage(QStringLiteral("https://img/front.jpg"), -0.5);
    auto frame = projectionFrame({front, side});
    frame.cameraCalibrationData = kestrum::api::JsonObject(nlohmann::ordered_json::parse(
        R"({"side.jpg": {"dx": 1, "dy": 0, "dz": 0, "qx": 0, "qy": 0, "qz": 0, "qw": 1}})"));
    frame.data.sensor = kestrum::common::LidarSensor(
        {0, 0, 0}, {0, 0, 0.25}, Eigen::Quaterniond::Identity(), Eigen::Quaterniond::Identity());
    const FramePointsLayer layer(frame);
    const ImageProjectionVisualizationMode base(
        {{QStringLiteral("frame-1"),
          {projectionTexture(QStringLiteral("https://img/front")),
           projectionTexture(QStringLiteral("https://img/side"))}}});
    const auto mode = base.withCameraCalibration(side, Eigen::Vector3d(0, 2, 0), std::nullopt);
    const auto uniforms = mode->cameraUniforms(layer);
    ASSERT_EQ(uniforms.count(), 2);
    EXPECT_EQ(uniforms.calibrationCameraIndex, 1);
    EXPECT_EQ(uniforms.isDoubleSphere, (std::vector<float>{0, 1}));
    // Image position minus the calibrated sensor, plus the stored and the edited offsets.
    EXPECT_EQ(uniforms.extrinsicPosition[1], scene::Vec3(1.5f, 2, -1.25f));
    EXPECT_EQ(uniforms.extrinsicPosition[0], scene::Vec3(-0.5f, 2, -1.25f));
    EXPECT_FALSE(base.equals(*mode));
}

TEST(ImageProjectionMode, CameraCountIsCappedAndPartOfBothCacheKeys)
{
    std::vector<LidarCameraImage> images;
    std::vector<ImageProjectionTexture> textures;
    for (int i = 0; i < 20; ++i) {
        const QString url = QStringLiteral("https://img/cam%1.jpg").arg(i);
        images.push_back(projectionImage(url, i));
        textures.push_back(projectionTexture(url));
    }
    const FramePointsLayer layer(projectionFrame(images));
    const ImageProjectionVisualizationMode mode({{QStringLiteral("frame-1"), textures}});
    const kestrum::common::LidarFrameKey key{QStringLiteral("frame-1"), 1};

    EXPECT_EQ(mode.programCacheKey(key), QStringLiteral("2-frame-1-0"));
    EXPECT_TRUE(mode.glslFunctionGetColor(key).contains(QStringLiteral("return vec4(0.0);")));

    scene::ShaderMaterial material;
    mode.changeLayerColors(material, layer);
    EXPECT_EQ(
        std::get<std::vector<scene::Vec3>>(material.uniforms.at("cam_direction_forward")).size(),
        std::size_t(ImageProjectionVisualizationMode::kMaxCameras));
    EXPECT_EQ(mode.programCacheKey(key), QStringLiteral("2-frame-1-16"));
    const QString text = mode.glslFunctionGetColor(key);
    EXPECT_TRUE(text.contains(QStringLiteral("uniform sampler2D cam_texture[16];")));
    EXPECT_TRUE(text.contains(QStringLiteral("uvz.z >= 0.10000 && uvz.z <= 2000.00000")));
}
