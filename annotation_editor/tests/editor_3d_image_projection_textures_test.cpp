// Camera textures for the image projection mode: retained through the texture pool by the
// loader, turned into projection textures and offered to the viewer controller.

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/visualization/image_projection_textures.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "annotation_editor/tests/editor_3d_scene_texture_pool.h"

#include "kestrum_core/time/clock.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace annotation_editor;
using kestrum::common::ImageProjectionLoaderCubit;
using kestrum::common::LidarFrameKey;

TEST(ImageProjectionTextures, ReadsAddressSourceSizeAndKtxFlagFromTheTexture)
{
    editor_3d_test::SceneTexturePool pool;
    pool.add(QStringLiteral("https://cdn/front"), {255, 0, 0, 255}, QSize(1920, 1080), true);
    pool.add(QStringLiteral("https://cdn/rear"), {0, 255, 0, 255}, QSize());

    const auto front =
        imageProjectionTextureOf(pool.textures.at(QStringLiteral("https://cdn/front")));
    ASSERT_TRUE(front);
    EXPECT_EQ(front->imageUrl, QStringLiteral("https://cdn/front"));
    EXPECT_EQ(front->originalImageSize, QSize(1920, 1080));
    EXPECT_TRUE(front->isKtxTexture);
    EXPECT_EQ(front->texture, pool.textures.at(QStringLiteral("https://cdn/front")));

    const auto rear =
        imageProjectionTextureOf(pool.textures.at(QStringLiteral("https://cdn/rear")));
    ASSERT_TRUE(rear) << "kept without size information; the mode skips it";
    EXPECT_FALSE(rear->originalImageSize);
    EXPECT_FALSE(rear->isKtxTexture);

    EXPECT_FALSE(imageProjectionTextureOf(nullptr));
    auto anonymous = scene::Texture::fromBytes(std::array<std::uint8_t, 4>{0, 0, 0, 255}, 1, 1,
                                               scene::TextureFormat::RGBA);
    EXPECT_FALSE(imageProjectionTextureOf(anonymous)) << "no address to match a camera with";
}

TEST(ImageProjectionTextures, LoadedTexturesBecomeTheOfferedModeAndReferencesGoBack)
{
    editor_3d_test::SceneTexturePool pool;
    pool.add(QStringLiteral("https://cdn/f1-front"), {255, 0, 0, 255}, QSize(100, 100));
    pool.add(QStringLiteral("https://cdn/f2-front"), {0, 0, 255, 255}, QSize(100, 100));

    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    Viewer3dControllerCubit controller({NeutralVisualizationMode::white()}, finder,
                                       Eigen::Vector3d::Zero(), settings.repository,
                                       NeutralVisualizationMode::white(), clock);

    const LidarFrameKey first{QStringLiteral("f1"), 0};
    const LidarFrameKey second{QStringLiteral("f2"), 1};
    auto loader = std::make_unique<ImageProjectionLoaderCubit>(
        std::nullopt,
        kestrum::common::ImageAddressesByFrameKey{
            {first,
             {QStringLiteral("https://cdn/f1-front"), QStringLiteral("https://cdn/missing")}},
            {second, {QStringLiteral("https://cdn/f2-front")}}},
        pool);
    ImageProjectionModeOffer offer(*loader, controller,
                                   &editor_3d_test::SceneTexturePool::sceneTextureOf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return offer.offeredMode() != nullptr; }, 2000));
    EXPECT_EQ(pool.retains, 3);

    QCoreApplication::processEvents();
    const auto &settingsNow = controller.state().visualizationSettings;
    EXPECT_EQ(settingsNow.visualizationMode->modeName(), VisualizationModeName::neutral)
        << "offered, not made current";
    EXPECT_EQ(settingsNow.availableVisualizationModes.find(VisualizationModeName::imageProjection),
              offer.offeredMode());

    // The texture the pool has not uploaded is left out; each frame keeps its own.
    const auto layers =
        imageProjectionTexturesByLayerKey(loader->state().texturesByFrameKey.data.value(),
                                          &editor_3d_test::SceneTexturePool::sceneTextureOf);
    ASSERT_EQ(layers.at(QStringLiteral("f1")).size(), 1u);
    EXPECT_EQ(layers.at(QStringLiteral("f1")).front().imageUrl,
              QStringLiteral("https://cdn/f1-front"));
    ASSERT_EQ(layers.at(QStringLiteral("f2")).size(), 1u);

    loader->close();
    EXPECT_EQ(pool.releases, 3);
    for (const auto &[url, count] : pool.references)
        EXPECT_EQ(count, 0) << url.toStdString();
    controller.close();
}

TEST(ImageProjectionTextures, ALoadWithoutUsableTexturesOffersNothing)
{
    editor_3d_test::SceneTexturePool pool;
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    CameraFocusPointFinder finder;
    Viewer3dControllerCubit controller({NeutralVisualizationMode::white()}, finder,
                                       Eigen::Vector3d::Zero(), settings.repository,
                                       NeutralVisualizationMode::white(), clock);
    ImageProjectionLoaderCubit loader(
        std::nullopt,
        kestrum::common::ImageAddressesByFrameKey{
            {LidarFrameKey{QStringLiteral("f1"), 0}, {QStringLiteral("https://cdn/not-uploaded")}}},
        pool);
    ImageProjectionModeOffer offer(loader, controller,
                                   &editor_3d_test::SceneTexturePool::sceneTextureOf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.state().texturesByFrameKey.hasData(); }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(offer.offeredMode(), nullptr);
    EXPECT_EQ(controller.state().visualizationSettings.availableVisualizationModes.modes().size(),
              1u);
    controller.close();
}
