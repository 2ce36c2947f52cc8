// Scene content drawn on the GPU and probed by pixels: the heading gizmo's screen-constant
// size over everything, a camera panel reproducing its image from the camera centre, and
// barriers only around the sensors of staged frames.

#include "annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h"
#include "annotation_editor/lidar/utils/distance_from_ego_barriers.h"
#include "annotation_editor/lidar/utils/heading_gizmo.h"
#include "annotation_editor/tests/lidar_scene_manager_test_support.h"
#include "annotation_editor/tests_gl/editor_gl_offscreen_fixture.h"
#include "kestrum_common/segmentation/texture_pool.h"
#include "scene/core/geometry_builders.h"
#include "scene/core/orthographic_camera.h"
#include "scene/core/perspective_camera.h"
#include "scene/core/scene_root.h"
#include "scene/core/texture.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/materials/shader_material.h"
#include "scene/objects/line.h"
#include "scene/objects/mesh.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>

using namespace annotation_editor;
using namespace lidar_scene_testing;

namespace {

using SceneRgba = editor_gl_test::Rgba;

// A 250 x 250 target with depth and stencil; each test brings its camera.
class SceneContentGlTest : public editor_gl_test::OffscreenGlTest
{
protected:
    static constexpr int kSize = 250;

    SceneContentGlTest() : OffscreenGlTest({kSize, 1, 10, 0.1f, 100, true}) {}

    void render(scene::Camera &viewCamera)
    {
        root->updateMatrixWorld();
        OffscreenGlTest::render(nullptr, &viewCamera);
    }

    // The pixel at (x, y), counted from the bottom-left corner.
    SceneRgba pixel(int x, int y) { return probePixel(x, y); }

    // Whether a pixel within one pixel of (x, y) has the colour (within 2 per channel).
    bool colourNear(int x, int y, const SceneRgba &colour)
    {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const auto p = pixel(x + dx, y + dy);
                bool same = true;
                for (int c = 0; c < 3; ++c)
                    same = same && std::abs(p[static_cast<std::size_t>(c)] -
                                            colour[static_cast<std::size_t>(c)]) <= 2;
                if (same)
                    return true;
            }
        }
        return false;
    }
};

void expectSceneRgbNear(const SceneRgba &actual, const SceneRgba &expected, const char *what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[static_cast<std::size_t>(c)], expected[static_cast<std::size_t>(c)], 3)
            << what << " (channel " << c << ")";
}

} // namespace

TEST_F(SceneContentGlTest, HeadingGizmoSpansFourPercentOfTheViewAndDrawsOverEverything)
{
    EDITOR_GL_REQUIRE();
    scene::PerspectiveCamera camera(60.0f, 1.0f, 0.1f, 1000.0f);
    camera.updateMatrixWorld();
    // An opaque wall between the camera and the ego.
    auto wallMaterial = std::make_shared<scene::MeshBasicMaterial>();
    wallMaterial->color = scene::Color{0, 0, 1, 1};
    auto wall = std::make_shared<scene::Mesh>(scene::makePlaneGeometry(100, 100), wallMaterial);
    wall->setPosition(0, 0, -5);
    root->add(wall);
    auto ego = std::make_shared<scene::Group>();
    ego->setPosition(0, 0, -10);
    ego->add(std::make_shared<scene::LineSegments>(
        makeHeadingGizmoGeometry(), makeHeadingGizmoMaterial(scene::Color{1, 0, 0, 1})));
    root->add(ego);
    render(camera);

    // The shaft runs right from the centre for 4 % of 250 pixels (10 px), the bar 5 px up and
    // down.
    const int centre = kSize / 2;
    const SceneRgba red{255, 0, 0, 255};
    const SceneRgba blue{0, 0, 255, 255};
    EXPECT_TRUE(colourNear(centre + 5, centre, red));
    EXPECT_TRUE(colourNear(centre + 8, centre, red));
    EXPECT_TRUE(colourNear(centre, centre + 4, red));
    EXPECT_TRUE(colourNear(centre, centre - 4, red));
    EXPECT_FALSE(colourNear(centre + 13, centre, red)) << "beyond the shaft's tip";
    EXPECT_FALSE(colourNear(centre, centre + 8, red)) << "beyond the bar's end";
    expectSceneRgbNear(pixel(centre + 20, centre + 20), blue, "the wall behind the gizmo");
}

TEST_F(SceneContentGlTest, CameraPanelSeenFromTheCameraCentreShowsItsImage)
{
    EDITOR_GL_REQUIRE();
    // Top-left red, top-right green, bottom half blue.
    QImage image(64, 48, QImage::Format_RGBA8888);
    image.fill(Qt::blue);
    {
        QPainter painter(&image);
        painter.fillRect(0, 0, 32, 24, Qt::red);
        painter.fillRect(32, 0, 32, 24, Qt::green);
    }
    auto texture = scene::Texture::fromImage(image);
    texture->userData.insert(
        QStringLiteral("textureSizeInfo"),
        QVariant::fromValue(kestrum::common::TextureSizeInfo{QSize(1280, 960), QSize(64, 48)}));
    kestrum::common::LidarCameraImage camera;
    camera.fx = 640;
    camera.fy = 640;
    camera.cx = 640;
    camera.cy = 480;
    camera.sensorId = kestrum::common::IndexCameraSensorId{0};
    CameraImagePanelsMeshManager panels({frameKey(0)}, std::vector{frameKey(0)}, Rotation{}, true,
                                        5.0, 1.0);
    joinScene(panels, *root);
    panels.onTexturesChanged({{frameKey(0), {camera}}}, {{frameKey(0), {texture}}});
    ASSERT_EQ(root->children().size(), 1u);

    // A viewer at the camera centre looking along the camera's +z with the camera's y down.
    scene::PerspectiveCamera viewer(90.0f, 1.0f, 0.1f, 100.0f);
    viewer.setQuaternion(
        scene::Quat(Eigen::AngleAxisf(std::numbers::pi_v<float>, scene::Vec3::UnitX())));
    viewer.updateMatrixWorld();
    render(viewer);
    const int quarter = kSize / 4;
    expectSceneRgbNear(pixel(quarter, kSize - quarter - 10), {255, 0, 0, 255}, "top left");
    expectSceneRgbNear(pixel(kSize - quarter, kSize - quarter - 10), {0, 255, 0, 255}, "top right");
    expectSceneRgbNear(pixel(kSize / 2, quarter), {0, 0, 255, 255}, "bottom");
}

TEST_F(SceneContentGlTest, BarrierWallsStandOnlyAroundStagedFramesSensors)
{
    EDITOR_GL_REQUIRE();
    DistanceFromEgoRulerCubitState ruler;
    ruler.globalBarriersEnabled = true;
    ruler.barriers = {{QStringLiteral("a"), 20, true, 0xFF00FF00}};
    DistanceFromEgoBarrierAnnotationsManager barriers(frameKeys(0, 1), ruler, {0, 1},
                                                      std::vector{frameKey(0)});
    joinScene(barriers, *root);
    barriers.onFramesLoaded({frameWithSensor(0, {0, 0, 0}), frameWithSensor(1, {0, 0, 30})});

    // Seen from the side (looking along +y), z up, over -50..50.
    scene::OrthographicCamera side(-50, 50, 50, -50, 1.0f, 1000.0f);
    side.setUp(scene::Vec3::UnitZ());
    side.setPosition(0, -500, 0);
    side.lookAt(scene::Vec3::Zero());
    side.updateMatrixWorld();
    render(side);
    const auto at = [](float v) { return static_cast<int>((v + 50) / 100 * kSize); };
    EXPECT_GT(pixel(at(0), at(0))[1], 100) << "wall of the staged frame";
    EXPECT_GT(pixel(at(15), at(3))[1], 100) << "wall of the staged frame";
    EXPECT_EQ(pixel(at(0), at(30))[1], 0) << "no wall around the unstaged frame";
    EXPECT_EQ(pixel(at(30), at(0))[1], 0) << "nothing beyond the radius";

    barriers.onFramesVisibilityChanged(visibleOnly(0, 1, {1}));
    render(side);
    EXPECT_EQ(pixel(at(0), at(0))[1], 0);
    EXPECT_GT(pixel(at(0), at(30))[1], 100);
}
