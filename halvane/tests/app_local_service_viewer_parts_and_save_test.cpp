// The sequence viewer as the app composes it, against the local service process: every part
// the viewer asks its parts factory for is made (apart from those whose holders later work
// builds), and in the segmentation editor a changed label goes out through the Save button
// and is served back by the service.

#include "app_local_service_fixture.h"

#include "halvane/authentication/authentication_repository.h"
#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/submit_annotations_button.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/login/login_pages.h"
#include "halvane/services/theme/theme_bloc.h"

#include "annotation_editor/editor/active_editor_cubit_changes_notifier.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_cubit_listener.h"
#include "annotation_editor/editor/editor_cubit_state.h"
#include "annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/tools/bloc/tool_cubit.h"
#include "annotation_editor/tools/bloc/tool_cubit_state.h"
#include "annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_common/login/auth_otp_login_repository.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"
#include "kestrum_common/segmentation/labels_loader_cubit.h"
#include "kestrum_common/utils/tree_provider.h"
#include "testing/task_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

namespace sequences = halvane::sequences;
using testing_support::waitUntil;

// The parts that later work makes, each absent from the app today; any other part the viewer
// asks for and does not get is a fault of the composition.
const QStringList kViewerPartsOfLaterWork = {
    "carPathMeshManager",           // no ego vehicle model loader yet
    "addAnnotationIssueFormCubit",  // the quality-control issue holders
    "updateObjectQcStatusCubit",    // the side panel's QC status holder
    "sequenceMetricsCubit",         // needs the metrics calculation
    "cuboidModificationsSubmitter", // the cuboid tool's submission
};

class AppLocalServiceViewerPartsAndSaveTest
    : public app_local_service_test::AppAgainstLocalServiceTest
{
protected:
    void adjustConfig(halvane::AppRoot::Config &config) override
    {
        // The editor screens draw in GL views, which offscreen runs cannot show.
        config.sequenceViewer3dCanvas = !offscreen();
    }
    static bool offscreen()
    {
        return QGuiApplication::platformName() == QLatin1String("offscreen");
    }
    // Signs in and waits for the sample's page with its viewer and the viewer's components.
    void openSampleViewer()
    {
        ASSERT_TRUE(signInWithCode());
        const auto sample = waitForSampleViewer();
        page = sample.page;
        viewer = sample.viewer;
        ASSERT_NE(viewer, nullptr) << currentAddress().toStdString();
    }

    sequences::DatasetSequenceDetailPageState *page = nullptr;
    sequences::SequenceViewerWidget *viewer = nullptr;
};

// The segmentation figure's entry of a frame with the first point's label changed to another
// category of the sequence.
annotation_editor::LidarFrameSegmentationEntry
changedFirstLabel(const annotation_editor::LidarFrameSegmentationEntry &entry,
                  const std::vector<int> &codes)
{
    using Data = kestrum::common::ListBasedSegmentationData;
    auto labels = std::make_shared<Data::LabelArray>(*entry.data->labels().array);
    auto instances = std::make_shared<Data::InstanceIdArray>(*entry.data->instanceIds().array);
    // A save sends categories: 0, "no category", would change nothing.
    const auto other = std::find_if(codes.begin(), codes.end(), [&labels](int code) {
        return code > 0 && code < 254 && code != labels->front();
    });
    if (other == codes.end())
        throw std::invalid_argument("the sequence knows no other category");
    labels->front() = static_cast<std::uint8_t>(*other);
    return {entry.frameKey, std::make_shared<const Data>(labels, instances)};
}

// One app per test process: the parts first, then (on a display) one Save round.
TEST_F(AppLocalServiceViewerPartsAndSaveTest, EveryPartIsMadeAndSaveSendsAChangedLabelServedBack)
{
    openSampleViewer();
    ASSERT_NE(viewer, nullptr);
    auto &state = viewer->state();
    QStringList asked;
    for (const auto &ask : state.partAsks()) {
        asked << ask.name;
        if (!ask.made) {
            EXPECT_TRUE(kViewerPartsOfLaterWork.contains(ask.name))
                << ask.name.toStdString() << " is asked for and not made";
        }
    }
    // The start-up's asks and the first build's both went to the app's factory.
    for (const char *name :
         {"currentFiguresListener", "activeEditorCubitChangesNotifier", "playbackCubit",
          "viewer3dControllerCubit", "lidarSequenceDataLoaderCubit",
          "sequenceAnnotationsLoaderCubit", "imageProjectionLoaderCubit"})
        EXPECT_TRUE(asked.contains(name)) << name;
    EXPECT_TRUE(
        sequences::sequenceViewerPart<annotation_editor::CurrentFiguresTrackingEditorCubitListener>(
            state.currentFiguresListener));
    EXPECT_TRUE(qobject_cast<annotation_editor::ActiveEditorCubitChangesNotifier *>(
        state.activeEditorCubitChangesNotifier.get()));

    // The Save round: the segmentation editor screen draws in a GL view.
    if (offscreen())
        GTEST_SKIP() << "the segmentation editor needs a display (halvane_app_display_tests)";
    auto *loader = sequences::sequenceViewerPart<sequences::LidarSequenceDataLoaderCubit>(
        state.dataLoaders.lidarSequenceDataLoaderCubit);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(waitUntil([&] { return loader->state().allFramesLoaded() && !loader->isLoading(); },
                          30000));
    ASSERT_TRUE(waitUntil([&] { return page->labelsLoader().state().labels.hasData(); }, 30000));

    // The segmentation editor opens on the sample's labels; the viewer's figures listener
    // follows it.
    page->pageMode().changeMode(halvane::DatasetSequenceDetailPageMode::editorSegmentation);
    auto *tracker =
        sequences::sequenceViewerPart<annotation_editor::CurrentFiguresTrackingEditorCubitListener>(
            state.currentFiguresListener);
    ASSERT_NE(tracker, nullptr);
    // The tracking listener hears the editor's states from its first change on.
    const auto segmentationAmong = [](const std::vector<annotation_editor::FigurePtr> &figures)
        -> const annotation_editor::LidarObjectInstanceSegmentationFigure * {
        for (const auto &figure : figures)
            if (const auto *segmentation =
                    dynamic_cast<const annotation_editor::LidarObjectInstanceSegmentationFigure *>(
                        figure.get()))
                return segmentation;
        return nullptr;
    };
    const auto trackedSegmentation = [&] { return segmentationAmong(tracker->currentFigures()); };
    ASSERT_TRUE(
        waitUntil([&] { return state.segmentation.segmentationEditorCubit != nullptr; }, 30000));
    auto *editor =
        dynamic_cast<annotation_editor::EditorCubit *>(state.segmentation.segmentationEditorCubit);
    ASSERT_NE(editor, nullptr);
    auto *editorScreen =
        viewer->findChild<QWidget *>(QStringLiteral("hv-lidar-segmentation-editor"));
    ASSERT_NE(editorScreen, nullptr);
    std::vector<annotation_editor::FigurePtr> held(editor->state().figures.begin(),
                                                   editor->state().figures.end());
    if (editor->state().activeFigureToolState && editor->state().activeFigureToolState->figure)
        held.push_back(editor->state().activeFigureToolState->figure);
    const auto *opened = segmentationAmong(held);
    ASSERT_NE(opened, nullptr) << "the editor holds no segmentation figure";
    // The sample's two cars and pedestrian are instances of the figure, and the sequence's one
    // registry (the one the save reads) binds each to its UUID.
    EXPECT_EQ(
        annotation_editor::CrossFrameInstanceTracker::computeFramePresence(opened->data()).size(),
        3u);
    const auto &registry = state.segmentation.instanceRegistry;
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->localIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(registry->isMapDirty());
    const auto loadedInstanceMap = registry->toMetadataMap();

    // Pictures of the editor in the panoptic colouring, light and dark, for review: each
    // instance gets its own colour.
    if (auto *controller =
            sequences::sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
                state.viewer3dControllerCubit)) {
        controller->changeVisualizationModeByType(kestrum::common::VisualizationModeName::panoptic);
        const QString folder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/sequence_page_screenshots");
        QDir().mkpath(folder);
        for (const auto mode :
             {halvane::services::ThemeMode::light, halvane::services::ThemeMode::dark}) {
            root->get<halvane::services::ThemeBloc>().add(halvane::services::ThemeChanged{mode});
            testing_support::waitUntil([] { return false; }, 600);
            const bool dark = mode == halvane::services::ThemeMode::dark;
            EXPECT_TRUE(view->grab().save(folder + (dark ? "/segmentation_panoptic_dark.png"
                                                         : "/segmentation_panoptic_light.png")));
        }
        root->get<halvane::services::ThemeBloc>().add(
            halvane::services::ThemeChanged{halvane::services::ThemeMode::light});
    }

    // The segmentation tool's part (no lasso tool exists yet): its figure gets the changed
    // label of the second frame, the frame goes to the viewer's touched frames through the
    // holder provided above the editor, and the Save button is enabled.
    auto frames = opened->frameSegmentations();
    ASSERT_GE(frames.size(), 2u);
    std::vector<int> codes;
    for (const auto &label : state.sequence().knownLabels())
        codes.push_back(label.code);
    ASSERT_GE(codes.size(), 2u);
    frames[1] = changedFirstLabel(frames[1], codes);
    const auto changedFrame = frames[1].frameKey;
    const auto changedLabel = frames[1].data->labelAt(0);
    auto *tool = editor->getActiveFigureToolForCurrentStateSafe();
    ASSERT_NE(tool, nullptr);
    std::vector<annotation_editor::FrameObjectInstanceSegmentationData> changedFrames;
    for (const auto &frame : frames)
        changedFrames.push_back({frame.frameKey, *frame.data});
    tool->activate(opened->copyWith(
        annotation_editor::LidarObjectInstanceSegmentationFigureData(std::move(changedFrames))));
    ASSERT_TRUE(waitUntil([&] {
        const auto *tracked = trackedSegmentation();
        if (!tracked)
            return false;
        const auto entries = tracked->frameSegmentations();
        return entries.size() > 1 && entries[1].data->labelAt(0) == changedLabel;
    }));
    kestrum::common::requireProvided<annotation_editor::UpdatedFrameKeysReceiver>(editorScreen)
        .updateFrameKeys({changedFrame});
    auto *submission = viewer->regions()->segmentationSubmission();
    ASSERT_NE(submission, nullptr);
    submission->updateCanSave(true);

    auto *save = viewer->findChild<sequences::SubmitAnnotationsButton *>(
        QStringLiteral("hv-datasets-sequences-save-button"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(waitUntil([&] { return save->isVisible(); }));
    click(save->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-save-button-press")));
    // The page holds a success for a while on the app's clock before the Save ends.
    ASSERT_TRUE(waitUntil(
        [&] {
            clock.advance(std::chrono::milliseconds(500));
            return !submission->canSave();
        },
        30000));
    for (const auto &shown : root->get<halvane::KsNotificationBloc>().state().notifications)
        ADD_FAILURE() << "notification: " << shown.message.toStdString();
    EXPECT_EQ(save->counts(), (sequences::SubmitAnnotationsProgressCounts{1, 1, 0}));

    // The service serves the changed label from the frame's labels link.
    const auto &data = state.configuration().data;
    ASSERT_TRUE(data.datasetId);
    const auto after =
        testing_support::runTask(root->get<sequences::DatasetSequenceRepository>().getSequenceByUid(
            std::nullopt, state.sequence().fields().uid.toString(QUuid::WithoutBraces),
            *data.datasetId));
    const auto savedFrame =
        std::find_if(after.frames().begin(), after.frames().end(),
                     [&](const auto &frame) { return frame.frameKey() == changedFrame; });
    ASSERT_NE(savedFrame, after.frames().end());
    kestrum::common::LabelsLoaderCubit reread{kestrum::common::LabelsLoaderCubit::Options{}};
    testing_support::runTask(reread.loadLabels(
        {{changedFrame, QUrl(savedFrame->fields().phase1LabelsUrl.value_or(QString()))}}));
    ASSERT_TRUE(reread.state().labels.hasData());
    EXPECT_EQ(reread.state().labels.data->at(changedFrame).labelAt(0), changedLabel);
    // The save wrote the registry's instance map back with the labels.
    const auto &savedMap = reread.state().instanceMapByFrameKey.at(changedFrame);
    ASSERT_EQ(savedMap.size(), std::size_t(loadedInstanceMap.size()));
    for (const auto &[instanceId, uuidText] : savedMap)
        EXPECT_EQ(uuidText, loadedInstanceMap.value(QString::number(instanceId)));
}

} // namespace
