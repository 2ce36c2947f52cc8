// The sequence viewer's left tool strip: who sees which annotate control, the editor entries,
// the layers menu and the layout button.

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/datasets/sequences/view/toolbar/image_overlay_layers.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_access.h"
#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_layers_menu.h"
#include "sequence_view_test_support.h"

#include "kestrum_common/ground/ground_surface.h"
#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using Mode = halvane::DatasetSequenceDetailPageMode;
using kestrum::api::User;

namespace {

enum class ToolbarUserKind { signedOut, outsider, labelsMember, relabelMember, staff };

std::optional<User> toolbarUser(ToolbarUserKind kind)
{
    User user;
    switch (kind) {
    case ToolbarUserKind::signedOut:
        return std::nullopt;
    case ToolbarUserKind::outsider:
        user.groups = {QStringLiteral("HV-cuboid-editor")};
        break;
    case ToolbarUserKind::labelsMember:
        user.groups = {QStringLiteral("HV-LIDAR-EOL-labels")};
        break;
    case ToolbarUserKind::relabelMember:
        user.groups = {QStringLiteral("HV-LIDAR-EOL-labels"), QStringLiteral("feature: relabel")};
        break;
    case ToolbarUserKind::staff:
        user.isStaff = true;
        break;
    }
    return user;
}

SequenceDetailsPageModeCubitState pageModes(Mode initial, Mode current)
{
    return SequenceDetailsPageModeCubitState{initial, current};
}

TEST(SequenceToolbarAccess, AnnotateControlFollowsUserKindAndPageMode)
{
    using Control = SequenceAnnotateControl;
    using Kind = ToolbarUserKind;
    struct Case
    {
        const char *name;
        Kind user;
        Mode initial;
        Mode current;
        Control expected;
    };
    const Case cases[] = {
        {"signed out viewer", Kind::signedOut, Mode::viewer, Mode::viewer, Control::none},
        {"outsider viewer", Kind::outsider, Mode::viewer, Mode::viewer, Control::none},
        {"outsider segmentation", Kind::outsider, Mode::viewer, Mode::editorSegmentation,
         Control::none},
        {"member viewer", Kind::labelsMember, Mode::viewer, Mode::viewer, Control::editDropdown},
        {"member cuboid viewer", Kind::labelsMember, Mode::viewerCuboid, Mode::viewerCuboid,
         Control::none},
        {"relabel cuboid viewer", Kind::relabelMember, Mode::viewerCuboid, Mode::viewerCuboid,
         Control::editDropdown},
        {"staff cuboid viewer", Kind::staff, Mode::viewerCuboid, Mode::viewerCuboid,
         Control::editDropdown},
        {"member polylines", Kind::labelsMember, Mode::viewer, Mode::polylinesEditor,
         Control::exitAnnotationMode},
        {"member segmentation", Kind::labelsMember, Mode::viewer, Mode::editorSegmentation,
         Control::exitAnnotationMode},
        {"staff calibration", Kind::staff, Mode::viewer, Mode::calibrationEditor,
         Control::exitAnnotationMode},
        {"staff ground", Kind::staff, Mode::viewer, Mode::groundEditor,
         Control::exitAnnotationMode},
        {"cuboid editor entered from viewer", Kind::staff, Mode::viewer, Mode::editorCuboid,
         Control::exitAnnotationMode},
        {"cuboid editor opened as such", Kind::staff, Mode::editorCuboid, Mode::editorCuboid,
         Control::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sequenceAnnotateControlFor(toolbarUser(c.user), pageModes(c.initial, c.current)),
                  c.expected);
    }
}

TEST(SequenceToolbarAccess, CalibrationIsAbsentWithoutAccessAndGroundDisabledForNonStaff)
{
    User member = *toolbarUser(ToolbarUserKind::labelsMember);
    member.groups.push_back(QStringLiteral("HV-cuboid-editor"));
    const auto entries = sequenceEditEntries(member);
    std::vector<QString> labels;
    for (const auto &entry : entries)
        labels.push_back(entry.label);
    EXPECT_EQ(labels,
              (std::vector<QString>{QStringLiteral("4D Segmentation"), QStringLiteral("3D Cuboids"),
                                    QStringLiteral("4D Polylines"), QStringLiteral("Ground")}));
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_TRUE(entries[1].enabled);
    EXPECT_FALSE(entries[3].enabled);

    const auto staffEntries = sequenceEditEntries(*toolbarUser(ToolbarUserKind::staff));
    ASSERT_EQ(staffEntries.size(), 5u);
    EXPECT_EQ(staffEntries[3].label, QStringLiteral("4D Calibration"));
    for (const auto &entry : staffEntries)
        EXPECT_TRUE(entry.enabled) << entry.label.toStdString();
}

// A camera overlay holder that keeps its layers in memory.
class MemoryImageOverlay final : public ImageOverlayLayers
{
public:
    ImageOverlayLayersState state;

    [[nodiscard]] ImageOverlayLayersState layersState() const override { return state; }
    void toggleImage() override
    {
        change([](auto &s) { s.showImage = !s.showImage; });
    }
    void toggle2DAnnotations() override
    {
        change([](auto &s) { s.annotations2dEnabled = !s.annotations2dEnabled; });
    }
    void setAllAnnotationTypesVisible(bool allHidden) override
    {
        change([allHidden](auto &s) {
            s.hiddenAnnotationTypes.clear();
            if (!allHidden)
                s.hiddenAnnotationTypes = {
                    OverlayAnnotationType::box, OverlayAnnotationType::polygon,
                    OverlayAnnotationType::objectMask, OverlayAnnotationType::imageSegmentation};
        });
    }
    void toggleAnnotationType(OverlayAnnotationType type) override
    {
        change([type](auto &s) {
            if (!s.hiddenAnnotationTypes.erase(type))
                s.hiddenAnnotationTypes.insert(type);
        });
    }
    void togglePointCloud() override
    {
        change([](auto &s) { s.showPointCloud = !s.showPointCloud; });
    }
    void toggleCuboids() override
    {
        change([](auto &s) { s.showCuboids = !s.showCuboids; });
    }
    void togglePolylines() override
    {
        change([](auto &s) { s.showPolylines = !s.showPolylines; });
    }

private:
    template <typename F> void change(F f)
    {
        f(state);
        Q_EMIT layersChanged();
    }
};

TEST(SequenceLayersMenu, WithoutThreeDDataHoldsTheImageSpaceLinesOnly)
{
    MemoryImageOverlay overlay;
    SequenceLayersMenuInputs inputs;
    inputs.overlay = &overlay;
    const auto entries = sequenceLayersMenuEntries(inputs);
    EXPECT_EQ(
        sequence_view_test::menuLabels(entries),
        (std::vector<QString>{QStringLiteral("Image Space"), QStringLiteral("2D Camera images")}));
    sequence_view_test::tapMenuEntry(entries, QStringLiteral("2D Camera images"));
    EXPECT_FALSE(overlay.state.showImage);
}

TEST(SequenceLayersMenu, GroundSurfaceSubmenuOnlyWithASurfaceAndOffSelectedExactlyWhenHidden)
{
    MemoryImageOverlay overlay;
    CuboidVisiblityCubit cuboids;
    GroundReconstructionCubit ground;
    SequenceLayersMenuInputs inputs;
    inputs.overlay = &overlay;
    inputs.cuboidVisibility = &cuboids;
    inputs.groundReconstruction = &ground;
    inputs.hasThreeDData = true;
    auto labels = sequence_view_test::menuLabels(sequenceLayersMenuEntries(inputs));
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("Ground surface")), 0);
    EXPECT_NE(std::find(labels.begin(), labels.end(), QStringLiteral("3D Cuboids")), labels.end());

    ground.applySavedSurface(std::make_shared<const kestrum::common::GroundSurface>(
                                 2, 1, 0.0, 0.0, 1.0,
                                 std::make_shared<const kestrum::common::GroundSurface::Heights>(
                                     kestrum::common::GroundSurface::Heights{1.0F, 2.0F})),
                             QStringLiteral("stamp"), true, false);
    const auto entries = sequenceLayersMenuEntries(inputs);
    const auto *submenu = sequence_view_test::findSubmenu(
        entries, QStringLiteral("Ground surface (review \u2014 calibration changed)"));
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(sequence_view_test::selectedLabels(submenu->items),
              (std::vector<QString>{QStringLiteral("Off")}));
    sequence_view_test::tapMenuEntry(submenu->items, QStringLiteral("Translucent"));
    EXPECT_TRUE(ground.state().visible);
    const auto shown = sequenceLayersMenuEntries(inputs);
    const auto *shownSubmenu = sequence_view_test::findSubmenu(
        shown, QStringLiteral("Ground surface (review \u2014 calibration changed)"));
    ASSERT_NE(shownSubmenu, nullptr);
    EXPECT_EQ(sequence_view_test::selectedLabels(shownSubmenu->items),
              (std::vector<QString>{QStringLiteral("Translucent")}));
}

TEST(SequenceLayersMenu, EnableAllShowsOnlyWhenAllFourTypesAreHidden)
{
    MemoryImageOverlay overlay;
    SequenceLayersMenuInputs inputs;
    inputs.overlay = &overlay;
    inputs.hasThreeDData = true;
    const auto submenuLabels = [&] {
        const auto entries = sequenceLayersMenuEntries(inputs);
        const auto *submenu =
            sequence_view_test::findSubmenu(entries, QStringLiteral("2D Annotations overlay"));
        return submenu ? sequence_view_test::menuLabels(submenu->items) : std::vector<QString>{};
    };
    overlay.state.hiddenAnnotationTypes = {OverlayAnnotationType::box,
                                           OverlayAnnotationType::polygon,
                                           OverlayAnnotationType::objectMask};
    EXPECT_EQ(submenuLabels()[2], QStringLiteral("Disable all"));
    overlay.toggleAnnotationType(OverlayAnnotationType::imageSegmentation);
    EXPECT_EQ(submenuLabels()[2], QStringLiteral("Enable all"));
    const auto entries = sequenceLayersMenuEntries(inputs);
    sequence_view_test::tapMenuEntry(
        sequence_view_test::findSubmenu(entries, QStringLiteral("2D Annotations overlay"))->items,
        QStringLiteral("Enable all"));
    EXPECT_TRUE(overlay.state.hiddenAnnotationTypes.empty());
}

// The holders of one toolbar, signed in as the given user.
struct ToolbarFixture
{
    explicit ToolbarFixture(ToolbarUserKind kind, Mode opened = Mode::viewer)
        : user(toolbarUser(kind)), pageMode(opened),
          tracking(std::chrono::hours(12), trackingStore, clock)
    {}

    SequenceToolbarInputs inputs()
    {
        SequenceToolbarInputs in;
        in.layers.overlay = &overlay;
        in.layers.hasThreeDData = true;
        in.pageMode = &pageMode;
        in.timeTracking = &tracking;
        in.rightPanelView = &rightPanelView;
        in.rightPanel = &rightPanel;
        in.frameSelection = &frames;
        in.editorLayout = &editorLayout;
        in.user.current = [this] { return user; };
        return in;
    }

    std::optional<User> user;
    MemoryImageOverlay overlay;
    SequenceDetailsPageModeCubit pageMode;
    kestrum::core::ManualClock clock;
    TimeTrackingRepositoryNoOp trackingStore;
    TimeTrackingCubit tracking;
    RightPanelSelectedViewCubit rightPanelView;
    halvane::RightPanelCubit rightPanel{false, 300, 600, 200};
    kestrum::common::FrameSelectionAndVisibilityControllerCubit frames{
        {}, kestrum::common::IndicesInclusiveRange{0, 3}};
    EditorLayoutCubit editorLayout;
};

TEST(SequenceToolbar, EnteringTheCuboidEditorOpensThePanelAndExitReturnsToTheOpeningMode)
{
    ToolbarFixture f(ToolbarUserKind::staff);
    f.rightPanel.onClosed();
    f.rightPanelView.selectView(RightPanelSelectedView::metrics);
    SequenceToolbar toolbar(f.inputs());
    ASSERT_NE(
        toolbar.findChild<QWidget *>(QStringLiteral("hv-datasets-sequences-toolbar-edit-button")),
        nullptr);

    toolbar.enterEditor(Mode::editorCuboid);
    EXPECT_EQ(f.pageMode.state().currentMode, Mode::editorCuboid);
    EXPECT_EQ(f.rightPanelView.state().selectedView, RightPanelSelectedView::sequenceDetails);
    EXPECT_FALSE(f.rightPanel.state().isClosed);
    EXPECT_TRUE(f.tracking.state().isRunning);

    auto *exit = toolbar.findChild<kestrum::ui_kit::UIKitWebToolbarIconToggleButton *>(
        QStringLiteral("hv-datasets-sequences-toolbar-exit-annotation-mode"));
    ASSERT_NE(exit, nullptr);
    QTest::mouseClick(exit, Qt::LeftButton);
    QTRY_VERIFY((f.pageMode.state().currentMode) == (Mode::viewer));
    EXPECT_FALSE(f.tracking.state().isRunning);
}

TEST(SequenceToolbar, CalibrationOnlyChangesTheModeAndSelectsTheLabelsView)
{
    ToolbarFixture f(ToolbarUserKind::staff);
    f.rightPanel.onClosed();
    SequenceToolbar toolbar(f.inputs());
    toolbar.enterEditor(Mode::calibrationEditor);
    EXPECT_EQ(f.pageMode.state().currentMode, Mode::calibrationEditor);
    EXPECT_TRUE(f.rightPanel.state().isClosed);
    EXPECT_FALSE(f.tracking.state().isRunning);
}

TEST(SequenceToolbar, LayersMenuAppearsWithASelectedFrameOnly)
{
    ToolbarFixture f(ToolbarUserKind::labelsMember, Mode::editorCuboid);
    SequenceToolbar toolbar(f.inputs());
    EXPECT_EQ(toolbar.layersButton(), nullptr);
    EXPECT_EQ(toolbar.findChild<QWidget *>(
                  QStringLiteral("hv-datasets-sequences-toolbar-exit-annotation-mode")),
              nullptr);
    f.frames.onLoadedFramesChanged(sequence_view_test::lidarSequenceOf({0, 1}),
                                   sequence_view_test::frameKeyAt(1));
    EXPECT_EQ(toolbar.layersButton(), nullptr);
    f.frames.goToFrameWithIndexInSequence(1);
    EXPECT_NE(toolbar.layersButton(), nullptr);
}

// An editor holder whose selection the test sets.
class ToolbarEditorStub final : public kestrum::core::Cubit<bool>
{
public:
    ToolbarEditorStub() : Cubit(false) {}
    void select(bool selected) { emit(selected); }
};

TEST(SequenceToolbar, LayoutButtonStaysInTheGridAfterTheSelectionIsCleared)
{
    ToolbarFixture f(ToolbarUserKind::staff);
    auto tree = sequence_view_test::layoutWithCuboidGrid();
    kestrum::common::MultiWindowLayoutControllerCubit layout(tree);
    SelectedCuboidIsolationSettingsCubit isolation(false);
    ToolbarEditorStub editor;
    auto inputs = f.inputs();
    inputs.layoutController = &layout;
    inputs.cuboidIsolation = &isolation;
    inputs.editorLink.editor = &editor;
    inputs.editorLink.hasSelectedCuboid = [&editor] { return editor.state(); };
    SequenceToolbar toolbar(std::move(inputs));
    const auto layoutButton = [&] {
        return toolbar.findChild<kestrum::ui_kit::UIKitWebToolbarIconToggleButton *>(
            QStringLiteral("hv-datasets-sequences-toolbar-layout-button"));
    };
    const auto visibleLayoutButton = [&]() -> kestrum::ui_kit::UIKitWebToolbarIconToggleButton * {
        for (auto *button :
             toolbar.findChildren<kestrum::ui_kit::UIKitWebToolbarIconToggleButton *>(
                 QStringLiteral("hv-datasets-sequences-toolbar-layout-button")))
            if (!button->isHidden())
                return button;
        return nullptr;
    };
    EXPECT_EQ(layoutButton(), nullptr);
    editor.select(true);
    auto *button = visibleLayoutButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->options().tooltip, QStringLiteral("Grid layout"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY((f.editorLayout.state().editorLayoutType) ==
                (halvane::EditorLayoutType::cuboidsGrid));
    EXPECT_TRUE(isolation.state().isolationEnabled);
    ASSERT_NE(layout.state().fullScreenNode, nullptr);

    editor.select(false);
    button = visibleLayoutButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->options().tooltip, QStringLiteral("Windows layout"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY((f.editorLayout.state().editorLayoutType) == (halvane::EditorLayoutType::windows));
    EXPECT_EQ(layout.state().fullScreenNode, nullptr);
    EXPECT_EQ(layout.state().tray.size(), 1u);
}

} // namespace
