// The viewer's real parts: what the app's parts factory makes at start-up and on the first
// build, typed access through the part boxes, the initial camera, and the release of real
// parts in the viewer's order.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/view/editors/sequence_editor_holder_hooks.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_editor_observers.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_component_creation.h"

#include <annotation_editor/editor/active_editor_cubit_changes_notifier.h>
#include <annotation_editor/editor/editor_cubit_listener.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h>
#include <annotation_editor/editor_3d/points_chunk/points_chunk_box_3d_content_manager.h>
#include <annotation_editor/lidar/utils/camera_image_panels_mesh_manager.h>
#include <annotation_editor/lidar/utils/cuboid_annotations_mesh_manager.h>
#include <annotation_editor/lidar/utils/ground_mesh_manager.h>
#include <annotation_editor/lidar/utils/helper_objects_3d_manager.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h>
#include <kestrum_common/segmentation/cuboids_loader_cubit.h>
#include <kestrum_common/segmentation/image_projection_loader_cubit.h>
#include <kestrum_common/segmentation/intensities_loader_cubit.h>
#include <kestrum_common/utils/tree_provider.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace halvane::sequences {
namespace {

using testing_support::HttpResponse;
using testing_support::HttpTestServer;

struct ServicePartsFixture
{
    explicit ServicePartsFixture(int frames = 3, SequenceViewerConfiguration configuration = {},
                                 bool signedIn = true)
    {
        server.setHandler([](const testing_support::HttpRequest &) {
            return viewer_parts_test::storedPointFile(
                frame_loader_test::pointFile({1.0f, 2.0f, 3.0f}));
        });
        auto specs = viewer_parts_test::storedFrames(server, frames);
        for (auto &spec : specs)
            spec.imageUrls = {server.url(QStringLiteral("/img.jpg")).toString()};
        parts = std::make_unique<SequenceViewerServiceParts>(services.services());
        SequenceViewerEnvironment environment;
        environment.user.signedIn = signedIn;
        environment.parts = parts.get();
        environment.releaseTrace =
            SequenceViewerReleaseTrace([this](const QString &part) { released << part; });
        state = std::make_unique<SequenceViewerState>(
            frame_loader_test::sequenceOf(specs), std::move(configuration), std::move(environment));
    }

    std::optional<QString> build()
    {
        return initializeSequenceViewerComponentsIfNeeded(*state,
                                                          state->environment().user.signedIn);
    }

    HttpTestServer server;
    viewer_parts_test::ViewerPartsServices services;
    QStringList released;
    std::unique_ptr<SequenceViewerServiceParts> parts;
    std::unique_ptr<SequenceViewerState> state;
};

TEST(SequenceViewerServiceParts, StartUpMakesTheRealEarlyPartsAndNoCarPathWithoutItsModels)
{
    ServicePartsFixture fixture;
    auto &state = *fixture.state;
    using namespace annotation_editor;
    EXPECT_TRUE(
        sequenceViewerPart<HelperObjects3dManager>(state.meshManagers.helperObjects3dManager));
    EXPECT_TRUE(sequenceViewerPart<GroundMeshManager>(state.meshManagers.groundMeshManager));
    EXPECT_TRUE(sequenceViewerPart<PointsChunkBox3dContentManager>(
        state.meshManagers.pointsChunkBox3dContentManager));
    EXPECT_TRUE(sequenceViewerPart<Editor3dContentInteractionsCubit>(
        state.editor3dContentInteractionsCubit));
    EXPECT_TRUE(sequenceViewerPart<LidarToLidarCalibrationPolylineModifier>(
        state.calibration.lidarToLidarCalibrationPolylineModifier));
    // A part is only found under its own type.
    EXPECT_FALSE(sequenceViewerPart<GroundMeshManager>(state.meshManagers.helperObjects3dManager));
    EXPECT_FALSE(state.meshManagers.carPathMeshManager);
    EXPECT_TRUE(state.stagedFramesReactors.empty());
}

TEST(SequenceViewerServiceParts, FirstBuildMakesTheRealComponentsOnceAndASecondBuildNothing)
{
    ServicePartsFixture fixture;
    auto &state = *fixture.state;
    ASSERT_FALSE(fixture.build());

    using namespace annotation_editor;
    auto *controller = sequenceViewerPart<Viewer3dControllerCubit>(state.viewer3dControllerCubit);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->state().visualizationSettings.availableVisualizationModes.modes().size(),
              3u);
    EXPECT_TRUE(sequenceViewerPart<LidarDataMeshManager>(state.meshManagers.lidarDataMeshManager));
    EXPECT_TRUE(sequenceViewerPart<Top2DViewController>(state.top2DViewController));
    auto *frameLoader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        state.dataLoaders.lidarSequenceDataLoaderCubit);
    ASSERT_TRUE(frameLoader);
    EXPECT_TRUE(sequenceViewerPart<kestrum::common::IntensitiesLoaderCubit>(
        state.dataLoaders.intensitiesLoaderCubit));
    EXPECT_TRUE(sequenceViewerPart<kestrum::common::ImageProjectionLoaderCubit>(
        state.dataLoaders.imageProjectionLoaderCubit));
    EXPECT_TRUE(sequenceViewerPart<kestrum::common::CuboidsLoaderCubit>(
        state.dataLoaders.cuboidsLoaderCubit));
    EXPECT_TRUE(sequenceViewerPart<CuboidAnnotationsMeshManager>(
        state.meshManagers.cuboidAnnotationsMeshManager));
    EXPECT_TRUE(sequenceViewerPart<CameraImagePanelsMeshManager>(
        state.meshManagers.cameraImagePanelsMeshManager));
    // Without the car path (no model loader): cuboids, 3D polylines, calibration references,
    // planes, editor handles, distance barriers and image panels follow the staged frames.
    EXPECT_EQ(state.stagedFramesReactors.size(), 7u);
    EXPECT_TRUE(testing_support::waitUntil([frameLoader] {
        return frameLoader->state().allFramesLoaded() &&
               frameLoader->state().frameLoadStatuses.size() == 3;
    }));

    const auto *controllerBefore = state.viewer3dControllerCubit.get();
    const auto *loaderBefore = state.dataLoaders.lidarSequenceDataLoaderCubit.get();
    ASSERT_FALSE(fixture.build());
    EXPECT_EQ(state.viewer3dControllerCubit.get(), controllerBefore);
    EXPECT_EQ(state.dataLoaders.lidarSequenceDataLoaderCubit.get(), loaderBefore);
    EXPECT_EQ(state.stagedFramesReactors.size(), 7u);
}

TEST(SequenceViewerServiceParts, SegmentationEditorsShareTheViewersFiguresListener)
{
    using annotation_editor::CurrentFiguresTrackingEditorCubitListener;
    std::shared_ptr<CurrentFiguresTrackingEditorCubitListener> kept;
    {
        ServicePartsFixture fixture;
        auto &state = *fixture.state;
        auto *tracker = sequenceViewerPart<CurrentFiguresTrackingEditorCubitListener>(
            state.currentFiguresListener);
        ASSERT_TRUE(tracker);
        const auto listeners = sequenceSegmentationEditorListeners(state);
        ASSERT_EQ(listeners.size(), 2u);
        EXPECT_EQ(listeners[0].get(), tracker);
        EXPECT_TRUE(
            std::dynamic_pointer_cast<annotation_editor::UpdatedFrameKeysListener>(listeners[1]));
        kept = std::dynamic_pointer_cast<CurrentFiguresTrackingEditorCubitListener>(listeners[0]);
        state.release();
        EXPECT_FALSE(state.currentFiguresListener);
        EXPECT_TRUE(fixture.released.contains("currentFiguresListener"));
    }
    // An editor screen that still listens keeps its share after the viewer released its own.
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->currentFigures().empty());
}

TEST(SequenceViewerServiceParts, ActiveEditorNotifierHearsTheEditorHooks)
{
    ServicePartsFixture fixture;
    auto *notifier = qobject_cast<annotation_editor::ActiveEditorCubitChangesNotifier *>(
        fixture.state->activeEditorCubitChangesNotifier.get());
    ASSERT_TRUE(notifier);
    SequenceEditorHolderHooks hooks;
    notifySequenceActiveEditorChanges(hooks, *fixture.state);
    QSignalSpy changes(notifier, &annotation_editor::ActiveEditorCubitChangesNotifier::changed);
    QObject cuboidEditor;
    hooks.onCreated(SequenceEditorHolderHooks::Kind::cuboid, &cuboidEditor);
    ASSERT_TRUE(changes.wait(1000));
    hooks.onDisposed(SequenceEditorHolderHooks::Kind::cuboid, &cuboidEditor);
    ASSERT_TRUE(changes.wait(1000));
    EXPECT_EQ(changes.size(), 2);
}

TEST(SequenceViewerServiceParts, LassoFramesReachTheViewersHolderUntilItIsReleased)
{
    auto holder = std::make_unique<UpdatedFrameKeysCubit>();
    QWidget viewer;
    auto *editorArea = new QWidget(&viewer);
    provideSequenceUpdatedFrameKeys(viewer, holder.get());
    auto &receiver =
        kestrum::common::requireProvided<annotation_editor::UpdatedFrameKeysReceiver>(editorArea);
    const kestrum::common::LidarFrameKey first{QStringLiteral("a"), 0};
    const kestrum::common::LidarFrameKey second{QStringLiteral("b"), 1};
    receiver.updateFrameKeys({second, first});
    receiver.updateFrameKeys({first});
    EXPECT_EQ(holder->state().frameKeys,
              (std::vector<kestrum::common::LidarFrameKey>{second, first}));
    holder->close();
    holder.reset();
    EXPECT_THROW(receiver.updateFrameKeys({first}), std::logic_error);
}

TEST(SequenceViewerServiceParts, ImagesAreAskedForOnlyWithASignedInUser)
{
    for (const bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "nobody");
        ServicePartsFixture fixture(2, {}, signedIn);
        ASSERT_FALSE(fixture.build());
        auto *images = sequenceViewerPart<kestrum::common::ImageProjectionLoaderCubit>(
            fixture.state->dataLoaders.imageProjectionLoaderCubit);
        ASSERT_TRUE(images);
        if (signedIn)
            EXPECT_TRUE(testing_support::waitUntil(
                [&fixture] { return fixture.services.texturePool.retained > 0; }));
        else
            EXPECT_FALSE(testing_support::waitUntil(
                [&fixture] { return fixture.services.texturePool.retained > 0; }, 300));
    }
}

TEST(SequenceViewerServiceParts, RealPartsAreReleasedInTheViewerOrderAndClosed)
{
    ServicePartsFixture fixture;
    ASSERT_FALSE(fixture.build());
    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        fixture.state->dataLoaders.lidarSequenceDataLoaderCubit);
    bool loaderClosed = false;
    QObject::connect(loader, &kestrum::core::StateHolder::closed,
                     [&loaderClosed] { loaderClosed = true; });

    fixture.state->release();

    EXPECT_TRUE(loaderClosed);
    const QStringList order = {"cuboidCameraFocusEnabledCubit",
                               "editorLayoutCubit",
                               "frameSelectionController",
                               "lidarSequenceDataLoaderCubit",
                               "viewer3dControllerCubit",
                               "top2DViewController",
                               "editor3dContentInteractionsCubit",
                               "lidarDataMeshManager",
                               "cuboidAnnotationsMeshManager",
                               "groundMeshManager",
                               "lidarToLidarCalibrationPolylineModifier"};
    qsizetype last = -1;
    for (const auto &part : order) {
        const auto at = fixture.released.indexOf(part);
        ASSERT_GE(at, 0) << part.toStdString();
        EXPECT_GT(at, last) << part.toStdString();
        last = at;
    }
}

TEST(SequenceViewerServiceParts, ReleaseBeforeTheFirstBuildReleasesOnlyWhatExists)
{
    ServicePartsFixture fixture;
    fixture.state->release();
    for (const char *part :
         {"lidarSequenceDataLoaderCubit", "viewer3dControllerCubit", "lidarDataMeshManager",
          "cuboidAnnotationsMeshManager", "carPathMeshManager", "playbackController"})
        EXPECT_FALSE(fixture.released.contains(QString::fromLatin1(part))) << part;
    EXPECT_TRUE(fixture.released.contains(QStringLiteral("helperObjects3dManager")));
    EXPECT_TRUE(fixture.released.contains(QStringLiteral("groundMeshManager")));
}

TEST(SequenceViewerInitialCamera, LooksAtTheChunkBoxOnlyWhenNoPoseWasGiven)
{
    const auto chunk = kestrum::common::Box3::fromCorners({0, 0, 0}, {10, 10, 10});
    struct Case
    {
        const char *name;
        bool withChunk;
        std::optional<QVector3D> position;
        std::optional<QQuaternion> rotation;
        Eigen::Vector3d expectedPosition;
        double expectedYaw;
    };
    const auto yawQuarter = QQuaternion::fromAxisAndAngle(0, 0, 1, 90);
    const Case cases[] = {
        {"nothing given", false, std::nullopt, std::nullopt, Eigen::Vector3d::Zero(), 0},
        {"position given over a chunk", true, QVector3D(1, 2, 3), std::nullopt,
         Eigen::Vector3d(1, 2, 3), 0},
        {"rotation given", false, std::nullopt, yawQuarter, Eigen::Vector3d::Zero(),
         std::numbers::pi / 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerConfiguration configuration;
        if (c.withChunk)
            configuration.data.pointsChunkBox = chunk;
        configuration.initialState.cameraPosition = c.position;
        configuration.initialState.cameraRotation = c.rotation;
        const auto pose = sequenceViewerInitialCamera(configuration);
        EXPECT_TRUE(pose.position.isApprox(c.expectedPosition) ||
                    (pose.position - c.expectedPosition).norm() < 1e-9);
        EXPECT_NEAR(pose.rotation.yaw, c.expectedYaw, 1e-6);
    }

    SequenceViewerConfiguration chunkOnly;
    chunkOnly.data.pointsChunkBox = chunk;
    const auto pose = sequenceViewerInitialCamera(chunkOnly);
    EXPECT_NEAR(pose.rotation.pitch, annotation_editor::kLookAtPitch, 1e-9);
    EXPECT_LT(pose.position.x(), 5.0); // behind the centre, looking along +x
    EXPECT_GT(pose.position.z(), 5.0); // and above it
}

// A scene manager that only counts its disposal.
class PartBoxTestManager final : public annotation_editor::ThreeMeshManager
{
public:
    explicit PartBoxTestManager(int &disposed) : m_disposed(disposed) {}
    annotation_editor::SceneObjects
    createInitialScene(const annotation_editor::VisualizationSettings &) override
    {
        return {};
    }
    void dispose() override
    {
        ++m_disposed;
        ThreeMeshManager::dispose();
    }

private:
    int &m_disposed;
};

TEST(SequenceViewerPartBox, OwningBoxesReleaseTheirPartAndReferringBoxesForgetADeletedOne)
{
    int disposed = 0;
    {
        SequenceViewerOwnedPart part = SequenceViewerPartBox::owning<PartBoxTestManager>(
            std::make_unique<PartBoxTestManager>(disposed),
            [](PartBoxTestManager &manager) { manager.dispose(); });
        EXPECT_TRUE(sequenceViewerPart<PartBoxTestManager>(part));
        EXPECT_FALSE(sequenceViewerPart<annotation_editor::GroundMeshManager>(part));
        releaseSequenceViewerPart(part, QStringLiteral("test"), SequenceViewerReleaseTrace());
        EXPECT_FALSE(part);
    }
    EXPECT_EQ(disposed, 1);

    auto held = std::make_unique<annotation_editor::Editor3dContentInteractionsCubit>();
    SequenceViewerOwnedPart referring = SequenceViewerPartBox::referring(*held);
    EXPECT_EQ(sequenceViewerPart<annotation_editor::Editor3dContentInteractionsCubit>(referring),
              held.get());
    referring.reset(); // the box goes; the part stays with its owner, open
    EXPECT_FALSE(held->isClosed());
    referring = SequenceViewerPartBox::referring(*held);
    held.reset();
    EXPECT_FALSE(
        sequenceViewerPart<annotation_editor::Editor3dContentInteractionsCubit>(referring));
}

} // namespace
} // namespace halvane::sequences
