// The sequence viewer's start-up and release: what is made from the configuration and the
// fixed order in which everything is released, whether or not the first build happened.

#include "halvane/datasets/tests_gl/datasets_sequence_frame_loader_support.h"

#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor_3d/settings/viewer_3d_setting_types.h>
#include <kestrum_core/state/state_holder.h>

#include <gtest/gtest.h>

#include <QStringList>

namespace halvane::sequences {
namespace {

// A holder of another part of the app, standing in for it: only its closing matters here.
class ViewerStateTestHolder final : public kestrum::core::StateHolder
{
public:
    using StateHolder::StateHolder;
};

class ViewerStateTestSubmitter final : public CuboidModificationsSubmitter
{
public:
    [[nodiscard]] bool isSubmitting() const override { return false; }
    bool submitChanges(const Figures &, const Figures &) override { return false; }
};

class ViewerStateTestParts final : public SequenceViewerPartsFactory
{
public:
    SequenceViewerOwnedPart create(const QString &name) override
    {
        created << name;
        return std::make_unique<ViewerStateTestHolder>();
    }
    SequenceViewerOwnedPart
    createPlayback(kestrum::common::FrameSelectionAndVisibilityControllerCubit &) override
    {
        created << "playbackCubit";
        return std::make_unique<ViewerStateTestHolder>();
    }
    std::unique_ptr<CuboidModificationsSubmitter>
    createCuboidSubmitter(const std::optional<kestrum::common::DatasetId> &) override
    {
        return std::make_unique<ViewerStateTestSubmitter>();
    }

    QStringList created;
};

struct ViewerStateFixture
{
    explicit ViewerStateFixture(SequenceViewerConfiguration configuration = {},
                                SequenceViewerUser user = {})
    {
        SequenceViewerEnvironment environment;
        environment.user = user;
        environment.parts = &parts;
        environment.ownerHasCarModel = [](const QString &owner) { return owner == "carmaker"; };
        environment.savedEgoVisualizationMode = savedEgoMode;
        environment.releaseTrace =
            SequenceViewerReleaseTrace([this](const QString &part) { released << part; });
        state =
            std::make_unique<SequenceViewerState>(frame_loader_test::sequenceOf({{}, {}, {}}),
                                                  std::move(configuration), std::move(environment));
    }

    ViewerStateTestParts parts;
    std::optional<QString> savedEgoMode;
    QStringList released;
    std::unique_ptr<SequenceViewerState> state;
};

void simulateFirstBuild(SequenceViewerState &state)
{
    const auto part = [] { return std::make_unique<ViewerStateTestHolder>(); };
    state.cuboidCameraFocusController = part();
    state.cameraFrameFollower = part();
    state.frameNavigator = part();
    state.playbackController = part();
    state.navigationRaycasting = part();
    state.viewer3dControllerCubit = part();
    state.top2DViewController = part();
    state.segmentationEditorSubscription = part();
    state.asynchronousPointsProcessor = part();
    state.dataLoaders.lidarSequenceDataLoaderCubit = part();
    state.dataLoaders.sequenceAnnotationsLoaderCubit = part();
    state.dataLoaders.imageProjectionLoaderCubit = part();
    state.dataLoaders.intensitiesLoaderCubit = part();
    state.dataLoaders.cuboidsLoaderCubit = part();
    state.meshManagers.lidarDataMeshManager = part();
    state.meshManagers.cuboidAnnotationsMeshManager = part();
    state.meshManagers.groundMeshManager = part();
    state.initialComponentsInitializationDone = true;
}

TEST(SequenceViewerState, ReleasesEverythingInTheFixedOrderAfterTheFirstBuild)
{
    ViewerStateFixture fixture;
    simulateFirstBuild(*fixture.state);
    auto *loader = fixture.state->dataLoaders.lidarSequenceDataLoaderCubit.get();
    bool loaderClosed = false;
    QObject::connect(static_cast<kestrum::core::StateHolder *>(loader),
                     &kestrum::core::StateHolder::closed, [&loaderClosed] { loaderClosed = true; });

    fixture.state->release();

    const QStringList expected = {
        "cuboidCameraFocusController",
        "cuboidCameraFocusEnabledCubit",
        "editorLayoutCubit",
        "cameraFrameFollower",
        "frameNavigator",
        "playbackController",
        "navigationRaycasting",
        "frameSelectionController",
        "playbackCubit",
        "updatedFrameKeysCubit",
        "lidarSequenceDataLoaderCubit",
        "sequenceAnnotationsLoaderCubit",
        "imageProjectionLoaderCubit",
        "intensitiesLoaderCubit",
        "cuboidsLoaderCubit",
        "viewer3dControllerCubit",
        "imageWithOverlayCubit",
        "top2DViewController",
        "cuboidVisibilityCubit",
        "polylines4DVisibilityCubit",
        "carPathVisibilityCubit",
        "individualAnnotationsVisibilityCubit",
        "cameraImagePanelVisibilityCubit",
        "editor3dContentInteractionsCubit",
        "segmentationEditorSubscription",
        "submissionStatusNotifierCubit",
        "cuboidSubmissionCubit",
        "lidarDataMeshManager",
        "cuboidAnnotationsMeshManager",
        "carPathMeshManager",
        "helperObjects3dManager",
        "pointsChunkBox3dContentManager",
        "groundMeshManager",
        "asynchronousPointsProcessor",
        "cameraCalibrationCubit",
        "lidarToLidarCalibrationPolylineModifier",
        "updateObjectQcStatusCubit",
        "addAnnotationIssueFormCubit",
        "activeEditorCubitChangesNotifier",
        "sequenceMetricsCubit",
        "groundReconstructionCubit",
        "cursorRayChangeNotifier",
        "currentFiguresListener",
    };
    EXPECT_EQ(fixture.released, expected);
    EXPECT_TRUE(loaderClosed);

    fixture.released.clear();
    fixture.state.reset();
    EXPECT_TRUE(fixture.released.isEmpty()) << "a second release must do nothing";
}

TEST(SequenceViewerState, ViewerReleasedBeforeItsFirstBuildReleasesOnlyWhatExists)
{
    ViewerStateFixture fixture;
    fixture.state.reset();

    for (const char *neverMade :
         {"cuboidCameraFocusController", "playbackController", "navigationRaycasting",
          "viewer3dControllerCubit", "top2DViewController", "lidarSequenceDataLoaderCubit",
          "lidarDataMeshManager", "multiWindowLayoutController"})
        EXPECT_FALSE(fixture.released.contains(neverMade)) << neverMade;
    EXPECT_EQ(fixture.released.first(), "cuboidCameraFocusEnabledCubit");
    // The points processor starts with the viewer: its pool is stopped even without a build.
    EXPECT_TRUE(fixture.released.contains("asynchronousPointsProcessor"));
    EXPECT_TRUE(fixture.released.contains("groundMeshManager"));
    EXPECT_TRUE(fixture.released.contains("carPathMeshManager"));
}

TEST(SequenceViewerState, AnnotationsLoaderOfTheAppCacheIsNotClosed)
{
    ViewerStateFixture fixture;
    ViewerStateTestHolder cached;
    fixture.state->dataLoaders.sequenceAnnotationsLoaderCubit.reset(&cached);
    fixture.state->dataLoaders.sequenceAnnotationsLoaderIsCached = true;

    fixture.state->release();

    EXPECT_FALSE(cached.isClosed());
    EXPECT_FALSE(fixture.released.contains("sequenceAnnotationsLoaderCubit"));
}

TEST(SequenceViewerState, StartUpFollowsConfigurationUserAndSavedSettings)
{
    struct Case
    {
        const char *name;
        std::optional<QString> owner;
        std::optional<QString> savedEgo;
        annotation_editor::EgoVisualizationMode expectedEgo;
    };
    const Case cases[] = {
        {"car model owner, nothing saved", QString("carmaker"), std::nullopt,
         annotation_editor::EgoVisualizationMode::model},
        {"other owner, nothing saved", QString("someone"), std::nullopt,
         annotation_editor::EgoVisualizationMode::sphere},
        {"saved model without car model", std::nullopt, QString("model"),
         annotation_editor::EgoVisualizationMode::sphere},
        {"saved heading kept", QString("carmaker"), QString("heading"),
         annotation_editor::EgoVisualizationMode::heading},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerConfiguration configuration;
        configuration.data.ownerName = c.owner;
        SequenceViewerEnvironment environment;
        environment.ownerHasCarModel = [](const QString &owner) { return owner == "carmaker"; };
        environment.savedEgoVisualizationMode = c.savedEgo;
        SequenceViewerState state(frame_loader_test::sequenceOf({{}}), configuration, environment);
        EXPECT_EQ(state.visibility.carPathVisibilityCubit->state().mode, c.expectedEgo);
    }

    SequenceViewerConfiguration configuration;
    configuration.initialState.hiddenFrames = {1};
    configuration.initialState.frameIndex = 2;
    configuration.initialState.imagePanelsVisible = true;
    configuration.config.editorLayoutType = EditorLayoutType::cuboidsGrid;
    ViewerStateFixture coworker(configuration, SequenceViewerUser{true, true, false});
    const auto &state = *coworker.state;
    EXPECT_FALSE(state.pointCloudOverlayOn());
    EXPECT_EQ(state.selectedFrameIndex, 2);
    EXPECT_EQ(state.frameNavigation.initiallyStagedFrameKeys,
              (std::vector<kestrum::common::LidarFrameKey>{frame_loader_test::frameKeyAt(0),
                                                           frame_loader_test::frameKeyAt(2)}));
    EXPECT_EQ(state.frameNavigation.maxFrameIndexLoaded, 2);
    EXPECT_TRUE(state.visibility.cameraImagePanelVisibilityCubit->state().visible);
    EXPECT_DOUBLE_EQ(state.visibility.cameraImagePanelVisibilityCubit->state().distance, 5.0);
    EXPECT_EQ(state.layout.editorLayoutCubit->state().editorLayoutType,
              EditorLayoutType::cuboidsGrid);
    EXPECT_FALSE(state.layout.multiWindowLayoutController);
    EXPECT_EQ(state.stagedFramesReactors.size(), 1u);

    ViewerStateFixture noUser;
    EXPECT_TRUE(noUser.state->pointCloudOverlayOn());
}

TEST(SequenceViewerState, SidePanelTabFollowsModeThenDatasetSlug)
{
    using Mode = DatasetSequenceDetailPageMode;
    struct Case
    {
        const char *name;
        Mode mode;
        const char *slug;
        SequenceViewerLabelsTab tab;
    };
    const Case cases[] = {
        {"polylines editor", Mode::polylinesEditor, "sf-bev", SequenceViewerLabelsTab::polyline},
        {"cuboid viewer", Mode::viewerCuboid, "", SequenceViewerLabelsTab::cuboid},
        {"both slugs", Mode::viewer, "x-sf-bev-lane-bev", SequenceViewerLabelsTab::cuboid},
        {"lane slug", Mode::groundEditor, "lane-bev-2", SequenceViewerLabelsTab::polyline},
        {"plain", Mode::editorSegmentation, "city", SequenceViewerLabelsTab::segmentation},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SequenceViewerState::sidePanelTabFromPageMode(c.mode, c.slug), c.tab);
    }
}

} // namespace
} // namespace halvane::sequences
