// The sequence toolbar's colour, minimised-windows and chunk box mode menus.

#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/menus/chunks_left_menu.h"
#include "halvane/datasets/sequences/view/menus/distance_from_ego_left_menu.h"
#include "halvane/datasets/sequences/view/menus/points_chunk_box_visualization_menu.h"
#include "halvane/datasets/sequences/view/menus/visualization_mode_toolbar_menu.h"
#include "halvane/datasets/sequences/view/menus/windows_tray_toolbar_menu.h"
#include "halvane/datasets/sequences/view/settings/angular_fov_filter_settings_view.h"
#include "sequence_view_test_support.h"

#include "annotation_editor/common/camera_look_at.h"
#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/points_chunk/points_chunk_visualization_cubit.h"
#include "annotation_editor/editor_3d/raycasting/camera_focus_point_finder.h"
#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"
#include "annotation_editor/editor_3d/visualization/label_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/neutral_visualization_mode.h"
#include "annotation_editor/editor_3d/visualization/panoptic_visualization_mode.h"
#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "testing/test_helpers.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using namespace annotation_editor;
using kestrum::common::VisualizationModeName;

namespace {

using sequence_view_test::ViewerControllerFixture;

TEST(VisualizationModeToolbarMenu, TitlesNeutralColoursAndNeverListsPanoptic)
{
    auto label = std::make_shared<LabelVisualizationMode>(std::vector<std::pair<int, QColor>>{});
    auto panoptic = std::make_shared<PanopticVisualizationMode>();
    auto grey = std::make_shared<NeutralVisualizationMode>(scene::Color{0.5F, 0.25F, 1.0F, 1.0F});
    ViewerControllerFixture f({LidarIntensityVisualizationMode::fallback(), grey, label, panoptic},
                              panoptic);
    bool closed = false;
    sequence_view_test::LocalizedRoot localized;
    QWidget context(&localized.root);
    const auto entries =
        visualizationModeMenuEntries(f.controller, &context, [&] { closed = true; });
    const auto labels = sequence_view_test::menuLabels(entries);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("Labels")), 1);
    EXPECT_NE(std::find(labels.begin(), labels.end(), QStringLiteral("All rgb 0.5|0.25|1.0")),
              labels.end())
        << QStringList(labels.begin(), labels.end()).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(labels.back(), QStringLiteral("Selected is white"));
    EXPECT_EQ(labels.size(), 5u); // three modes, a divider, the check box
    EXPECT_EQ(sequence_view_test::selectedLabels(entries),
              (std::vector<QString>{QStringLiteral("Labels")}));

    ASSERT_TRUE(sequence_view_test::tapMenuEntry(entries, QStringLiteral("Selected is white")));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(f.controller.state().visualizationSettings.selectedFrameColorOverride.has_value());

    const auto white = NeutralVisualizationMode::white();
    EXPECT_EQ(visualizationModeMenuTitle(*white, &context), QStringLiteral("Neutral"));
    EXPECT_EQ(
        visualizationModeMenuTitle(NeutralVisualizationMode(scene::Color{0, 0, 0, 1}), &context),
        QStringLiteral("Neutral"));
}

TEST(WindowsTrayToolbarMenu, BadgeCountsListedWindowsOnlyAndEntriesRestoreThem)
{
    using namespace kestrum::common;
    auto row = MultiWindowTreeNode::make(MultiWindowElementDefinition::container(
        MultiWindowElementOrientation::horizontal, MultiWindowElementSize::fromRate(1)));
    for (const auto &[id, minimized] :
         std::vector<std::pair<QString, bool>>{{QStringLiteral("front"), false},
                                               {QStringLiteral("lidarSceneNode"), true},
                                               {QStringLiteral("cuboidGrid"), true}})
        row->add(sequence_view_test::layoutWindow(MultiWindowElementId{id}, minimized)
                     ->cloneRecursively(row));
    MultiWindowLayoutControllerCubit layout(row);
    ASSERT_EQ(layout.state().tray.size(), 2u);

    WindowsTrayToolbarMenu menu(&layout);
    EXPECT_EQ(menu.badgeCount(), 1);
    const auto entries = windowsTrayMenuEntries(layout);
    EXPECT_EQ(sequence_view_test::menuLabels(entries),
              (std::vector<QString>{QStringLiteral("4D")}));
    ASSERT_TRUE(sequence_view_test::tapMenuEntry(entries, QStringLiteral("4D")));
    EXPECT_EQ(layout.state().tray.size(), 1u);
    EXPECT_EQ(menu.badgeCount(), 0);
    EXPECT_EQ(sequence_view_test::menuLabels(windowsTrayMenuEntries(layout)),
              (std::vector<QString>{QStringLiteral("No minimized windows")}));

    WindowsTrayToolbarMenu absent(nullptr);
    EXPECT_EQ(absent.button(), nullptr);
}

TEST(PointsChunkBoxVisualizationMenu, FourModesWithTheCurrentSelected)
{
    PointsChunkVisualizationCubit cubit(std::nullopt);
    sequence_view_test::LocalizedRoot localized;
    QWidget context(&localized.root);
    const auto entries = pointsChunkBoxVisualizationMenuItems(cubit, &context);
    EXPECT_EQ(sequence_view_test::menuLabels(entries),
              (std::vector<QString>{QStringLiteral("Inner faces"), QStringLiteral("All faces"),
                                    QStringLiteral("Edges only"), QStringLiteral("Hide")}));
    EXPECT_EQ(sequence_view_test::selectedLabels(entries),
              (std::vector<QString>{QStringLiteral("Edges only")}));
    sequence_view_test::tapMenuEntry(entries, QStringLiteral("Hide"));
    EXPECT_EQ(cubit.state().mode, PointsChunkBoxVisualizationMode::hidden);
}

} // namespace
