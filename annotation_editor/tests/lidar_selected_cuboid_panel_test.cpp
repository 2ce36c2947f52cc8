#include "annotation_editor/editor/view/lidar_selected_cuboid_panel.h"
#include "annotation_editor/tests/lidar_cuboid_test_support.h"
#include "annotation_editor/tests/lidar_screen_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace lidar_screen_test;
using annotation_editor::EditorCubitState;
using annotation_editor::ToolActionPtr;

class DimensionsAction final : public annotation_editor::PlainToolActionOf<DimensionsAction>,
                               public annotation_editor::EditCuboidDimensionsToolActionKind
{
public:
    [[nodiscard]] double dx() const override { return 4.52; }
    [[nodiscard]] double dy() const override { return 1.9; }
    [[nodiscard]] double dz() const override { return 1.63; }
};

class TrackingUidAction final : public annotation_editor::PlainToolActionOf<TrackingUidAction>,
                                public annotation_editor::EditCuboidTrackingUidToolActionKind
{
public:
    [[nodiscard]] QUuid currentTrackingUid() const override { return cuboid_testing::objectId(1); }
};

class RecordingDialogs final : public annotation_editor::LidarSelectedCuboidDialogs
{
public:
    void openDimensionsDialog(double dx, double dy, double dz,
                              std::function<void(double, double, double)> onApply) override
    {
        opened << QStringLiteral("dimensions %1 %2 %3").arg(dx).arg(dy).arg(dz);
        applyDimensions = std::move(onApply);
    }
    void openTrackingUidDialog(const QUuid &,
                               const std::vector<annotation_editor::CuboidUidSuggestion> &list,
                               std::function<bool(const QUuid &, bool)> onApply) override
    {
        opened << QStringLiteral("tracking");
        suggestions = list;
        applyTrackingUid = std::move(onApply);
    }
    void showErrorAlert(const QString &title, const QString &message) override
    {
        alerts << title + ": " + message;
    }

    QStringList opened;
    QStringList alerts;
    std::vector<annotation_editor::CuboidUidSuggestion> suggestions;
    std::function<void(double, double, double)> applyDimensions;
    std::function<bool(const QUuid &, bool)> applyTrackingUid;
};

// A track of cuboid id `id` on the frames of the given indices.
FigurePtr trackOn(const QString &uid, int id, std::vector<int> frames,
                  std::optional<QString> label = {})
{
    annotation_editor::LidarCuboidTrack track;
    for (const int frame : frames)
        track.frames.push_back({cuboid_testing::frame(frame), cuboid_testing::makeCuboid({id})});
    if (label) {
        kestrum::common::AnnotationObject object;
        object.objectName = *label;
        track.annotationObject = object;
    }
    return figure<CuboidTrackFigure>(uid, track);
}

EditorCubitState editingState(std::vector<FigurePtr> figures, bool withActions = true,
                              bool withCuboid = true, int activeFrame = 3, bool editing = true)
{
    std::vector<ToolActionPtr> actions;
    if (withActions)
        actions = {ToolActionPtr(std::make_shared<DimensionsAction>()),
                   ToolActionPtr(std::make_shared<TrackingUidAction>())};
    std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid;
    if (withCuboid)
        cuboid = cuboid_testing::makeCuboid({1, 0, 0, 0, 4.52, 1.9, 1.63});
    auto state = std::make_shared<CuboidToolState>(cuboid, editing, false, actions);
    state->activeFrame = cuboid_testing::frame(activeFrame);
    EditorCubitState editor;
    editor.activeFigureToolState = annotation_editor::FigureToolStatePtr(state);
    editor.figures = annotation_editor::FigureList(std::move(figures));
    return editor;
}

struct PanelFixture : ::testing::Test
{
    RecordingDialogs dialogs;
    std::vector<QString> dispatched;
    annotation_editor::LidarSelectedCuboidPanel panel{
        nullptr, dialogs,
        [this](const ToolActionPtr &action,
               const std::shared_ptr<const annotation_editor::ToolActionConfig> &config) {
            if (const auto *uid =
                    dynamic_cast<const annotation_editor::EditCuboidTrackingUidConfig *>(
                        config.get()))
                dispatched.push_back(QStringLiteral("retrack %1 %2")
                                         .arg(uid->trackingUid.toString(QUuid::WithoutBraces))
                                         .arg(uid->applyToEntireTrack));
            else if (const auto *dims =
                         dynamic_cast<const annotation_editor::EditCuboidDimensionsConfig *>(
                             config.get()))
                dispatched.push_back(QStringLiteral("dimensions %1 %2 %3")
                                         .arg(dims->dx)
                                         .arg(dims->dy)
                                         .arg(dims->dz));
            Q_UNUSED(action);
        }};
};

TEST_F(PanelFixture, ShowsTheChipAndTheOfferedEdits)
{
    struct Case
    {
        const char *name;
        EditorCubitState state;
        QString chip;
        bool dimensionsButton;
        bool trackingButton;
    };
    const auto viewOnly = editingState({}, true, true, 3, false);
    const std::vector<Case> cases = {
        {"editing with both actions", editingState({}), "LxWxH: 4.5 x 1.9 x 1.6", true, true},
        {"no actions: the chip alone", editingState({}, false), "LxWxH: 4.5 x 1.9 x 1.6", false,
         false},
        {"no edited cuboid", editingState({}, true, false), "", false, false},
        {"view-only use", viewOnly, "", false, false},
        {"another tool", EditorCubitState{}, "", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        panel.render(c.state);
        EXPECT_EQ(panel.chipText(), c.chip);
        EXPECT_EQ(panel.dimensionsButtonShown(), c.dimensionsButton);
        EXPECT_EQ(panel.trackingUidButtonShown(), c.trackingButton);
    }
}

TEST_F(PanelFixture, DimensionsDialogDispatchesTheAppliedValues)
{
    panel.render(editingState({}));
    panel.openDimensionsDialog();
    ASSERT_EQ(dialogs.opened, QStringList{"dimensions 4.52 1.9 1.63"});
    dialogs.applyDimensions(5, 2, 1.5);
    EXPECT_EQ(dispatched, std::vector<QString>{"dimensions 5 2 1.5"});
}

TEST(LidarFrameSpanText, NamesFirstAndLastFrame)
{
    EXPECT_EQ(annotation_editor::lidarFrameSpanText({}), "");
    EXPECT_EQ(annotation_editor::lidarFrameSpanText({7}), "frame 7");
    EXPECT_EQ(annotation_editor::lidarFrameSpanText({17, 3, 5}), "frames 3\u201317");
}

TEST_F(PanelFixture, RetrackSuggestsOtherTracksWithCuboids)
{
    const auto edited = trackOn("edited", 1, {3, 4});
    const auto car = trackOn("car", 2, {17, 3, 5}, QStringLiteral("car"));
    const auto empty = trackOn("empty", 3, {});
    const auto unlabeled = trackOn("unlabeled", 4, {9});
    panel.render(editingState({edited, car, empty, unlabeled}));
    panel.openTrackingUidDialog();
    ASSERT_EQ(dialogs.opened, QStringList{"tracking"});
    const std::vector<annotation_editor::CuboidUidSuggestion> expected = {
        {cuboid_testing::objectId(2), "car", "frames 3\u201317"},
        {cuboid_testing::objectId(4), "", "frame 9"},
    };
    EXPECT_EQ(dialogs.suggestions, expected);
}

TEST_F(PanelFixture, RetrackRulesNameTheSharedFrame)
{
    const auto edited = trackOn("edited", 1, {3, 4});
    const auto target = trackOn("target", 2, {4, 8});
    panel.render(editingState({edited, target}, true, true, 3));
    struct Case
    {
        const char *name;
        QUuid uid;
        bool entireTrack;
        bool closes;
        std::vector<QString> dispatched;
        QStringList alerts;
    };
    const QString targetText = cuboid_testing::objectId(2).toString(QUuid::WithoutBraces);
    const std::vector<Case> cases = {
        {"unknown uid: stays open", cuboid_testing::objectId(9), false, false, {}, {}},
        {"the edited track itself: stays open", cuboid_testing::objectId(1), false, false, {}, {}},
        {"entire track sharing frame 4: refused",
         cuboid_testing::objectId(2),
         true,
         false,
         {},
         {"Cannot re-track: The target track already has a cuboid on frame(s) 4. Remove the "
          "conflicting cuboid(s) first, or re-track a different frame."}},
        {"active frame only, target elsewhere: allowed",
         cuboid_testing::objectId(2),
         false,
         true,
         {"retrack " + targetText + " 0"},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dispatched.clear();
        dialogs.alerts.clear();
        EXPECT_EQ(panel.applyTrackingUid(c.uid, c.entireTrack), c.closes);
        EXPECT_EQ(dispatched, c.dispatched);
        EXPECT_EQ(dialogs.alerts, c.alerts);
    }
}

} // namespace
