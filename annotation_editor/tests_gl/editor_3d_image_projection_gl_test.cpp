// The image projection mode in a point shader: which camera colours a point, the calibration
// camera, and the depth limits.

#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"
#include "annotation_editor/editor_3d/visualization/image_projection_textures.h"
#include "annotation_editor/editor_3d/visualization/image_projection_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/rainbow_visualization_mode.h"

#include "annotation_editor/tests/editor_3d_scene_texture_pool.h"
#include "annotation_editor/tests_gl/editor_gl_offscreen_fixture.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/scene_root.h"
#include "scene/core/texture.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/points.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace annotation_editor;
using kestrum::common::LidarCameraImage;

namespace {

using ProjectionRgba = editor_gl_test::Rgba;

constexpr const char *kProjectionShaderPrelude = R"(
attribute float customParam;
attribute float category;
attribute float instanceId;
uniform float frameIndexInSequence;
uniform float focusCategory;
)";

constexpr const char *kProjectionShaderMain = R"(
varying vec4 vColor;
void main() {
    vColor = getColor(customParam);
    gl_PointSize = 4.0;
    gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
}
)";

// A camera looking along +z from (x, 0, z) with a 100 x 100 image, principal point at its centre.
LidarCameraImage projectionGlImage(const QString &url, double x, double z)
{
    LidarCameraImage image;
    image.imageUrl = url;
    image.fx = image.fy = 50;
    image.cx = image.cy = 50;
    image.position = Eigen::Vector3d(x, 0, z);
    image.sensorId = kestrum::common::StringCodeCameraSensorId{url};
    return image;
}

ImageProjectionTexture projectionGlTexture(const QString &url, std::array<std::uint8_t, 4> rgba)
{
    std::vector<std::uint8_t> texels;
    for (int i = 0; i < 4; ++i)
        texels.insert(texels.end(), rgba.begin(), rgba.end());
    return {scene::Texture::fromBytes(texels, 2, 2, scene::TextureFormat::RGBA), url,
            QSize(100, 100), false};
}

// Points along y = 0, z = 0, drawn by an orthographic camera over -1..1 into 64 x 64 pixels.
class ImageProjectionGlTest : public editor_gl_test::OffscreenGlTest
{
protected:
    static constexpr int kSize = 64;

    // Draws points at the xs (their value, category and instance growing along the row)
    // through the mode, and returns the whole target.
    QImage drawImage(const VisualizationMode &mode, const FramePointsLayer &layer,
                     const std::vector<float> &xs)
    {
        std::vector<float> positions, values;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            positions.insert(positions.end(), {xs[i], 0, 0});
            values.push_back(float(i * 30 % 256));
        }
        auto geometry = std::make_shared<scene::BufferGeometry>();
        geometry->setAttribute("position", scene::BufferAttribute::fromFloats(positions, 3));
        for (const char *name : {"customParam", "category", "instanceId"})
            geometry->setAttribute(name, scene::BufferAttribute::fromFloats(values, 1));
        auto material = std::make_shared<scene::ShaderMaterial>();
        if (const auto *projection = dynamic_cast<const ImageProjectionVisualizationMode *>(&mode))
            projection->changeLayerColors(*material, layer);
        material->vertexShader = QByteArray(kProjectionShaderPrelude) +
                                 mode.glslFunctionGetColor(layer.frameKey()).toUtf8() +
                                 kProjectionShaderMain;
        material->fragmentShader = "varying vec4 vColor;\nvoid main() { gl_FragColor = vColor; }\n";
        material->transparent = true;
        mode.initUniforms(*material);
        material->uniforms["frameIndexInSequence"] = 3.0f;
        material->uniforms["focusCategory"] = -1.0f;

        resetRenderer();
        auto scene = std::make_shared<scene::Scene>();
        auto object = std::make_shared<scene::Points>(geometry, material);
        object->frustumCulled = false;
        scene->add(object);
        render(scene.get());
        return image();
    }

    std::vector<ProjectionRgba> draw(const ImageProjectionVisualizationMode &mode,
                                     const FramePointsLayer &layer, const std::vector<float> &xs)
    {
        drawImage(mode, layer, xs);
        std::vector<ProjectionRgba> pixels;
        for (const float x : xs)
            pixels.push_back(probe(x, 0));
        return pixels;
    }
};

const ProjectionRgba kProjectionRed{255, 0, 0, 255};
const ProjectionRgba kProjectionGreen{0, 255, 0, 255};
const ProjectionRgba kProjectionTransparent{0, 0, 0, 0};

// Left camera red at x = -0.5, right camera green at x = 0.5, both 1 behind the points.
struct TwoCameraFrame
{
    TwoCameraFrame()
        : left(projectionGlImage(QStringLiteral("left"), -0.5, -1)),
          right(projectionGlImage(QStringLiteral("right"), 0.5, -1)), layer([this] {
              auto frame = kestrum::common::LidarFrame::withKey({QStringLiteral("two"), 0});
              frame.data.cameraImages = {left, right};
              return frame;
          }()),
          mode({{QStringLiteral("two"),
                 {projectionGlTexture(QStringLiteral("left"), {255, 0, 0, 255}),
                  projectionGlTexture(QStringLiteral("right"), {0, 255, 0, 255})}}})
    {}
    LidarCameraImage left;
    LidarCameraImage right;
    FramePointsLayer layer;
    ImageProjectionVisualizationMode mode;
};

} // namespace

TEST_F(ImageProjectionGlTest, CameraNearestItsPrincipalPointWins)
{
    EDITOR_GL_REQUIRE();
    TwoCameraFrame frame;
    // Both cameras see x = ±0.2; each point is nearer the centre of the camera on its side.
    const auto pixels = draw(frame.mode, frame.layer, {-0.2f, 0.2f});
    EXPECT_EQ(pixels[0], kProjectionRed);
    EXPECT_EQ(pixels[1], kProjectionGreen);
}

TEST_F(ImageProjectionGlTest, CameraTexturesRetainedThroughThePoolColourTheirCameras)
{
    EDITOR_GL_REQUIRE();
    TwoCameraFrame frame;
    editor_3d_test::SceneTexturePool pool;
    pool.add(QStringLiteral("left"), {255, 0, 0, 255}, QSize(100, 100));
    pool.add(QStringLiteral("right"), {0, 255, 0, 255}, QSize(100, 100));
    kestrum::common::ImageProjectionLoaderCubit loader(
        std::nullopt,
        kestrum::common::ImageAddressesByFrameKey{
            {frame.layer.frameKey(), {QStringLiteral("right"), QStringLiteral("left")}}},
        pool);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.state().texturesByFrameKey.hasData(); }, 2000));
    const ImageProjectionVisualizationMode pooled(
        imageProjectionTexturesByLayerKey(*loader.state().texturesByFrameKey.data,
                                          &editor_3d_test::SceneTexturePool::sceneTextureOf));
    const auto pixels = draw(pooled, frame.layer, {-0.2f, 0.2f});
    EXPECT_EQ(pixels[0], kProjectionRed);
    EXPECT_EQ(pixels[1], kProjectionGreen);
    loader.close();
    EXPECT_EQ(pool.releases, 2);
}

TEST_F(ImageProjectionGlTest, OnlyTheCalibrationCameraColoursWhileCalibrating)
{
    EDITOR_GL_REQUIRE();
    TwoCameraFrame frame;
    const auto calibrating =
        frame.mode.withCameraCalibration(frame.left, std::nullopt, std::nullopt);
    const auto pixels = draw(*calibrating, frame.layer, {-0.2f, 0.2f, 0.9f});
    EXPECT_EQ(pixels[0], kProjectionRed);
    EXPECT_EQ(pixels[1], kProjectionRed);
    // Outside the left image (u = 120): the right camera may not stand in.
    EXPECT_EQ(pixels[2], kProjectionTransparent);
}

TEST_F(ImageProjectionGlTest, DepthLimitsAreInclusive)
{
    EDITOR_GL_REQUIRE();
    struct Case
    {
        const char *name;
        double cameraZ;
        ProjectionRgba expected;
    };
    const Case cases[] = {
        {"nearest", -0.1, kProjectionRed},
        {"farthest", -2000, kProjectionRed},
        {"too near", -0.09, kProjectionTransparent},
        {"behind", 1, kProjectionTransparent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = projectionGlImage(QStringLiteral("only"), 0, c.cameraZ);
        auto frame = kestrum::common::LidarFrame::withKey({QStringLiteral("one"), 0});
        frame.data.cameraImages = {image};
        const FramePointsLayer layer(frame);
        const ImageProjectionVisualizationMode mode(
            {{QStringLiteral("one"),
              {projectionGlTexture(QStringLiteral("only"), {255, 0, 0, 255})}}});
        EXPECT_EQ(draw(mode, layer, {0.0f})[0], c.expected);
    }
}

TEST_F(ImageProjectionGlTest, FrameWithoutCamerasCompilesAndIsTransparent)
{
    EDITOR_GL_REQUIRE();
    const FramePointsLayer layer(kestrum::common::LidarFrame::withKey({QStringLiteral("none"), 0}));
    const ImageProjectionVisualizationMode mode({});
    EXPECT_EQ(draw(mode, layer, {0.0f})[0], kProjectionTransparent);
}

TEST_F(ImageProjectionGlTest, WritesAPngPerVisualizationMode)
{
    EDITOR_GL_REQUIRE();
    TwoCameraFrame frame;
    const std::vector<std::pair<const char *, std::shared_ptr<const VisualizationMode>>> modes = {
        {"neutral", NeutralVisualizationMode::white()},
        {"label", std::make_shared<LabelVisualizationMode>(std::vector<std::pair<int, QColor>>{
                      {0, Qt::red}, {30, Qt::green}, {60, Qt::blue}, {90, Qt::yellow}})},
        {"intensity", LidarIntensityVisualizationMode::fallback()},
        {"rainbow", std::make_shared<RainbowVisualizationMode>(
                        kestrum::common::IndicesInclusiveRange{0, 7}, fallbackIntensityRanges())},
        {"panoptic", std::make_shared<PanopticVisualizationMode>()},
        {"image_projection", std::make_shared<ImageProjectionVisualizationMode>(frame.mode)},
    };
    std::vector<float> xs;
    for (float x = -0.9f; x <= 0.9f; x += 0.1f)
        xs.push_back(x);
    // In the temp folder, so that a run from the source tree leaves nothing in it.
    const QDir folder(
        QDir::temp().filePath(QStringLiteral("halvane_gl_screens/visualization_modes")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    for (const auto &[name, mode] : modes) {
        SCOPED_TRACE(name);
        const QImage image = drawImage(*mode, frame.layer, xs);
        const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        ASSERT_TRUE(image.save(path));
        const QImage written(path);
        int opaque = 0;
        for (int x = 0; x < written.width(); ++x)
            opaque += written.pixelColor(x, kSize / 2 - 1).alpha() == 255 ? 1 : 0;
        EXPECT_GT(opaque, 0) << "points were drawn";
    }
}
