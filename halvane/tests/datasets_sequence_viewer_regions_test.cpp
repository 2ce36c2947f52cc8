// The sequence viewer with its page regions: the tool strips, the right panel following its
// holder, the Save button by page mode, the top-down view and the image panels' calibration
// offsets handed over when the scene parts come, and light and dark pictures of the whole.

#include "halvane/datasets/tests_gl/datasets_sequence_viewer_real_parts_support.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/notifications/notifications.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/common/widgets/right_panel/right_toolbar_vertical_tabs.h"
#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_top_down_view_controller.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/popups/sequence_viewer_popup_host.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_scene_hooks.h"
#include "halvane/datasets/sequences/view/right_panel/editor_right_toolbar.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/saving/submit_annotations_button.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_component_creation.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loading_indicator.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"
#include "halvane/datasets/sequences/page/sequence_metadata_card.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_issue_navigator.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_viewer_issue_host.h"
#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <annotation_editor/lidar/utils/cuboid_render_info.h>
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"
#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/lidar_point_extra_info_attribute.h>
#include <annotation_editor/tools/bloc/tool_cubit.h>
#include <scene/core/buffer_attribute.h>
#include <scene/objects/points.h>
#include <kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h>
#include <kestrum_common/utils/navigation_guards.h>
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"

#include <annotation_editor/editor_3d/camera/cameras_manager.h>
#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <kestrum_common/localizations/locale.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>
#include <scene/core/scene_root.h>

#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QImage>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

namespace halvane::sequences {
namespace {

using testing_support::HttpTestServer;

// Frames served at once from 127.0.0.1.
struct RegionsTestStorage
{
    RegionsTestStorage()
    {
        server.setHandler([](const testing_support::HttpRequest &) {
            return viewer_parts_test::storedPointFile(
                frame_loader_test::pointFile({1.0f, 2.0f, 3.0f, -4.0f, 0.5f, 8.0f}));
        });
    }
    HttpTestServer server;
};

kestrum::api::User regionsTestUser()
{
    kestrum::api::User user;
    user.isStaff = true;
    return user;
}

struct RegionsFixture
{
    explicit RegionsFixture(
        DatasetSequenceDetailPageMode mode = DatasetSequenceDetailPageMode::viewer,
        bool withRightPanel = true)
        : pageMode(mode), rightPanel(true, 500, 900, 200)
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        auto *scope = new halvane::i18n::LocalizationScope(&window);
        scope->setLocale(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        Notifications::install(&window, &notifications);
        window.resize(1200, 700);
        withPanel = withRightPanel;
    }
    ~RegionsFixture()
    {
        delete viewer;
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
    }

    SequenceViewerWidget &open(int frames, SequenceViewerConfiguration configuration = {})
    {
        auto sequence =
            frame_loader_test::sequenceOf(viewer_parts_test::storedFrames(storage.server, frames));
        SequenceViewerWidget::Options options;
        options.services = services.services();
        options.with3dCanvas = false; // no GL view offscreen
        options.environment.user = {true, false, true};
        options.environment.pageMode = pageMode.state().currentMode;
        SequenceViewerRegionInputs regions;
        regions.pageMode = &pageMode;
        regions.rightPanelView = &selectedView;
        regions.rightPanel = withPanel ? &rightPanel : nullptr;
        regions.user.current = [] { return std::optional(regionsTestUser()); };
        regions.segmentationSubmission = submission;
        if (extraInputs)
            extraInputs(regions);
        options.regions = std::move(regions);
        viewer = new SequenceViewerWidget(std::move(sequence), std::move(configuration),
                                          std::move(options), &window);
        viewer->resize(window.size());
        window.show();
        return *viewer;
    }

    [[nodiscard]] LidarSequenceDataLoaderCubit *loader() const
    {
        return sequenceViewerPart<LidarSequenceDataLoaderCubit>(
            viewer->state().dataLoaders.lidarSequenceDataLoaderCubit);
    }
    bool waitForFrames(int frames) const
    {
        return testing_support::waitUntil(
            [this, frames] {
                auto *frameLoader = loader();
                return frameLoader &&
                       frameLoader->state().lidarSequenceData.frames().size() ==
                           std::size_t(frames) &&
                       !frameLoader->isLoading();
            },
            20000);
    }
    template <typename T = QWidget> [[nodiscard]] T *byKey(const char *key) const
    {
        return viewer->findChild<T *>(QString::fromLatin1(key));
    }

    RegionsTestStorage storage;
    viewer_parts_test::ViewerPartsServices services;
    kestrum::core::ManualClock notificationClock;
    KsNotificationBloc notifications{notificationClock};
    SequenceDetailsPageModeCubit pageMode;
    RightPanelSelectedViewCubit selectedView;
    halvane::RightPanelCubit rightPanel;
    SegmentationSubmission *submission = nullptr;
    bool withPanel = true;
    std::function<void(SequenceViewerRegionInputs &)> extraInputs;
    QWidget window;
    SequenceViewerWidget *viewer = nullptr;
};

TEST(SequenceViewerRegions, RegionsStandAroundTheBodyAndThePanelComesWithTheFrames)
{
    RegionsFixture fixture;
    fixture.selectedView.selectView(RightPanelSelectedView::settings);
    auto &viewer = fixture.open(3);
    ASSERT_NE(viewer.regions(), nullptr);
    ASSERT_TRUE(viewer.componentsCreated());

    auto *left = fixture.byKey<SequenceToolbar>("hv-datasets-sequences-toolbar");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left, viewer.regions()->leftToolbar());
    EXPECT_EQ(left->width(), SequenceToolbar::kWidth);
    // The strip was made again once the components existed, so it drives them.
    const auto inputs = viewer.regions()->leftToolbarInputs();
    EXPECT_NE(inputs.viewer3dController, nullptr);
    EXPECT_NE(inputs.topDownView, nullptr);
    EXPECT_EQ(inputs.pageMode, &fixture.pageMode);
    EXPECT_EQ(inputs.rightPanel, &fixture.rightPanel);
    EXPECT_EQ(fixture.window.findChildren<SequenceToolbar *>().size(), 1);

    EXPECT_NE(fixture.byKey("hv-datasets-sequences-right-toolbar"), nullptr);
    auto *stack =
        fixture.byKey<SequenceViewerRightPanelStack>("hv-datasets-sequences-right-panel-stack");
    ASSERT_NE(stack, nullptr);
    auto *panel = fixture.byKey("hv-datasets-sequences-right-panel");
    ASSERT_NE(panel, nullptr);
    // The settings view is the one selected, made from the viewer's settings holders.
    auto *settings = fixture.byKey("hv-datasets-sequences-viewer3d-settings-panel");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(stack->currentWidget()->isAncestorOf(settings));

    // No frames yet: the body loads and the panel is absent.
    EXPECT_EQ(viewer.body()->currentPage(), viewer.body()->loadingIndicator());
    EXPECT_FALSE(panel->isVisible());

    ASSERT_TRUE(fixture.waitForFrames(3));
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.body()->currentPage(), viewer.body()->layoutView());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->width(), 500);
    // No Save button without a segmentation save.
    EXPECT_EQ(viewer.regions()->saveButton(), nullptr);
}

TEST(SequenceViewerRegions, RightTabsToggleThePanelAndItsWidthFollowsTheHolder)
{
    RegionsFixture fixture;
    auto &viewer = fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    auto *panel = viewer.regions()->rightPanel();
    ASSERT_TRUE(panel->isVisible());

    auto *metrics = sequenceViewerPart<SequenceMetricsCubit>(viewer.state().sequenceMetricsCubit);
    const auto tabs = editorRightToolbarTabs(
        regionsTestUser(), DatasetSequenceDetailPageMode::viewer,
        metrics ? std::optional(metrics->state()) : std::nullopt, EditorRightToolbarFlags{});
    int settingsIndex = -1;
    for (std::size_t index = 0; index < tabs.size(); ++index)
        if (tabs[index].view == RightPanelSelectedView::settings)
            settingsIndex = int(index);
    ASSERT_GE(settingsIndex, 0);
    const auto click = [&](int index) {
        auto *tab = viewer.regions()->rightToolbar()->tabs()->tabAt(index);
        ASSERT_NE(tab, nullptr);
        QTest::mouseClick(tab, Qt::LeftButton);
        QCoreApplication::processEvents();
    };

    click(settingsIndex); // another view: only the view changes
    EXPECT_EQ(fixture.selectedView.state().selectedView, RightPanelSelectedView::settings);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_NE(viewer.findChild<QWidget *>(
                  QStringLiteral("hv-datasets-sequences-viewer3d-settings-panel")),
              nullptr);

    click(settingsIndex); // the open view: the panel closes
    EXPECT_TRUE(fixture.rightPanel.state().isClosed);
    EXPECT_FALSE(panel->isVisible());

    click(settingsIndex); // and opens again on it
    EXPECT_FALSE(fixture.rightPanel.state().isClosed);
    EXPECT_TRUE(panel->isVisible());

    fixture.rightPanel.onChangeWidth(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->width(), 600);
}

TEST(SequenceViewerRegions, WithoutARightPanelHolderTheRightToolbarIsEmptyAndThereIsNoPanel)
{
    RegionsFixture fixture(DatasetSequenceDetailPageMode::viewer, false);
    auto &viewer = fixture.open(1);
    ASSERT_TRUE(fixture.waitForFrames(1));
    EXPECT_EQ(viewer.regions()->rightToolbar(), nullptr);
    EXPECT_EQ(viewer.regions()->rightPanel(), nullptr);
    auto *strip = fixture.byKey("hv-datasets-sequences-right-toolbar-region");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width(), SequenceToolbar::kWidth);
    EXPECT_NE(fixture.byKey("hv-datasets-sequences-toolbar"), nullptr);
}

TEST(SequenceViewerRegions, SaveButtonOnlyInTheSegmentationEditorAndEnabledByCanSave)
{
    struct Case
    {
        DatasetSequenceDetailPageMode mode;
        bool shown;
    };
    using Mode = DatasetSequenceDetailPageMode;
    const std::vector<Case> cases = {
        {Mode::viewer, false},          {Mode::editorSegmentation, true},
        {Mode::editorCuboid, false},    {Mode::viewerCuboid, false},
        {Mode::polylinesEditor, false}, {Mode::calibrationEditor, false},
        {Mode::groundEditor, false},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(datasetSequenceDetailPageModeName(entry.mode).toStdString());
        EXPECT_EQ(sequenceViewerModeHasSaveButton(entry.mode), entry.shown);
    }

    RegionsFixture fixture(Mode::viewer);
    QWidget context;
    SegmentationSubmission submission(SegmentationSubmissionInputs{}, &context);
    fixture.submission = &submission;
    auto &viewer = fixture.open(1);
    auto *save = viewer.regions()->saveButton();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(fixture.byKey<SubmitAnnotationsButton>("hv-datasets-sequences-save-button"), save);
    auto *actions = viewer.regions()->editorActions();
    EXPECT_FALSE(actions->isVisible());

    fixture.pageMode.changeMode(Mode::editorSegmentation);
    QCoreApplication::processEvents();
    EXPECT_TRUE(actions->isVisible());
    EXPECT_EQ(save->width(), SequenceViewerRegions::kSaveButtonWidth);
    // The whole button lies inside its row.
    EXPECT_TRUE(actions->rect().contains(save->geometry())) << save->geometry().y();
    EXPECT_FALSE(save->saveEnabled());
    submission.updateCanSave(true);
    EXPECT_TRUE(save->saveEnabled());

    fixture.pageMode.changeMode(Mode::editorCuboid);
    QCoreApplication::processEvents();
    EXPECT_FALSE(actions->isVisible());
}

TEST(SequenceViewerRegions, ComposedViewerInBothThemes)
{
    std::map<bool, QImage> pictures;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        RegionsFixture fixture(DatasetSequenceDetailPageMode::editorSegmentation);
        kestrum::ui_kit::UIKitTheme::install(&fixture.window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        QWidget context;
        SegmentationSubmission submission(SegmentationSubmissionInputs{}, &context);
        fixture.submission = &submission;
        fixture.selectedView.selectView(RightPanelSelectedView::settings);
        auto &viewer = fixture.open(3);
        ASSERT_TRUE(fixture.waitForFrames(3));
        submission.updateCanSave(true);
        for (int i = 0; i < 5; ++i)
            testing_support::processEvents();
        pictures[dark] = fixture.window.grab().toImage();
        ASSERT_FALSE(pictures[dark].isNull());
        // Every region is there in the picture's layout.
        for (const char *key :
             {"hv-datasets-sequences-toolbar", "hv-datasets-sequences-right-toolbar",
              "hv-datasets-sequences-right-panel", "hv-datasets-sequences-editor-actions"}) {
            const auto *region = viewer.findChild<QWidget *>(QString::fromLatin1(key));
            ASSERT_NE(region, nullptr) << key;
            EXPECT_TRUE(region->isVisible()) << key;
        }
        const QString dir = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            pictures[dark].save(
                QDir(dir).filePath(dark ? QStringLiteral("sequence-viewer-regions-dark.png")
                                        : QStringLiteral("sequence-viewer-regions-light.png")));
        }
    }
    EXPECT_NE(pictures[false], pictures[true]);
}

// The quality-control holder behind the viewer's issue form.
class RegionsIssueFormHolder final : public SequenceIssueFormHolder
{
public:
    [[nodiscard]] bool inProgress() const override { return false; }
    void addIssue(const SequenceNewIssue &) override {}
    void editIssue(const QUuid &, const SequenceIssueUpdate &) override {}
};

TEST(SequenceViewerRegions, CreateIssueOpensTheFormAtTheLeftCentre)
{
    RegionsFixture fixture;
    RegionsIssueFormHolder holder;
    auto &viewer = fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    // The page gave no create-issue action: the viewer's form stands in once there is a holder.
    auto inputs = viewer.regions()->leftToolbarInputs();
    EXPECT_FALSE(inputs.onCreateIssue);

    SequenceViewerRegionInputs withHolder;
    withHolder.issueForm = &holder;
    SequenceViewerRegions regions(viewer, std::move(withHolder), new QWidget, &fixture.window);
    inputs = regions.leftToolbarInputs();
    ASSERT_TRUE(inputs.onCreateIssue);
    inputs.onCreateIssue();
    QPointer<QWidget> box =
        fixture.window.findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-issue-form"));
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->x(), fixture.window.width() / 4);
    EXPECT_NEAR(box->geometry().center().y(), fixture.window.height() / 2, 1);
    auto *tool = box->findChild<QLabel *>(QStringLiteral("hv-datasets-sequences-issue-form-tool"));
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->text().endsWith(QStringLiteral("segmentation")));
    auto *cancel = box->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-issue-form-cancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    QTRY_VERIFY(box.isNull() || !box->isVisible());
}

// The segmentation figure the merge highlight reads: every point of each frame gets the
// instance ids in turn.
class RegionsMergeFigure final : public annotation_editor::Figure,
                                 public annotation_editor::LidarSegmentationFigureKind
{
public:
    using Figure::Figure;
    [[nodiscard]] std::vector<annotation_editor::LidarFrameSegmentationEntry>
    frameSegmentations() const override
    {
        return entries;
    }
    std::vector<annotation_editor::LidarFrameSegmentationEntry> entries;
};

TEST(SequenceViewerRegions, PanelViewsAnswerThroughTheRunningViewer)
{
    RegionsFixture fixture;
    RegionsIssueFormHolder holder;
    SequenceIssueListCallbacks issueCallbacks;
    SequenceLabelsViewCallbacks labelCallbacks;
    QUuid deletedIssue;
    fixture.extraInputs = [&](SequenceViewerRegionInputs &inputs) {
        inputs.issueForm = &holder;
        inputs.issueServices.deleteIssue = [&deletedIssue](const QUuid &uid) { deletedIssue = uid; };
        inputs.issueServices.appBaseUrl = [] {
            return QUrl(QStringLiteral("https://app.example.com/datasets/1"));
        };
        inputs.issueServices.issueNavigationPath = [](const SequenceIssueRecord &issue) {
            return QStringLiteral("issues/") + issue.uid.toString(QUuid::WithoutBraces);
        };
        inputs.panelContent.issues = [&issueCallbacks](const SequenceIssueListCallbacks &callbacks,
                                                       QWidget *parent) {
            issueCallbacks = callbacks;
            return new QWidget(parent);
        };
        inputs.panelContent.labels = [&labelCallbacks](const SequenceLabelsViewRequest &,
                                                       const SequenceLabelsViewCallbacks &callbacks,
                                                       QWidget *parent) {
            labelCallbacks = callbacks;
            return new QWidget(parent);
        };
    };
    fixture.selectedView.selectView(RightPanelSelectedView::metadata);
    auto &viewer = fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    QCoreApplication::processEvents();
    ASSERT_NE(viewer.regions()->issueNavigator(), nullptr);

    // The metadata view is the sequence page's card for this sequence.
    auto *metadataPage = fixture.byKey("hv-datasets-sequences-right-panel-view-metadata");
    ASSERT_NE(metadataPage, nullptr);
    auto *metadata = metadataPage->findChild<DatasetSequenceMetadataDetail *>();
    ASSERT_NE(metadata, nullptr);
    EXPECT_TRUE(metadata->isVisible());
    EXPECT_EQ(metadata->valueText(DatasetSequenceMetadataDetail::Row::uid),
              viewer.state().sequence().fields().uid.toString(QUuid::WithoutBraces));
    EXPECT_EQ(metadata->valueText(DatasetSequenceMetadataDetail::Row::frames), QStringLiteral("3"));
    // Views whose content was not given stand as placeholders.
    EXPECT_NE(fixture.byKey("hv-datasets-sequences-right-panel-placeholder-metrics"), nullptr);
    EXPECT_NE(fixture.byKey("hv-datasets-sequences-right-panel-view-issues"), nullptr);

    // An issue whose frame is not loaded: "Unable to navigate", nothing else.
    ASSERT_TRUE(issueCallbacks.goToIssue);
    issueCallbacks.goToIssue(SequenceIssueRecord{
        QUuid::createUuid(), std::nullopt,
        DatasetSequenceQueryParams({{DatasetSequenceQueryParam::preview, QStringLiteral("50")}})});
    ASSERT_TRUE(testing_support::waitUntil(
        [&fixture] { return !fixture.notifications.state().notifications.empty(); }));
    EXPECT_EQ(fixture.notifications.state().notifications.back().title,
              QStringLiteral("Unable to navigate"));

    // A loaded frame is selected through the viewer's frame selection.
    auto *frames = viewer.context().frameSelection;
    const auto &loaded = fixture.loader()->state().lidarSequenceData.frames();
    const int target = loaded.back().frameKey.index;
    issueCallbacks.goToIssue(SequenceIssueRecord{
        QUuid::createUuid(), std::nullopt,
        DatasetSequenceQueryParams(
            {{DatasetSequenceQueryParam::preview, QString::number(target)}})});
    ASSERT_TRUE(testing_support::waitUntil([frames, target] {
        const auto &frame = frames->state().selectedFrameState.frame();
        return frame && frame->frameKey.index == target;
    }));

    // While an editor's guard blocks, the issue keeps the frame.
    auto *guards = viewer.context().navigationGuards;
    ASSERT_NE(guards, nullptr);
    const auto guard = guards->addGuard([]() -> QCoro::Task<kestrum::common::NavigationDecision> {
        co_return kestrum::common::NavigationDecision::block;
    });
    const int other = loaded.front().frameKey.index;
    issueCallbacks.goToIssue(SequenceIssueRecord{
        QUuid::createUuid(), std::nullopt,
        DatasetSequenceQueryParams({{DatasetSequenceQueryParam::preview, QString::number(other)}})});
    for (int i = 0; i < 3; ++i)
        testing_support::processEvents();
    EXPECT_EQ(frames->state().selectedFrameState.frame()->frameKey.index, target);
    guards->removeGuard(guard);

    // Editing opens the form over the viewer.
    ASSERT_TRUE(issueCallbacks.editIssue);
    issueCallbacks.editIssue(SequenceIssueRecord{QUuid::createUuid(), std::nullopt, std::nullopt});
    QPointer<QWidget> form =
        fixture.window.findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-issue-form"));
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->findChild<QLabel *>(), nullptr);
    form->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-issue-form-cancel"))->hide();

    // Copying a link puts the app's origin and the issue's path on the clipboard.
    const SequenceIssueRecord linked{QUuid::createUuid(), std::nullopt, std::nullopt};
    issueCallbacks.copyLink(linked);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("https://app.example.com/issues/") +
                  linked.uid.toString(QUuid::WithoutBraces));
    // Deleting asks first, then deletes through quality control.
    issueCallbacks.deleteIssue(linked);
    auto confirms = fixture.window.findChildren<kestrum::ui_kit::UIKitButton *>(
        QStringLiteral("hv-datasets-sequences-delete-confirm"));
    ASSERT_FALSE(confirms.isEmpty());
    EXPECT_TRUE(deletedIssue.isNull());
    confirms.back()->options().onPressed();
    EXPECT_EQ(deletedIssue, linked.uid);

    // The labels view's merge candidates light up their points in the scene.
    ASSERT_TRUE(labelCallbacks.mergeCandidatesChanged);
    auto *meshes = sequenceViewerPart<annotation_editor::LidarDataMeshManager>(
        viewer.state().meshManagers.lidarDataMeshManager);
    ASSERT_NE(meshes, nullptr);
    const auto key = loaded.front().frameKey;
    // Offscreen no 3D view draws: the scene is made here as the view would make it.
    if (!meshes->objectOf(key.key))
        static_cast<void>(meshes->createInitialScene({}));
    const auto object = meshes->objectOf(key.key);
    ASSERT_NE(object, nullptr);
    auto &extra = *annotation_editor::LidarPointExtraInfoAttribute::get(*object->geometry);
    const auto pointCount = extra.values<std::uint8_t>().size();
    ASSERT_GT(pointCount, 0u);
    auto ids = std::make_shared<kestrum::common::ListBasedSegmentationData::InstanceIdArray>(
        pointCount, std::uint16_t(0));
    ids->back() = 7;
    auto labels = std::make_shared<kestrum::common::ListBasedSegmentationData::LabelArray>(
        pointCount, std::uint8_t(0));
    auto figure = std::make_shared<RegionsMergeFigure>(QStringLiteral("segmentation"));
    figure->entries.push_back(annotation_editor::LidarFrameSegmentationEntry{
        key, std::make_shared<const kestrum::common::ListBasedSegmentationData>(labels, ids)});
    annotation_editor::EditorCubit::Setup setup;
    setup.initialState.figures = annotation_editor::FigureList({annotation_editor::FigurePtr(figure)});
    annotation_editor::EditorCubit editor(std::move(setup));
    viewer.state().segmentation.segmentationEditorCubit = &editor;
    const auto mergeBits = [&extra] {
        QString bits;
        for (const auto byte : extra.values<std::uint8_t>())
            bits += (byte & annotation_editor::LidarPointExtraInfoAttribute::kMergeHighlightedBit)
                        ? QLatin1Char('1')
                        : QLatin1Char('0');
        return bits;
    };
    labelCallbacks.mergeCandidatesChanged({7});
    EXPECT_EQ(mergeBits(), QString(int(pointCount) - 1, QLatin1Char('0')) + QLatin1Char('1'));
    labelCallbacks.mergeCandidatesChanged({});
    EXPECT_EQ(mergeBits(), QString(int(pointCount), QLatin1Char('0')));
    viewer.state().segmentation.segmentationEditorCubit = nullptr;
}

TEST(SequenceViewerRegions, PanelViewAndIssueFormInBothThemes)
{
    std::map<bool, QImage> pictures;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        RegionsFixture fixture;
        kestrum::ui_kit::UIKitTheme::install(&fixture.window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        RegionsIssueFormHolder holder;
        fixture.extraInputs = [&holder](SequenceViewerRegionInputs &inputs) {
            inputs.issueForm = &holder;
        };
        fixture.selectedView.selectView(RightPanelSelectedView::metadata);
        auto &viewer = fixture.open(3);
        ASSERT_TRUE(fixture.waitForFrames(3));
        SequenceIssueFormOptions options;
        options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        ASSERT_NE(viewer.regions()->openIssueForm(options), nullptr);
        for (int i = 0; i < 5; ++i)
            testing_support::processEvents();
        for (const char *key :
             {"hv-datasets-sequences-right-panel-view-metadata", "hv-datasets-sequences-issue-form"}) {
            const auto *shown = fixture.window.findChild<QWidget *>(QString::fromLatin1(key));
            ASSERT_NE(shown, nullptr) << key;
            EXPECT_TRUE(shown->isVisible()) << key;
        }
        pictures[dark] = fixture.window.grab().toImage();
        const QString dir = qEnvironmentVariable("HALVANE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            pictures[dark].save(
                QDir(dir).filePath(dark ? QStringLiteral("sequence-viewer-panel-dark.png")
                                        : QStringLiteral("sequence-viewer-panel-light.png")));
        }
    }
    EXPECT_NE(pictures[false], pictures[true]);
}

// A cuboid track of the cuboid editor, one frame long.
class RegionsCuboidTrackFigure final : public annotation_editor::Figure,
                                       public annotation_editor::LidarCuboidTrackFigureKind
{
public:
    RegionsCuboidTrackFigure(const QUuid &trackingUid) : Figure(trackingUid.toString())
    {
        kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
        fields.trackingUid = trackingUid;
        fields.dx = fields.dy = fields.dz = 1;
        fields.qw = 1;
        track.frames.push_back(
            {{QStringLiteral("frame"), 0}, kestrum::common::pointcloud::PointCloudCuboid(fields)});
    }
    [[nodiscard]] const annotation_editor::LidarCuboidTrack &cuboidTrack() const override
    {
        return track;
    }
    annotation_editor::LidarCuboidTrack track;
};

TEST(SequenceViewerRegions, IssueHostReachesTheViewersRangeEditorsAndGridLayout)
{
    RegionsFixture fixture;
    auto &viewer = fixture.open(3);
    ASSERT_TRUE(fixture.waitForFrames(3));
    QUrl base(QStringLiteral("https://app.example.com/x"));
    QUuid deleted;
    SequenceIssueHostServices services;
    services.appBaseUrl = [base] { return base; };
    services.deleteIssue = [&deleted](const QUuid &uid) { deleted = uid; };
    SequenceViewerIssueHost host(viewer, services);

    const auto &range = viewer.state().sequence().indicesRangeInSequence();
    EXPECT_EQ(host.loadedFrameRange(), std::make_pair(range.first, range.last));
    EXPECT_TRUE(host.viewerShown());
    EXPECT_TRUE(host.navigationAllowed());
    EXPECT_EQ(host.appBaseUrl(), base);
    EXPECT_EQ(host.issueNavigationPath(SequenceIssueRecord{}), QString());
    const QUuid issue = QUuid::createUuid();
    host.deleteIssue(issue);
    EXPECT_EQ(deleted, issue);

    // Only the cuboid editor's figures count; none without a cuboid editor.
    const QUuid tracked = QUuid::createUuid();
    EXPECT_FALSE(host.hasCuboidFigure(tracked));
    annotation_editor::EditorCubit::Setup setup;
    setup.initialState.figures = annotation_editor::FigureList(
        {annotation_editor::FigurePtr(std::make_shared<RegionsCuboidTrackFigure>(tracked))});
    annotation_editor::EditorCubit cuboidEditor(std::move(setup));
    viewer.state().cuboidEditor.cuboidEditorCubit = &cuboidEditor;
    EXPECT_TRUE(host.hasCuboidFigure(tracked));
    EXPECT_FALSE(host.hasCuboidFigure(QUuid::createUuid()));
    EXPECT_FALSE(host.knowsPolyline(tracked));
    viewer.state().cuboidEditor.cuboidEditorCubit = nullptr;

    // The objects grid: isolation on and the grid layout.
    const auto context = viewer.context();
    ASSERT_NE(context.cuboidIsolation, nullptr);
    ASSERT_NE(context.editorLayout, nullptr);
    host.enterCuboidGridLayout();
    EXPECT_TRUE(context.cuboidIsolation->state().isolationEnabled);
    EXPECT_EQ(context.editorLayout->state().editorLayoutType, EditorLayoutType::cuboidsGrid);

    viewer.hide();
    EXPECT_FALSE(host.viewerShown());
}

// The viewer's parts alone, built as on the first show, for the scene hand-overs.
struct SceneHooksFixture
{
    explicit SceneHooksFixture(SequenceViewerConfiguration configuration = {})
    {
        parts = std::make_unique<SequenceViewerServiceParts>(services.services());
        SequenceViewerEnvironment environment;
        environment.user.signedIn = true;
        environment.parts = parts.get();
        state = std::make_unique<SequenceViewerState>(
            frame_loader_test::sequenceOf(viewer_parts_test::storedFrames(storage.server, 2)),
            std::move(configuration), std::move(environment));
        EXPECT_EQ(initializeSequenceViewerComponentsIfNeeded(*state, true), std::nullopt);
    }

    [[nodiscard]] annotation_editor::Viewer3dControllerCubit *controller() const
    {
        return sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
            state->viewer3dControllerCubit);
    }
    [[nodiscard]] Top2DViewController *topDown() const
    {
        return sequenceViewerPart<Top2DViewController>(state->top2DViewController);
    }
    [[nodiscard]] bool topDownProjection() const
    {
        return std::holds_alternative<annotation_editor::TopDownOrthographicCameraProjectionMode>(
            controller()->state().cameraProjectionMode);
    }

    RegionsTestStorage storage;
    viewer_parts_test::ViewerPartsServices services;
    std::unique_ptr<SequenceViewerServiceParts> parts;
    std::unique_ptr<SequenceViewerState> state;
};

TEST(SequenceViewerSceneHooks, TopDownViewUsesTheCamerasOfTheInitialisedScene)
{
    SceneHooksFixture fixture;
    ASSERT_NE(fixture.controller(), nullptr);
    ASSERT_NE(fixture.topDown(), nullptr);
    annotation_editor::CamerasManager cameras([] { return nullptr; },
                                              std::make_shared<scene::Scene>());
    cameras.onWidgetRectChanged(QRectF(0, 0, 800, 600));

    // A scene whose cameras are gone applies nothing.
    fixture.topDown()->onSceneInitialized(
        sequenceViewerApplyTopDown(*fixture.state, [] { return nullptr; }));
    fixture.topDown()->enableTop2DViewMode();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.topDownProjection());
    fixture.topDown()->disableTop2DViewMode();
    fixture.services.clock.advance(std::chrono::milliseconds(Top2DViewController::kSceneSettleMs));

    // Enabled when the scene reports: applied once the scene settled.
    fixture.topDown()->enableTop2DViewMode();
    fixture.topDown()->onSceneInitialized(sequenceViewerApplyTopDown(
        *fixture.state,
        [&cameras]() -> const annotation_editor::ActiveCamerasProvider * { return &cameras; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.topDownProjection());
    fixture.services.clock.advance(std::chrono::milliseconds(Top2DViewController::kSceneSettleMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.topDownProjection());
    fixture.topDown()->disableTop2DViewMode();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.topDownProjection());
}

TEST(SequenceViewerSceneHooks, ImagePanelsStartWithTheHeldCalibrationOffsets)
{
    SequenceViewerConfiguration configuration;
    QVariantMap values{{QStringLiteral("dx"), 1.5},  {QStringLiteral("dy"), -2},
                       {QStringLiteral("dz"), 0.25}, {QStringLiteral("qx"), 0},
                       {QStringLiteral("qy"), 0},    {QStringLiteral("qz"), 0.6},
                       {QStringLiteral("qw"), 0.8}};
    configuration.data.cameraCalibrations = {
        CameraCalibration::fromSensorAndValues(QStringLiteral("cam_front"), values)};
    SceneHooksFixture fixture(std::move(configuration));
    auto *panels = sequenceViewerPart<annotation_editor::CameraImagePanelsMeshManager>(
        fixture.state->meshManagers.cameraImagePanelsMeshManager);
    ASSERT_NE(panels, nullptr);
    const auto &deltas = panels->calibrationDeltas();
    ASSERT_EQ(deltas.size(), 1u);
    const auto &[key, delta] = *deltas.begin();
    EXPECT_EQ(key, QStringLiteral("cam_front"));
    EXPECT_TRUE(delta.first.isApprox(Eigen::Vector3d(1.5, -2, 0.25)));
    // x, y, z, w as saved, not w first.
    EXPECT_DOUBLE_EQ(delta.second.z(), 0.6);
    EXPECT_DOUBLE_EQ(delta.second.w(), 0.8);
    EXPECT_DOUBLE_EQ(delta.second.x(), 0.0);
}

TEST(SequenceViewerSceneHooks, CalibrationOffsetsPreferTheEditedCalibrationOfACamera)
{
    const auto saved = CameraCalibration::identity(
        kestrum::common::StringCodeCameraSensorId{QStringLiteral("cam_a")});
    CameraCalibrationState state;
    state.existingCalibrationDataForCameras.emplace(QStringLiteral("cam_a"), saved);
    state.currentCalibrationDataForCameras.emplace(
        QStringLiteral("cam_a"),
        saved.copyWith(Eigen::Vector3d(0, 0, 3), Eigen::Vector4d(0, 0, 0, 1)));
    const auto deltas = sequenceViewerCameraCalibrationDeltas(state);
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_TRUE(deltas.at(QStringLiteral("cam_a")).first.isApprox(Eigen::Vector3d(0, 0, 3)));
    EXPECT_TRUE(sequenceViewerCameraCalibrationDeltas(CameraCalibrationState{}).empty());
}

// The labels view shows the tab of each new page mode, and its object-mask requests reach the
// viewer's cuboid mask flow when the page gives no answer of its own.
TEST(SequenceViewerRegions, TheLabelsViewFollowsThePageModeAndAsksTheViewerForMasks)
{
    RegionsFixture fixture;
    std::vector<SequenceViewerLabelsTab> tabs;
    SequenceLabelsViewCallbacks labelCallbacks;
    fixture.extraInputs = [&](SequenceViewerRegionInputs &inputs) {
        inputs.panelContent.labels = [&](const SequenceLabelsViewRequest &request,
                                         const SequenceLabelsViewCallbacks &callbacks,
                                         QWidget *parent) {
            tabs.push_back(request.tab);
            labelCallbacks = callbacks;
            return new QWidget(parent);
        };
    };
    fixture.selectedView.selectView(RightPanelSelectedView::sequenceDetails);
    auto &viewer = fixture.open(2);
    ASSERT_TRUE(fixture.waitForFrames(2));
    ASSERT_TRUE(testing_support::waitUntil([&tabs] { return !tabs.empty(); }));
    EXPECT_EQ(tabs.back(), SequenceViewerLabelsTab::segmentation);

    fixture.pageMode.changeMode(DatasetSequenceDetailPageMode::polylinesEditor);
    ASSERT_TRUE(testing_support::waitUntil(
        [&tabs] { return tabs.back() == SequenceViewerLabelsTab::polyline; }));
    EXPECT_EQ(viewer.state().sidePanelLabelsViewCurrentTab, SequenceViewerLabelsTab::polyline);
    fixture.pageMode.changeMode(DatasetSequenceDetailPageMode::viewerCuboid);
    ASSERT_TRUE(testing_support::waitUntil(
        [&tabs] { return tabs.back() == SequenceViewerLabelsTab::cuboid; }));

    // The viewer's own flow answers: a cuboid the frame does not hold leaves it idle.
    ASSERT_TRUE(labelCallbacks.openObjectMask);
    labelCallbacks.openObjectMask(QUuid::createUuid());
    EXPECT_FALSE(viewer.popupHost()->cuboidMasks().isBusy());
}

} // namespace
} // namespace halvane::sequences
