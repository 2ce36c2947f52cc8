// The right panel's views made by the viewer: placeholders for content made elsewhere, views
// that follow the selected frame, the labels tab kept by the viewer, the object issue tap, the
// calibration tab, and the merge candidates' points.

#include "halvane/datasets/sequences/cubit/camera_calibration_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_merge_highlight.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_views.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"
#include "sequence_view_test_support.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"

#include <annotation_editor/editor/widgets/lidar_canvas_figure_kinds.h>

#include <gtest/gtest.h>

#include <QLabel>

#include <optional>

namespace halvane::sequences {
namespace {

using View = RightPanelSelectedView;
using sequence_view_test::frameKeyAt;

struct PanelViewsFixture
{
    PanelViewsFixture()
    {
        inputs.frameSelection = &frames;
        inputs.labelsTab = &labelsTab;
        inputs.selectView = [this](View view) { selected.push_back(view); };
    }
    void loadAndSelect(int index)
    {
        frames.onLoadedFramesChanged(sequence_view_test::lidarSequenceOf({0, 1, 2, 3}),
                                     frameKeyAt(index));
        frames.goToFrameWithIndexInSequence(index);
    }

    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames{
        {}, kestrum::common::IndicesInclusiveRange{0, 3}};
    SequenceViewerLabelsTab labelsTab = SequenceViewerLabelsTab::polyline;
    SequenceRightPanelViewInputs inputs;
    std::vector<View> selected;
    QWidget parent;
};

TEST(SequenceRightPanelViews, ViewsMadeElsewhereStandAsPlaceholdersUntilGiven)
{
    PanelViewsFixture fixture;
    SequenceRightPanelViews views(fixture.inputs);
    const std::vector<std::pair<View, const char *>> placeholders = {
        {View::sequenceDetails, "labels"},
        {View::metadata, "metadata"}, // no sequence given
        {View::issues, "issues"},
        {View::history, "history"},
        {View::metrics, "metrics"},
        {View::convert3dTo2d, "convert-3d-to-2d"},
        {View::calibration, "calibration"},
        {View::sequenceStatusHistory, "status-history"},
        {View::cocTimeline, "coc-timeline"},
    };
    for (const auto &[view, name] : placeholders) {
        SCOPED_TRACE(name);
        auto *page = views.build(view, &fixture.parent);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(),
                  QStringLiteral("hv-datasets-sequences-right-panel-placeholder-") +
                      QString::fromLatin1(name));
    }
    // The settings and the practice summary are made by others.
    EXPECT_EQ(views.build(View::settings, &fixture.parent), nullptr);
    EXPECT_EQ(views.build(View::practiceTaskFeedback, &fixture.parent), nullptr);

    // Given content takes the view's key.
    PanelViewsFixture withContent;
    bool issuesGotCallbacks = false;
    withContent.inputs.issues.goToIssue = [](const SequenceIssueRecord &) {};
    withContent.inputs.content.issues =
        [&issuesGotCallbacks](const SequenceIssueListCallbacks &callbacks,
                              QWidget *parent) -> QWidget * {
        issuesGotCallbacks = static_cast<bool>(callbacks.goToIssue);
        return new QLabel(QStringLiteral("issues"), parent);
    };
    SequenceRightPanelViews given(withContent.inputs);
    auto *issues = given.build(View::issues, &withContent.parent);
    EXPECT_EQ(issues->objectName(),
              QStringLiteral("hv-datasets-sequences-right-panel-view-issues"));
    EXPECT_TRUE(issuesGotCallbacks);
}

TEST(SequenceRightPanelViews, LabelsFollowTheFrameAndKeepThePickedTab)
{
    PanelViewsFixture fixture;
    std::vector<SequenceLabelsViewRequest> requests;
    SequenceLabelsViewCallbacks given;
    std::vector<SequenceViewerLabelsTab> reported;
    fixture.inputs.labels.tabChanged = [&reported](SequenceViewerLabelsTab tab) {
        reported.push_back(tab);
    };
    fixture.inputs.content.labels = [&](const SequenceLabelsViewRequest &request,
                                        const SequenceLabelsViewCallbacks &callbacks,
                                        QWidget *parent) -> QWidget * {
        requests.push_back(request);
        given = callbacks;
        return new QLabel(request.frame.key, parent);
    };
    SequenceRightPanelViews views(fixture.inputs);
    auto *page = views.build(View::sequenceDetails, &fixture.parent);
    ASSERT_EQ(views.labelsPage(), page);
    // Nothing while no frame is selected.
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(views.labelsPage()->content(), nullptr);

    fixture.loadAndSelect(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back().frame, frameKeyAt(1));
    EXPECT_EQ(requests.back().tab, SequenceViewerLabelsTab::polyline);
    fixture.frames.goToFrameWithIndexInSequence(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().frame, frameKeyAt(2));
    EXPECT_EQ(page->findChildren<QLabel *>().size(), 1);

    // A picked tab is stored by the viewer, reported and handed back to a new labels view.
    given.tabChanged(SequenceViewerLabelsTab::cuboid);
    EXPECT_EQ(fixture.labelsTab, SequenceViewerLabelsTab::cuboid);
    EXPECT_EQ(reported, std::vector{SequenceViewerLabelsTab::cuboid});
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests.back().tab, SequenceViewerLabelsTab::cuboid);
    EXPECT_EQ(page->findChildren<QLabel *>().size(), 1);
}

TEST(SequenceRightPanelViews, ObjectIssueTapShowsTheObjectsFirstIssue)
{
    PanelViewsFixture fixture;
    const QUuid known = QUuid::createUuid();
    const QUuid issue = QUuid::createUuid();
    std::vector<QUuid> highlighted;
    fixture.inputs.content.firstIssueOfObject = [&](const QUuid &objectUid) {
        return objectUid == known ? std::optional(issue) : std::nullopt;
    };
    fixture.inputs.content.highlightIssue = [&](const QUuid &uid) { highlighted.push_back(uid); };
    SequenceLabelsViewCallbacks given;
    fixture.inputs.content.labels = [&given](const SequenceLabelsViewRequest &,
                                             const SequenceLabelsViewCallbacks &callbacks,
                                             QWidget *parent) -> QWidget * {
        given = callbacks;
        return new QWidget(parent);
    };
    fixture.loadAndSelect(0);
    SequenceRightPanelViews views(fixture.inputs);
    static_cast<void>(views.build(View::sequenceDetails, &fixture.parent));
    ASSERT_TRUE(given.objectIssueTapped);

    given.objectIssueTapped(QUuid::createUuid()); // no issue of that object: nothing
    EXPECT_TRUE(fixture.selected.empty());
    EXPECT_TRUE(highlighted.empty());
    given.objectIssueTapped(known);
    EXPECT_EQ(fixture.selected, std::vector{View::issues});
    EXPECT_EQ(highlighted, std::vector{issue});
}

TEST(SequenceRightPanelViews, FrameViewsAndTheCalibrationTab)
{
    PanelViewsFixture fixture;
    std::vector<kestrum::common::LidarFrameKey> converted;
    std::function<void(SequenceCalibrationViewTab)> calibrationTabChanged;
    std::optional<SequenceCalibrationHolders> calibrationHolders;
    // The view is made over the viewer's calibration holders.
    CameraCalibrationCubit cameraCalibration(std::nullopt, nullptr);
    fixture.inputs.calibration.cameraCalibration = &cameraCalibration;
    fixture.inputs.content.convert3dTo2d = [&](const kestrum::common::LidarFrameKey &frame,
                                               QWidget *parent) -> QWidget * {
        converted.push_back(frame);
        return new QWidget(parent);
    };
    fixture.inputs.content.calibration =
        [&](const kestrum::common::LidarFrameKey &, const SequenceCalibrationHolders &holders,
            const std::function<void(SequenceCalibrationViewTab)> &tabChanged,
            QWidget *parent) -> QWidget * {
        calibrationHolders = holders;
        calibrationTabChanged = tabChanged;
        return new QWidget(parent);
    };
    SequenceRightPanelViews views(fixture.inputs);
    auto *convert = qobject_cast<SequenceRightPanelFrameView *>(
        views.build(View::convert3dTo2d, &fixture.parent));
    ASSERT_NE(convert, nullptr);
    static_cast<void>(views.build(View::calibration, &fixture.parent));
    EXPECT_TRUE(converted.empty());
    EXPECT_FALSE(calibrationTabChanged);

    fixture.loadAndSelect(3);
    EXPECT_EQ(converted, std::vector{frameKeyAt(3)});
    EXPECT_NE(convert->content(), nullptr);
    ASSERT_TRUE(calibrationTabChanged);
    ASSERT_TRUE(calibrationHolders);
    EXPECT_EQ(calibrationHolders->cameraCalibration, &cameraCalibration);
    EXPECT_EQ(calibrationHolders->autoCalibration, nullptr);
    EXPECT_EQ(views.calibrationTab(), SequenceCalibrationViewTab::lidarLidar);
    calibrationTabChanged(SequenceCalibrationViewTab::lidarCamera);
    EXPECT_EQ(views.calibrationTab(), SequenceCalibrationViewTab::lidarCamera);

    fixture.frames.clear();
    EXPECT_EQ(convert->content(), nullptr);
}

// A segmentation figure's frames, as the merge highlight reads them.
class MergeSegmentationFrames final : public annotation_editor::LidarSegmentationFigureKind
{
public:
    [[nodiscard]] std::vector<annotation_editor::LidarFrameSegmentationEntry>
    frameSegmentations() const override
    {
        return entries;
    }
    void add(int frame, std::vector<std::uint16_t> ids)
    {
        auto labels = std::make_shared<kestrum::common::ListBasedSegmentationData::LabelArray>(
            ids.size(), std::uint8_t(0));
        auto instances =
            std::make_shared<kestrum::common::ListBasedSegmentationData::InstanceIdArray>(
                std::move(ids));
        entries.push_back(
            {frameKeyAt(frame), std::make_shared<const kestrum::common::ListBasedSegmentationData>(
                                    labels, instances)});
    }
    std::vector<annotation_editor::LidarFrameSegmentationEntry> entries;
};

TEST(SequenceMergeHighlight, PointsOfTheCandidatesPerFrame)
{
    MergeSegmentationFrames figure;
    figure.add(0, {1, 4, 4, 2});
    figure.add(1, {3, 3});    // no candidate: left out
    figure.add(2, {4, 0, 0}); // replaced by its later entry
    figure.add(2, {0, 2, 0});
    const auto points = mergeCandidatePoints(figure, {2, 4});
    const annotation_editor::PointIndicesPerFrame expected = {
        {frameKeyAt(0), {1, 2, 3}},
        {frameKeyAt(2), {1}},
    };
    EXPECT_EQ(points, expected);
    EXPECT_TRUE(mergeCandidatePoints(figure, {9}).empty());
}

} // namespace
} // namespace halvane::sequences
