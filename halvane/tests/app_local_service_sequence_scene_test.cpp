// The real app against the local service process, past the frames: what else of the sample
// reaches the viewer's 3D scene. The stored point-cloud polylines reach the scene's polyline
// manager; the camera images come as KTX textures through the app's texture pool to the 3D
// image panels (on a display, where the viewer has its GL canvas); plain images, which the
// pool does not load, are reported in one line however many there are.

#include "app_local_service_fixture.h"

#include "halvane/authentication/authentication_repository.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/login/login_pages.h"
#include "halvane/shared_widgets/shared_texture_pool.h"
#include "halvane/shared_widgets/three_js_ktx_loader.h"

#include "annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h"
#include "annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/segmentation/image_projection_loader_cubit.h"
#include "platform/console/console_print.h"
#include "scene/core/texture.h"
#include "testing/task_runner.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>

namespace {

using halvane::sequences::sequenceViewerPart;
using testing_support::waitUntil;

constexpr std::uint32_t kSampleTextureFormat = 0x83F0; // S3TC DXT1, RGB

class AppLocalServiceSequenceSceneTest : public app_local_service_test::AppAgainstLocalServiceTest
{
protected:
    void adjustConfig(halvane::AppRoot::Config &config) override
    {
        // The viewer's 3D canvas needs a GL view, which offscreen runs cannot show.
        config.sequenceViewer3dCanvas = hasDisplay();
    }
    static bool hasDisplay()
    {
        return QGuiApplication::platformName() != QLatin1String("offscreen");
    }
    // The sample sequence's viewer once its components exist; null when it does not show.
    halvane::sequences::SequenceViewerWidget *openSample()
    {
        // The route guard shows the sign-in page (keeping the address) before anyone signs in.
        if (!signInWithCode())
            return nullptr;
        return waitForSampleViewer(60000).viewer;
    }
    // The viewer's camera texture loader once it has settled on every frame; null when it does
    // not in time.
    static kestrum::common::ImageProjectionLoaderCubit *
    cameraTexturesLoaded(halvane::sequences::SequenceViewerWidget *viewer)
    {
        auto *images = sequenceViewerPart<kestrum::common::ImageProjectionLoaderCubit>(
            viewer->state().dataLoaders.imageProjectionLoaderCubit);
        if (!images)
            return nullptr;
        const auto settled = [images] {
            const auto &textures = images->state().texturesByFrameKey;
            return textures.hasData() && !textures.inProgress;
        };
        return waitUntil(settled, 30000) ? images : nullptr;
    }
};

TEST_F(AppLocalServiceSequenceSceneTest, SamplePolylinesReachTheScenesPolylineManager)
{
    auto *viewer = openSample();
    ASSERT_NE(viewer, nullptr) << currentAddress().toStdString();
    auto *polylines = sequenceViewerPart<annotation_editor::PolylineAnnotations3dObjectsManager>(
        viewer->state().meshManagers.polylineAnnotations3dObjectsManager);
    ASSERT_NE(polylines, nullptr) << "the viewer makes its polyline manager";
    ASSERT_TRUE(waitUntil([&] { return polylines->nonSelected().size() == 2; }, 20000))
        << polylines->nonSelected().size();
    EXPECT_TRUE(polylines->hidden().empty());
    EXPECT_EQ(polylines->activeObject(), nullptr) << "stored polylines are not being edited";
    std::set<QUuid> uids;
    for (const auto &object : polylines->nonSelected()) {
        const auto &polyline = object->figure()->data().polyline;
        uids.insert(polyline.trackingUid());
        EXPECT_EQ(polyline.points().size(), 13u);
        ASSERT_TRUE(polyline.object().has_value());
        EXPECT_EQ(polyline.object()->objectName, QStringLiteral("Lane marking"));
    }
    EXPECT_EQ(uids.size(), 2u);

    // The toolbar's polylines switch hides and shows them again; they stay known.
    auto &visibility = *viewer->state().visibility.polylines4DVisibilityCubit;
    visibility.toggleVisibility();
    testing_support::processEvents(5);
    EXPECT_EQ(polylines->knownPolylines().size(), 2u);
    visibility.toggleVisibility();
    testing_support::processEvents(5);
    EXPECT_EQ(polylines->nonSelected().size(), 2u);
}

TEST_F(AppLocalServiceSequenceSceneTest, CameraImagesReachThe3dPanelsAsKtxTextures)
{
    if (!hasDisplay())
        GTEST_SKIP() << "GPU textures are uploaded on a display only";
    auto *viewer = openSample();
    ASSERT_NE(viewer, nullptr) << currentAddress().toStdString();
    auto *images = cameraTexturesLoaded(viewer);
    ASSERT_NE(images, nullptr) << "the camera textures of every frame";
    const auto &byFrame = *images->state().texturesByFrameKey.data;
    ASSERT_EQ(byFrame.size(), 5u);
    for (const auto &[key, textures] : byFrame) {
        SCOPED_TRACE(key.key.toStdString());
        ASSERT_EQ(textures.size(), 2u) << "both cameras";
        for (const auto &texture : textures) {
            const auto *ktx = dynamic_cast<const halvane::KtxPoolTexture *>(texture.get());
            ASSERT_NE(ktx, nullptr);
            EXPECT_EQ(ktx->container().glInternalFormat, kSampleTextureFormat);
            const auto size = halvane::getTextureSizeInfo(*ktx);
            ASSERT_TRUE(size);
            EXPECT_EQ(size->sourceImageSize, QSize(480, 300));
            ASSERT_NE(ktx->sceneTexture(), nullptr) << "uploaded for the GPU as it loaded";
        }
    }

    // With the layers menu's camera images on, the frames' panels carry them (textures that
    // finished before the frames are taken again when the panels are shown).
    auto *frames = sequenceViewerPart<halvane::sequences::LidarSequenceDataLoaderCubit>(
        viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    ASSERT_NE(frames, nullptr);
    ASSERT_TRUE(waitUntil([&] { return frames->state().allFramesLoaded(); }, 30000));
    viewer->state().visibility.cameraImagePanelVisibilityCubit->show();
    auto *panels = sequenceViewerPart<annotation_editor::CameraImagePanelsMeshManager>(
        viewer->state().meshManagers.cameraImagePanelsMeshManager);
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panels->panelEntries().size() == 5; }, 20000))
        << panels->panelEntries().size();
    for (const auto &[key, entries] : panels->panelEntries()) {
        SCOPED_TRACE(key.key.toStdString());
        ASSERT_EQ(entries.size(), 2u);
        for (const auto &[camera, entry] : entries) {
            ASSERT_NE(entry.texture, nullptr);
            EXPECT_EQ(entry.texture->compressedFormat(), kSampleTextureFormat);
            EXPECT_EQ(QSize(entry.width, entry.height), QSize(480, 300));
        }
    }
}

// The sample opened with GPU textures off: the viewer asks the pool for the plain images.
class AppLocalServicePlainCameraImagesTest : public AppLocalServiceSequenceSceneTest
{
protected:
    QStringList consoleLines;
    QStringList debugLines;
    platform::PrintSink previousConsole;
    platform::PrintSink previousDebug;

    void adjustConfig(halvane::AppRoot::Config &config) override
    {
        AppLocalServiceSequenceSceneTest::adjustConfig(config);
        config.firstRoute = service.sampleAddress() + QStringLiteral("?use_gpu_textures=false");
        previousConsole =
            platform::setConsoleSink([this](const QString &line) { consoleLines << line; });
        previousDebug =
            platform::setDebugPrintSink([this](const QString &line) { debugLines << line; });
    }
    void TearDown() override
    {
        AppLocalServiceSequenceSceneTest::TearDown();
        platform::setConsoleSink(previousConsole);
        platform::setDebugPrintSink(previousDebug);
    }
};

TEST_F(AppLocalServicePlainCameraImagesTest, ThePoolReportsImagesItDoesNotLoadInOneLine)
{
    auto *viewer = openSample();
    ASSERT_NE(viewer, nullptr) << currentAddress().toStdString();
    auto *images = cameraTexturesLoaded(viewer);
    ASSERT_NE(images, nullptr) << "the camera textures of every frame";
    auto &pool = root->get<halvane::SharedTexturePool>();
    EXPECT_FALSE(pool.useGpuUrls);
    EXPECT_GE(pool.loadsStarted(), 10) << "five frames of two cameras";
    for (const auto &[key, textures] : *images->state().texturesByFrameKey.data)
        EXPECT_TRUE(textures.empty()) << key.key.toStdString();

    const auto reports = consoleLines.filter(QStringLiteral("not shown in 3D"));
    ASSERT_EQ(reports.size(), 1) << consoleLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reports.front().contains(QStringLiteral("Only KTX textures")));
    EXPECT_TRUE(reports.front().contains(QStringLiteral(".png")));
    // No error with its stack per image.
    EXPECT_TRUE(debugLines.filter(QStringLiteral("Only KTX textures")).isEmpty())
        << debugLines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
