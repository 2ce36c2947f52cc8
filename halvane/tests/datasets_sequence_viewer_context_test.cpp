// What the views below a sequence viewer are handed: the viewer's own holders, the holders it
// makes for them, and the shared related-annotations holder of the app cache.

#include "halvane/datasets/tests_gl/datasets_sequence_frame_loader_support.h"

#include "halvane/annotations/object_mask_loader.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/repository/related_dataset_items_repository.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_context.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

struct ViewerContextFixture
{
    std::unique_ptr<SequenceViewerState> openViewer(SequenceViewerConfiguration configuration)
    {
        return std::make_unique<SequenceViewerState>(frame_loader_test::sequenceOf({{}, {}}),
                                                     std::move(configuration),
                                                     SequenceViewerEnvironment{});
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    RelatedDatasetItemsRepository repository{swagger};
    kestrum::core::ManualClock clock;
    annotations::ObjectMaskLoader masks{clock};
    RelatedImageSpaceDatasetAnnotationsCubitProvider related{repository, masks};
};

TEST(SequenceViewerContext, ViewersWithoutRelatedImagesShareTheInertHolder)
{
    ViewerContextFixture fixture;
    auto first = fixture.openViewer({});
    SequenceViewerCreatedHolders firstHolders(*first, &fixture.related);
    auto second = fixture.openViewer({});
    SequenceViewerCreatedHolders secondHolders(*second, &fixture.related);

    ASSERT_TRUE(firstHolders.relatedAnnotations);
    EXPECT_EQ(firstHolders.relatedAnnotations, secondHolders.relatedAnnotations);

    SequenceViewerConfiguration withImages;
    withImages.data.relatedImageDatasetId = kestrum::common::DatasetId{"acme", "images"};
    auto third = fixture.openViewer(withImages);
    SequenceViewerCreatedHolders thirdHolders(*third, &fixture.related);
    EXPECT_NE(thirdHolders.relatedAnnotations, firstHolders.relatedAnnotations);
}

TEST(SequenceViewerContext, HandsOutTheViewersHoldersAndTheCurrentEditor)
{
    ViewerContextFixture fixture;
    SequenceViewerConfiguration configuration;
    configuration.config.lockCameraToFrame = true;
    configuration.initialState.cuboidTrackingUid = QUuid::createUuid();
    auto state = fixture.openViewer(configuration);
    SequenceViewerCreatedHolders created(*state, nullptr);
    QObject cuboidEditor;
    QObject universalEditor;
    state->cuboidEditor.cuboidEditorCubit = &cuboidEditor;
    state->universalEditorCubit = &universalEditor;

    const auto cuboid =
        SequenceViewerContext::make(*state, created, DatasetSequenceDetailPageMode::editorCuboid);
    EXPECT_EQ(cuboid.activeEditor, &cuboidEditor);
    EXPECT_EQ(cuboid.frameSelection, state->frameNavigation.frameSelectionController.get());
    EXPECT_EQ(cuboid.editorLayout, state->layout.editorLayoutCubit.get());
    EXPECT_EQ(cuboid.multiWindowLayoutController, nullptr);
    EXPECT_TRUE(cuboid.cameraLockToFrame->state().locked);
    EXPECT_TRUE(cuboid.cuboidIsolation->state().isolationEnabled);
    EXPECT_EQ(cuboid.relatedAnnotations, nullptr);

    const auto polylines = SequenceViewerContext::make(
        *state, created, DatasetSequenceDetailPageMode::polylinesEditor);
    EXPECT_EQ(polylines.activeEditor, &universalEditor);

    auto practice = fixture.openViewer(SequenceViewerConfiguration::forPracticeTask(std::nullopt));
    SequenceViewerCreatedHolders practiceHolders(*practice, nullptr);
    EXPECT_FALSE(practiceHolders.cameraLockToFrame->state().locked);
    EXPECT_FALSE(practiceHolders.cuboidIsolation->state().isolationEnabled);
}

} // namespace
} // namespace halvane::sequences
