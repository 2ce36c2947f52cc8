// The isolate-box card placed over the 3D view and the "Actions" section of a selected object.

#include "halvane/datasets/sequences/view/toolbar/selected_object_actions_view.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_isolate_box_button.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_small_controls.h"

#include <annotation_editor/editor/editor_cubit.h>
#include <annotation_editor/editor/editor_cubit_state.h>
#include <annotation_editor/tools/bloc/tool_cubit.h>
#include <annotation_editor/editor/widgets/lidar_editor_tool_state_kinds.h>
#include <annotation_editor/tools/bloc/tool_cubit_state.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>
#include <kestrum_common/polyline/point_cloud_polyline.h>
#include <kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace halvane::sequences {
namespace {

using kestrum::common::Box3;

struct SelectedObjectFigure
{
};
struct OtherObjectFigure
{
};

// A cuboid tool state, with or without a cuboid.
class ActionsCuboidToolState final
    : public annotation_editor::ToolStateOf<ActionsCuboidToolState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarCuboidToolStateKind
{
public:
    explicit ActionsCuboidToolState(std::optional<kestrum::common::pointcloud::PointCloudCuboid> c)
        : ToolStateOf(typeid(SelectedObjectFigure), {}, {}, {}), cuboid(std::move(c))
    {}
    [[nodiscard]] std::optional<kestrum::common::pointcloud::PointCloudCuboid>
    activeFrameCuboid() const override
    {
        return cuboid;
    }
    [[nodiscard]] bool isEditingState() const override { return true; }
    std::optional<kestrum::common::pointcloud::PointCloudCuboid> cuboid;
};

class ActionsPolylineToolState final
    : public annotation_editor::ToolStateOf<ActionsPolylineToolState,
                                            annotation_editor::FigureToolCubitState>,
      public annotation_editor::LidarSelectedPolylineStateKind
{
public:
    explicit ActionsPolylineToolState(kestrum::common::pointcloud::PointCloudPolyline p)
        : ToolStateOf(typeid(SelectedObjectFigure), {}, {}, {}), polyline(std::move(p))
    {}
    [[nodiscard]] kestrum::common::pointcloud::PointCloudPolyline selectedPolyline() const override
    {
        return polyline;
    }
    kestrum::common::pointcloud::PointCloudPolyline polyline;
};

// Any other tool's state (the 3D polyline tool, say).
class ActionsOtherToolState final
    : public annotation_editor::ToolStateOf<ActionsOtherToolState,
                                            annotation_editor::FigureToolCubitState>
{
public:
    ActionsOtherToolState() : ToolStateOf(typeid(OtherObjectFigure), {}, {}, {}) {}
};

const QUuid kActionsTrackingUid(QStringLiteral("{6a1c9e0e-3c1b-4f57-9c52-0f2f7a5d1b11}"));

kestrum::common::pointcloud::PointCloudCuboid actionsCuboid()
{
    kestrum::common::pointcloud::PointCloudCuboid::Fields fields;
    fields.trackingUid = kActionsTrackingUid;
    fields.dx = fields.dy = fields.dz = 1;
    fields.qw = 1;
    return kestrum::common::pointcloud::PointCloudCuboid(fields);
}

kestrum::common::pointcloud::PointCloudPolyline actionsPolyline()
{
    kestrum::common::pointcloud::PointCloudPolyline::Fields fields;
    fields.trackingUid = kActionsTrackingUid;
    return kestrum::common::pointcloud::PointCloudPolyline(fields);
}

std::unique_ptr<annotation_editor::EditorCubit>
actionsEditor(annotation_editor::FigureToolStatePtr tool)
{
    annotation_editor::EditorCubit::Setup setup;
    setup.initialState.activeFigureToolState = std::move(tool);
    return std::make_unique<annotation_editor::EditorCubit>(std::move(setup));
}

TEST(SelectedObjectActions, TargetFollowsTheActiveToolsSelectedFigure)
{
    using Result = SelectedObjectResultType;
    struct Case
    {
        const char *name;
        annotation_editor::FigureToolStatePtr tool;
        std::optional<SelectedObjectActionsTarget> target;
    };
    const std::vector<Case> cases = {
        {"no tool", {}, std::nullopt},
        {"cuboid tool with a cuboid",
         annotation_editor::FigureToolStatePtr(
             std::make_shared<ActionsCuboidToolState>(actionsCuboid())),
         SelectedObjectActionsTarget{Result::taskResult, kActionsTrackingUid}},
        {"cuboid tool without a cuboid",
         annotation_editor::FigureToolStatePtr(
             std::make_shared<ActionsCuboidToolState>(std::nullopt)),
         std::nullopt},
        {"selected point-cloud polyline",
         annotation_editor::FigureToolStatePtr(
             std::make_shared<ActionsPolylineToolState>(actionsPolyline())),
         SelectedObjectActionsTarget{Result::sequenceResult, kActionsTrackingUid}},
        {"another tool",
         annotation_editor::FigureToolStatePtr(std::make_shared<ActionsOtherToolState>()),
         std::nullopt},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        annotation_editor::EditorCubitState state;
        state.activeFigureToolState = entry.tool;
        EXPECT_EQ(selectedObjectActionsTarget(state), entry.target);

        auto editor = actionsEditor(entry.tool);
        QWidget host;
        SelectedObjectActionsInputs inputs;
        inputs.editor = editor.get();
        SelectedObjectActionsView view(std::move(inputs), &host);
        EXPECT_EQ(view.target(), entry.target);
        EXPECT_EQ(view.isHidden(), !entry.target.has_value());
    }

    // Without an editor in scope there is nothing to act on.
    SelectedObjectActionsView alone(SelectedObjectActionsInputs{});
    EXPECT_TRUE(alone.isHidden());
}

TEST(SelectedObjectActions, SectionHoldsTheExtraActionsAndTheConversionForm)
{
    auto editor = actionsEditor(annotation_editor::FigureToolStatePtr(
        std::make_shared<ActionsCuboidToolState>(actionsCuboid())));
    const auto extras = [](QWidget *parent) {
        std::vector<QWidget *> widgets;
        for (const char *name : {"first", "second"}) {
            auto *label = new QLabel(QString::fromLatin1(name), parent);
            label->setObjectName(QString::fromLatin1(name));
            widgets.push_back(label);
        }
        return widgets;
    };

    {
        // A selected cuboid without a conversion holder: only the extra actions.
        QWidget host;
        SelectedObjectActionsInputs inputs;
        inputs.editor = editor.get();
        inputs.extraActions = extras;
        auto *view = new SelectedObjectActionsView(std::move(inputs), &host);
        host.resize(300, 300);
        host.show();
        ASSERT_NE(view->findChild<QWidget *>(
                      QStringLiteral("hv-datasets-sequences-selected-object-actions-section")),
                  nullptr);
        EXPECT_NE(view->findChild<QLabel *>(QStringLiteral("first")), nullptr);
        EXPECT_NE(view->findChild<QLabel *>(QStringLiteral("second")), nullptr);
        EXPECT_EQ(view->findChild<QWidget *>(
                      QStringLiteral("hv-datasets-sequences-selected-object-convert")),
                  nullptr);
    }

    // With a conversion holder the form gets the cameras, the object, its result type and the
    // frame it starts with.
    std::optional<SelectedObjectConversionRequest> asked;
    QWidget host;
    SelectedObjectActionsInputs inputs;
    inputs.editor = editor.get();
    inputs.cameras = {kestrum::common::StringCodeCameraSensorId{QStringLiteral("front")}};
    inputs.frameIndexInSequence = 7;
    inputs.conversionForm = [&asked](const SelectedObjectConversionRequest &request,
                                     QWidget *parent) -> QWidget * {
        asked = request;
        return new QLabel(QStringLiteral("convert"), parent);
    };
    auto *view = new SelectedObjectActionsView(std::move(inputs), &host);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->trackingUid, kActionsTrackingUid);
    EXPECT_EQ(asked->resultType, SelectedObjectResultType::taskResult);
    EXPECT_EQ(asked->frameIndex, 7);
    EXPECT_EQ(asked->cameras.size(), 1u);
    EXPECT_NE(
        view->findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-selected-object-convert")),
        nullptr);
    EXPECT_EQ(view->findChild<QWidget *>(
                  QStringLiteral("hv-datasets-sequences-selected-object-extra-actions")),
              nullptr);
}

TEST(SequenceViewerIsolateBox, ValueChangesOnceAndTakesTheEditorsSelection)
{
    SequenceIsolateBoxValue value;
    QSignalSpy changed(&value, &SequenceIsolateBoxValue::changed);
    const Box3 box = Box3::fromCorners({0, 0, 0}, {1, 2, 3});
    value.setBox(box);
    value.setBox(box);
    EXPECT_EQ(changed.count(), 1);

    // The corners of the selection, in any order; an empty selection clears the box.
    value.setSelectionBox(
        Eigen::AlignedBox3d(Eigen::Vector3d(-1, -2, -3), Eigen::Vector3d(4, 5, 6)));
    ASSERT_TRUE(value.box().has_value());
    EXPECT_EQ(value.box()->toText(), QStringLiteral("-1.0:-2.0:-3.0:4.0:5.0:6.0"));
    value.setSelectionBox(Eigen::AlignedBox3d());
    EXPECT_FALSE(value.box().has_value());
    value.setSelectionBox(std::nullopt);
    EXPECT_EQ(changed.count(), 3);
}

TEST(SequenceViewerIsolateBox, CardSitsCentredNearTheTopOfTheViewForStaffWithABox)
{
    QWidget view3d;
    view3d.resize(800, 500);
    SequenceIsolateBoxValue value;
    QString opened;
    auto *button = new SequenceViewerIsolateBoxButton(
        value, true, [&opened](const QString &text) { opened = text; }, &view3d);
    view3d.show();
    EXPECT_TRUE(button->isHidden()); // no box yet

    value.setBox(Box3::fromCorners({0, 0, 0}, {1, 1, 1}));
    QCoreApplication::processEvents();
    ASSERT_FALSE(button->isHidden());
    EXPECT_EQ(button->width(), SequenceViewerIsolateBoxButton::kWidth);
    EXPECT_EQ(button->pos(), QPoint((800 - 180) / 2, 10));

    view3d.resize(1000, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(button->x(), (1000 - 180) / 2);

    auto *open = button->findChild<kestrum::ui_kit::UIKitWebToolbarIconButton *>(
        QStringLiteral("hv-datasets-sequences-isolate-box-open-chunk"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
    QTRY_VERIFY(!opened.isEmpty());
    EXPECT_EQ(opened, QStringLiteral("0.0:0.0:0.0:1.0:1.0:1.0"));

    value.setBox(std::nullopt);
    EXPECT_TRUE(button->isHidden());

    // Not staff: never shown, even with a box.
    QWidget other;
    SequenceIsolateBoxValue otherValue;
    auto *hidden = new SequenceViewerIsolateBoxButton(otherValue, false, {}, &other);
    other.show();
    otherValue.setBox(Box3::fromCorners({0, 0, 0}, {1, 1, 1}));
    EXPECT_TRUE(hidden->isHidden());
}

} // namespace
} // namespace halvane::sequences
