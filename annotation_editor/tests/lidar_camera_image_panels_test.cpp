// Camera image panels: the panel grid through each lens model, the panel pose, and the
// per-frame entries that follow textures, calibration deltas, distance, opacity and staging.

#include "annotation_editor/lidar/utils/camera_image_panel_geometry.h"
#include "annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h"
#include "kestrum_common/camera/camera_unprojection.h"
#include "kestrum_common/segmentation/texture_pool.h"
#include "lidar_scene_manager_test_support.h"
#include "scene/core/buffer_attribute.h"
#include "scene/core/buffer_geometry.h"
#include "scene/core/texture.h"
#include "scene/materials/mesh_basic_material.h"
#include "scene/objects/mesh.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace annotation_editor;
using namespace lidar_scene_testing;
using kestrum::common::LidarCameraImage;

namespace {

LidarCameraImage panelImage(int camera, const QString &url = {})
{
    LidarCameraImage image;
    image.fx = 800;
    image.fy = 800;
    image.cx = 640;
    image.cy = 360;
    image.k1 = -0.2;
    image.p1 = 0.001;
    image.position = Eigen::Vector3d(camera, 0, 2);
    image.sensorId = kestrum::common::StringCodeCameraSensorId{QStringLiteral("cam%1").arg(camera)};
    image.imageUrl = url.isEmpty() ? QStringLiteral("https://media/%1.jpg").arg(camera) : url;
    return image;
}

std::shared_ptr<scene::Texture> sizedTexture(int width, int height)
{
    const std::vector<std::uint8_t> texel(4, 255);
    auto texture = scene::Texture::fromBytes(texel, 1, 1, scene::TextureFormat::RGBA);
    texture->userData.insert(QStringLiteral("textureSizeInfo"),
                             QVariant::fromValue(kestrum::common::TextureSizeInfo{
                                 QSize(width, height), QSize(width / 2, height / 2)}));
    return texture;
}

std::vector<LidarCameraImage> panelImages(int count)
{
    std::vector<LidarCameraImage> images;
    for (int i = 0; i < count; ++i)
        images.push_back(panelImage(i));
    return images;
}

std::vector<std::shared_ptr<scene::Texture>> panelTextures(int count)
{
    std::vector<std::shared_ptr<scene::Texture>> textures;
    for (int i = 0; i < count; ++i)
        textures.push_back(sizedTexture(1280, 720));
    return textures;
}

CameraImagePanelsMeshManager makePanels(bool enabled, std::vector<int> staged = {0})
{
    std::vector<kestrum::common::LidarFrameKey> stagedKeys;
    for (const int index : staged)
        stagedKeys.push_back(frameKey(index));
    return {frameKeys(0, 3), stagedKeys, Rotation{0, std::numbers::pi / 2, 0}, enabled, 5.0, 0.7};
}

} // namespace

TEST(CameraImagePanelGeometry, GridFollowsTheLensModelsUnprojection)
{
    const auto image = panelImage(0);
    const auto geometry = buildCameraImagePanelGeometry(image, 5.0, 720, 1280);
    ASSERT_TRUE(geometry);
    const auto *positions = geometry->attribute("position");
    ASSERT_EQ(positions->count(), 3185u);
    ASSERT_EQ(geometry->index()->count(), 18432u);
    EXPECT_EQ(geometry->index()->type(), scene::AttributeType::UInt32);
    // The first cell: (0, 1, 66) and (0, 66, 65).
    const std::uint32_t firstCell[] = {0, 1, 66, 0, 66, 65};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(geometry->index()->indexAt(i), firstCell[i]);

    kestrum::common::CameraImageIntrinsics intrinsics;
    intrinsics.fx = image.fx;
    intrinsics.fy = image.fy;
    intrinsics.cx = image.cx;
    intrinsics.cy = image.cy;
    intrinsics.k1 = image.k1;
    intrinsics.p1 = image.p1;
    for (const auto &[c, r] :
         {std::pair{0, 0}, std::pair{32, 24}, std::pair{64, 48}, std::pair{10, 40}}) {
        const auto ray = kestrum::common::unprojectPixelToCameraSpace(intrinsics, c / 64.0 * 1280,
                                                                      r / 48.0 * 720);
        ASSERT_TRUE(ray);
        const auto n = static_cast<std::size_t>(r * 65 + c);
        EXPECT_TRUE(positions->vec3(n).isApprox((ray->normalized() * 5.0).cast<float>(), 1e-5f))
            << c << "," << r;
        const auto *uv = geometry->attribute("uv");
        EXPECT_FLOAT_EQ(uv->component(n, 0), c / 64.0f);
        EXPECT_FLOAT_EQ(uv->component(n, 1), 1.0f - r / 48.0f);
    }

    EXPECT_FALSE(buildCameraImagePanelGeometry(image, 5.0, 0, 1280));
    EXPECT_FALSE(buildCameraImagePanelGeometry(image, 5.0, 720, 0));
}

TEST(CameraImagePanelGeometry, DoubleSphereOuterPixelsCollapseOntoTheCameraCentre)
{
    auto image = panelImage(0);
    image.model = kestrum::common::CameraModel::doubleSphere;
    image.fx = 200;
    image.fy = 200;
    image.xi = -0.2;
    image.alpha = 0.6;
    const auto geometry = buildCameraImagePanelGeometry(image, 5.0, 720, 1280);
    ASSERT_TRUE(geometry);
    const auto *positions = geometry->attribute("position");
    EXPECT_TRUE(positions->vec3(0).isZero());
    const auto centre = positions->vec3(24 * 65 + 32);
    EXPECT_NEAR(centre.norm(), 5.0f, 1e-4f);
    EXPECT_GT(centre.z(), 4.9f);
}

TEST(CameraImagePanelTransform, DeltaAndCorrection)
{
    auto image = panelImage(3);
    const Rotation quarterYaw{0, std::numbers::pi / 2, 0};
    const auto plain =
        computeCameraImagePanelTransform(image, quarterYaw, std::nullopt, std::nullopt);
    EXPECT_TRUE(plain.position.isApprox(Eigen::Vector3d(3, 0, 2)));
    EXPECT_TRUE(plain.orientation.isApprox(
        Eigen::Quaterniond(Eigen::AngleAxisd(std::numbers::pi / 2, Eigen::Vector3d::UnitZ()))));

    // The position delta is added in world axes; the rotation delta on the camera side.
    image.heading =
        Eigen::Quaterniond(Eigen::AngleAxisd(std::numbers::pi / 2, Eigen::Vector3d::UnitX()));
    const Eigen::Quaterniond delta(Eigen::AngleAxisd(0.1, Eigen::Vector3d::UnitY()));
    const auto moved =
        computeCameraImagePanelTransform(image, Rotation{}, Eigen::Vector3d(0, 0, 1), delta);
    EXPECT_TRUE(moved.position.isApprox(Eigen::Vector3d(3, 0, 3)));
    EXPECT_TRUE(moved.orientation.isApprox(image.heading * delta));

    // Yaw, then pitch, then roll, each about a world axis.
    const Rotation all{0.3, 0.2, 0.1};
    const auto turned =
        computeCameraImagePanelTransform(panelImage(0), all, std::nullopt, std::nullopt);
    const Eigen::Quaterniond expected = Eigen::AngleAxisd(0.1, Eigen::Vector3d::UnitX()) *
                                        Eigen::AngleAxisd(0.3, Eigen::Vector3d::UnitY()) *
                                        Eigen::AngleAxisd(0.2, Eigen::Vector3d::UnitZ());
    EXPECT_TRUE(turned.orientation.isApprox(expected));
}

TEST(CameraImagePanelsMeshManager, PanelsOnlyForTexturesThatExistAndSurplusPanelsLeave)
{
    scene::Scene scene;
    auto manager = makePanels(true);
    joinScene(manager, scene);
    manager.onTexturesChanged({{frameKey(0), panelImages(6)}}, {{frameKey(0), panelTextures(4)}});
    const auto &entries = manager.panelEntries().at(frameKey(0));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries.rbegin()->first, 3);
    EXPECT_EQ(scene.children().size(), 4u);
    const auto removed = entries.at(3).mesh;

    manager.onTexturesChanged({{frameKey(0), panelImages(6)}}, {{frameKey(0), panelTextures(2)}});
    EXPECT_EQ(manager.panelEntries().at(frameKey(0)).size(), 2u);
    EXPECT_EQ(scene.children().size(), 2u);
    EXPECT_FALSE(inScene(scene, removed.get()));

    // A frame without images, and a texture without size information or of zero width, give
    // no panel.
    manager.onTexturesChanged({}, {{frameKey(1), panelTextures(1)}});
    EXPECT_FALSE(manager.panelEntries().contains(frameKey(1)));
    auto unsized = panelTextures(3);
    unsized[0]->userData.clear();
    unsized[1] = sizedTexture(0, 720);
    manager.onTexturesChanged({{frameKey(2), panelImages(3)}}, {{frameKey(2), unsized}});
    const auto &frame2 = manager.panelEntries().at(frameKey(2));
    ASSERT_EQ(frame2.size(), 1u);
    EXPECT_EQ(frame2.begin()->first, 2);
}

TEST(CameraImagePanelsMeshManager, CalibrationDeltaReposesOnlyItsCameraWithoutRebuilding)
{
    auto manager = makePanels(true);
    manager.onTexturesChanged({{frameKey(0), panelImages(2)}}, {{frameKey(0), panelTextures(2)}});
    const auto &entries = manager.panelEntries().at(frameKey(0));
    const auto geometry0 = entries.at(0).geometry;
    const scene::Vec3 position1 = entries.at(1).mesh->position();

    const CameraCalibrationDelta delta{Eigen::Vector3d(0, 0, 0.5), Eigen::Quaterniond::Identity()};
    manager.setCalibrationDeltas({{QStringLiteral("cam0"), delta}});
    EXPECT_EQ(entries.at(0).geometry, geometry0);
    EXPECT_TRUE(entries.at(0).mesh->position().isApprox(scene::Vec3(0, 0, 2.5f)));
    EXPECT_TRUE(entries.at(1).mesh->position().isApprox(position1));
    ASSERT_TRUE(entries.at(0).calibrationDelta);
    EXPECT_FALSE(entries.at(1).calibrationDelta);

    // One quaternion component changed: only that camera is re-posed.
    CameraCalibrationDelta turned = delta;
    turned.second = Eigen::Quaterniond(Eigen::AngleAxisd(0.2, Eigen::Vector3d::UnitZ()));
    manager.setCalibrationDeltas({{QStringLiteral("cam0"), turned}});
    EXPECT_TRUE(entries.at(0).calibrationDelta->second.isApprox(turned.second));
    EXPECT_EQ(entries.at(0).geometry, geometry0);
}

TEST(CameraImagePanelsMeshManager, DistanceRebuildsGridsOpacityTouchesMaterialsSameValuesDoNothing)
{
    auto manager = makePanels(true);
    manager.onTexturesChanged({{frameKey(0), panelImages(1)}}, {{frameKey(0), panelTextures(1)}});
    const auto &entry = manager.panelEntries().at(frameKey(0)).at(0);
    const auto mesh = entry.mesh;
    const auto geometry = entry.geometry;
    const auto materialVersion = entry.material->version();

    manager.setDistance(5.0);
    manager.setOpacity(0.7);
    EXPECT_EQ(entry.geometry, geometry);
    EXPECT_EQ(entry.material->version(), materialVersion);

    manager.setDistance(10.0);
    EXPECT_NE(entry.geometry, geometry);
    EXPECT_EQ(entry.mesh, mesh);
    EXPECT_NEAR(entry.geometry->attribute("position")->vec3(24 * 65 + 32).norm(), 10.0f, 1e-4f);

    manager.setOpacity(0.3);
    EXPECT_FLOAT_EQ(entry.material->opacity, 0.3f);
    EXPECT_GT(entry.material->version(), materialVersion);

    // A new texture for the same image only swaps the map.
    const auto texture = sizedTexture(1280, 720);
    manager.onTexturesChanged({{frameKey(0), panelImages(1)}}, {{frameKey(0), {texture}}});
    EXPECT_EQ(entry.material->map, texture);
    EXPECT_EQ(entry.mesh, mesh);
}

TEST(CameraImagePanelsMeshManager, UnstagedFramesPanelsEnterWhenStagedAndOnlyWhileEnabled)
{
    scene::Scene scene;
    auto manager = makePanels(true, {0});
    joinScene(manager, scene);
    manager.onTexturesChanged({{frameKey(1), panelImages(2)}}, {{frameKey(1), panelTextures(2)}});
    EXPECT_EQ(manager.panelEntries().at(frameKey(1)).size(), 2u);
    EXPECT_TRUE(scene.children().empty());
    manager.stageFrame(frameKey(1));
    EXPECT_EQ(scene.children().size(), 2u);
    manager.setEnabled(false);
    EXPECT_TRUE(scene.children().empty());

    // Built while hidden, shown once enabled.
    auto hidden = makePanels(false, {0});
    scene::Scene other;
    joinScene(hidden, other);
    hidden.onTexturesChanged({{frameKey(0), panelImages(1)}}, {{frameKey(0), panelTextures(1)}});
    EXPECT_TRUE(other.children().empty());
    hidden.setEnabled(true);
    EXPECT_EQ(other.children().size(), 1u);
}
