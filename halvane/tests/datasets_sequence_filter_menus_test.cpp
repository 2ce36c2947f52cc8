// The point filter views: the distance barrier and annotation area menus of the sequence
// toolbar and the angle filter section of the settings panel.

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

TEST(DistanceBarrierMenu, EntriesFollowTheRulerAndListOnlyExistingBarriers)
{
    DistanceFromEgoRulerCubit ruler;
    for (const auto &barrier : std::vector<DistanceBarrier>(ruler.state().barriers))
        ruler.removeBarrier(barrier.id);
    auto labels = sequence_view_test::menuLabels(distanceBarrierMenuEntries(ruler));
    const bool globallyEnabled = ruler.state().globalBarriersEnabled;
    EXPECT_EQ(labels, (std::vector<QString>{
                          globallyEnabled ? QStringLiteral("Disable all barriers")
                                          : QStringLiteral("Enable all barriers"),
                          ruler.state().showPointsOutside ? QStringLiteral("Hide points outside")
                                                          : QStringLiteral("Show points outside"),
                          QStringLiteral("-"), QStringLiteral("Quick add"), QStringLiteral("-"),
                          QStringLiteral("Custom distance"), QStringLiteral("-")}));
    ruler.addBarrier(40);
    labels = sequence_view_test::menuLabels(distanceBarrierMenuEntries(ruler));
    EXPECT_EQ(labels.size(), 9u); // the list and a divider joined
    const auto entries = distanceBarrierMenuEntries(ruler);
    sequence_view_test::tapMenuEntry(entries, labels[0]);
    EXPECT_NE(ruler.state().globalBarriersEnabled, globallyEnabled);
}

TEST(DistanceBarrierMenu, CustomDistanceAddsOnlyPositiveNumbersAndAlwaysEmptiesTheField)
{
    DistanceFromEgoRulerCubit ruler;
    DistanceBarrierManualInput input(ruler);
    const auto countAt = [&](double distance) {
        return std::count_if(
            ruler.state().barriers.begin(), ruler.state().barriers.end(),
            [distance](const DistanceBarrier &b) { return b.distance == distance; });
    };
    for (const char *text : {"", "0", "-3", "abc", "12,5x"}) {
        SCOPED_TRACE(text);
        input.input()->clear();
        QTest::keyClicks(input.input(), QString::fromLatin1(text));
        EXPECT_FALSE(input.addButton()->isEnabled());
    }
    input.input()->clear();
    QTest::keyClicks(input.input(), QStringLiteral("12.5"));
    ASSERT_TRUE(input.addButton()->isEnabled());
    QTest::mouseClick(input.addButton(), Qt::LeftButton);
    QTRY_VERIFY((countAt(12.5)) == (1));
    EXPECT_TRUE(input.input()->text().isEmpty());
    EXPECT_FALSE(input.addButton()->isEnabled());

    const auto before = ruler.state().barriers.size();
    QTest::keyClicks(input.input(), QStringLiteral("12.5"));
    QTest::mouseClick(input.addButton(), Qt::LeftButton);
    QTRY_VERIFY(input.input()->text().isEmpty());
    EXPECT_EQ(ruler.state().barriers.size(), before);
}

TEST(DistanceBarrierMenu, PresetOf250IsGreenFromTheStartAndEnablesTheExistingBarrier)
{
    DistanceFromEgoRulerCubit ruler;
    const auto existing = ruler.findBarrierByDistance(250);
    ASSERT_TRUE(existing.has_value());
    ruler.toggleBarrierEnabledById(existing->id);
    const bool enabledBefore = ruler.findBarrierByDistance(250)->enabled;
    const auto countBefore = ruler.state().barriers.size();
    DistanceBarrierPresetsRow presets(ruler);
    EXPECT_TRUE(presets.presetExists(250));
    EXPECT_FALSE(presets.presetExists(75));
    auto *button = presets.findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-distance-barrier-preset-250"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(ruler.findBarrierByDistance(250)->enabled == !enabledBefore);
    EXPECT_EQ(ruler.state().barriers.size(), countBefore);
}

TEST(DistanceBarrierMenu, RowsToggleAndRemoveTheirBarrier)
{
    DistanceFromEgoRulerCubit ruler;
    ruler.addBarrier(60);
    const QString id = ruler.findBarrierByDistance(60)->id;
    DistanceBarrierListView list(ruler);
    auto *toggle = list.findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-distance-barrier-toggle-") + id);
    ASSERT_NE(toggle, nullptr);
    const bool enabled = ruler.findBarrierByDistance(60)->enabled;
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTRY_VERIFY(ruler.findBarrierByDistance(60)->enabled == !enabled);
    QCoreApplication::processEvents();
    QWidget *remove = nullptr;
    for (auto *candidate : list.findChildren<QWidget *>(
             QStringLiteral("hv-datasets-sequences-distance-barrier-delete-") + id))
        if (!candidate->isHidden())
            remove = candidate;
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_VERIFY(!ruler.findBarrierByDistance(60).has_value());
}

TEST(ChunksLeftMenu, NothingWithoutABoxAndOutsideSwitchNeedsTheChunkMode)
{
    ChunksLeftMenu none(std::nullopt, {});
    EXPECT_EQ(none.button(), nullptr);

    ChunkPointsVisualizationCubit points;
    ViewerControllerFixture f({NeutralVisualizationMode::white()},
                              NeutralVisualizationMode::white());
    const auto box = kestrum::common::Box3::fromCorners({0, 0, 0}, {10, 4, 2});
    sequence_view_test::LocalizedRoot localized;
    QWidget context(&localized.root);
    ChunksMenuHolders holders{nullptr, &points, &f.controller};
    auto entries = chunksMenuEntries(box, holders, &context);
    EXPECT_EQ(sequence_view_test::menuLabels(entries),
              (std::vector<QString>{QStringLiteral("Visualization"),
                                    QStringLiteral("Hide points outside"),
                                    QStringLiteral("Go to chunk")}));
    EXPECT_FALSE(sequence_view_test::tapMenuEntry(entries, QStringLiteral("Hide points outside")));

    points.setFrameKeys({sequence_view_test::frameKeyAt(0)});
    points.setChunkPointIndicesPerFrame(sequence_view_test::frameKeyAt(0), {1, 2});
    entries = chunksMenuEntries(box, holders, &context);
    ASSERT_TRUE(sequence_view_test::tapMenuEntry(entries, QStringLiteral("Hide points outside")));
    EXPECT_EQ(points.state().mode, ChunkPointsVisualizationMode::chunk);

    ASSERT_TRUE(sequence_view_test::tapMenuEntry(entries, QStringLiteral("Go to chunk")));
    const auto expected = getCameraPositionAndRotationToLookAtCenter(Eigen::Vector3d(5, 2, 1), 20);
    EXPECT_TRUE(f.controller.state().cameraState.position.isApprox(expected.position, 1e-6));
}

TEST(AngularFovFilterSettingsView, ControlsDriveTheFilterAndShowClampedValues)
{
    testing_support::TempTree folder;
    kestrum::core::PreferencesStore store(folder.filePath(QStringLiteral("prefs.ini")));
    Viewer3dSettingsRepository repository(store);
    kestrum::core::ManualClock clock;
    AngularHideFilterCubit filter(repository, clock);
    AngularFovFilterSettingsView view(filter);

    auto *enabled = view.findChild<kestrum::ui_kit::KsToggle *>(
        QStringLiteral("hv-datasets-sequences-angular-fov-enabled-switch"));
    auto *direction = view.findChild<QSlider *>(
        QStringLiteral("hv-datasets-sequences-angular-fov-direction-slider"));
    auto *width =
        view.findChild<QSlider *>(QStringLiteral("hv-datasets-sequences-angular-fov-width-slider"));
    ASSERT_TRUE(enabled && direction && width);
    EXPECT_EQ(direction->maximum(), 72);

    const bool wasEnabled = filter.state().enabled;
    QTest::mouseClick(enabled, Qt::LeftButton);
    EXPECT_NE(filter.state().enabled, wasEnabled);

    direction->setValue(18);
    EXPECT_DOUBLE_EQ(filter.state().centerAngleDeg, 90);
    width->setValue(72);
    EXPECT_DOUBLE_EQ(filter.state().openingAngleDeg, 360);

    auto *rear = view.findChild<QWidget *>(
        QStringLiteral("hv-datasets-sequences-angular-fov-preset-showRearHalf"));
    ASSERT_NE(rear, nullptr);
    QTest::mouseClick(rear, Qt::LeftButton);
    QTRY_VERIFY((filter.state().openingAngleDeg) == (180.0));
    EXPECT_TRUE(filter.state().enabled);
    EXPECT_EQ(width->value(), 36);
}

} // namespace
