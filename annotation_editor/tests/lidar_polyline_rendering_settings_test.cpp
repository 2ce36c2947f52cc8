// The polyline drawing settings and the per-camera projection correction holders: bounds, the
// 500 ms save debounce on the injected clock, and what they read from the preferences.

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"
#include "annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h"
#include "annotation_editor/lidar/bloc/lidar_annotation_projection_visibility_editor_action_cubit.h"
#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "kestrum_core/time/clock.h"
#include "testing/task_runner.h"

#include <gtest/gtest.h>

#include <chrono>

using annotation_editor::EquidistantCompressionSettingsCubit;
using annotation_editor::PointCloudPolylineRenderingSettingsCubit;
using namespace std::chrono_literals;

namespace {

const QString kWallHeightKey =
    QStringLiteral("_prefKey_viewer3dUserSettings_polyline3d_wallHeight");
const QString kCamerasKey =
    QStringLiteral("_prefKey_viewer3dUserSettings_eqComp_cameraOverrides_v3");

} // namespace

TEST(PolylineRenderingSettingsCubit, FirstRunGivesTheDefaults)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    PointCloudPolylineRenderingSettingsCubit polylines(settings.repository, clock);
    const auto &wall = polylines.state().wallConfig;
    EXPECT_TRUE(wall.enabled);
    EXPECT_EQ(wall.wallHeight, 0.2);
    EXPECT_EQ(wall.wallOpacity, 0.5);
    EXPECT_FALSE(wall.closeAreaFillEnabled);
    EXPECT_FALSE(wall.hidePointsUnderPolylines);

    EquidistantCompressionSettingsCubit cameras(settings.repository, clock);
    EXPECT_EQ(cameras.state().strength, 0.5);
    EXPECT_TRUE(cameras.knownCameraIds().isEmpty());
}

TEST(PolylineRenderingSettingsCubit, HeightHasAFloorAndOpacityIsClamped)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    PointCloudPolylineRenderingSettingsCubit cubit(settings.repository, clock);
    const struct
    {
        const char *name;
        void (PointCloudPolylineRenderingSettingsCubit::*setter)(double);
        double input;
        double stored;
        bool height;
    } cases[] = {
        {"height below the floor", &PointCloudPolylineRenderingSettingsCubit::setWallHeight, 0.05,
         0.1, true},
        {"large height", &PointCloudPolylineRenderingSettingsCubit::setWallHeight, 12, 12, true},
        {"opacity above one", &PointCloudPolylineRenderingSettingsCubit::setWallOpacity, 1.7, 1,
         false},
        {"negative opacity", &PointCloudPolylineRenderingSettingsCubit::setWallOpacity, -0.2, 0,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        (cubit.*c.setter)(c.input);
        const auto &wall = cubit.state().wallConfig;
        EXPECT_EQ(c.height ? wall.wallHeight : wall.wallOpacity, c.stored);
    }
}

TEST(PolylineRenderingSettingsCubit, ABurstOfTogglesIsWrittenOnce500msAfterTheLast)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    PointCloudPolylineRenderingSettingsCubit cubit(settings.repository, clock);
    for (int i = 0; i < 5; ++i) {
        cubit.toggleWallVisibility();
        clock.advance(90ms);
    }
    EXPECT_FALSE(cubit.state().wallConfig.enabled);
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 0);
    clock.advance(409ms);
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 0);
    clock.advance(1ms);
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 1);
    EXPECT_EQ(settings.store.getBool(
                  QStringLiteral("_prefKey_viewer3dUserSettings_polyline3d_wallToggle")),
              false);
    clock.advance(2s);
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 1);
}

TEST(PolylineRenderingSettingsCubit, ClosingWritesAPendingSaveAtOnceAndOnlyThen)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    {
        PointCloudPolylineRenderingSettingsCubit untouched(settings.repository, clock);
        untouched.close();
    }
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 0);

    PointCloudPolylineRenderingSettingsCubit cubit(settings.repository, clock);
    cubit.setWallHeight(3);
    cubit.close();
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 1);
    EXPECT_EQ(settings.store.getDouble(kWallHeightKey), 3.0);
    clock.advance(1s);
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 1);

    PointCloudPolylineRenderingSettingsCubit reopened(settings.repository, clock);
    EXPECT_EQ(reopened.state().wallConfig.wallHeight, 3.0);
}

TEST(EquidistantCompressionSettingsCubit, PerCameraTextSkipsMalformedEntries)
{
    editor_3d_test::TempSettings settings;
    settings.store.setString(kCamerasKey, QStringLiteral("A:1|B:0|nocolon|C:1:0"));
    kestrum::core::ManualClock clock;
    EquidistantCompressionSettingsCubit cubit(settings.repository, clock);
    EXPECT_EQ(cubit.knownCameraIds(), (QStringList{"A", "B"}));
    EXPECT_TRUE(cubit.isEnabledForCamera("A"));
    EXPECT_FALSE(cubit.isEnabledForCamera("B"));
    EXPECT_FALSE(cubit.isEnabledForCamera("C"));
}

TEST(EquidistantCompressionSettingsCubit, RegisteringAndTogglingCameras)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    EquidistantCompressionSettingsCubit cubit(settings.repository, clock, "front");
    cubit.registerCamera("rear");
    cubit.registerCamera("front");
    EXPECT_TRUE(cubit.isEnabledForCamera("front"));
    EXPECT_FALSE(cubit.isEnabledForCamera("rear"));
    cubit.toggleCamera("front");
    cubit.registerCamera("front");
    EXPECT_FALSE(cubit.isEnabledForCamera("front"));

    cubit.toggleCamera("never_registered");
    EXPECT_TRUE(cubit.isEnabledForCamera("never_registered"));
    EXPECT_EQ(cubit.knownCameraIds(), (QStringList{"front", "never_registered", "rear"}));
    clock.advance(499ms);
    EXPECT_EQ(settings.repository.projectionCorrectionWrites, 0);
    clock.advance(1ms);
    EXPECT_EQ(settings.repository.projectionCorrectionWrites, 1);
    EXPECT_EQ(settings.store.getString(kCamerasKey),
              QStringLiteral("front:0|never_registered:1|rear:0"));
}

TEST(EquidistantCompressionSettingsCubit, RegisteringAloneIsNeverWritten)
{
    editor_3d_test::TempSettings settings;
    kestrum::core::ManualClock clock;
    {
        EquidistantCompressionSettingsCubit cubit(settings.repository, clock);
        cubit.registerCamera("cam_0");
        clock.advance(1s);
    }
    EXPECT_EQ(settings.repository.projectionCorrectionWrites, 0);
}

TEST(LidarAnnotationProjectionVisibilityAction, TogglesAndOffersTheOppositeInItsTooltip)
{
    annotation_editor::LidarAnnotationProjectionVisibilityEditorActionCubit action;
    EXPECT_TRUE(action.state().isAvailable);
    EXPECT_EQ(action.state().actionKey,
              QStringLiteral("_LidarAnnotationProjectionVisibilityEditorActionCubitState"));
    const auto config = action.buildEditorActionConfig();
    const auto buttonOf = [&config](const annotation_editor::EditorActionCubitState &state) {
        const auto element = config.builder(state);
        return element->presentation().as<annotation_editor::IconButtonPresentation>();
    };
    const struct
    {
        bool shown;
        const char *tooltipStart;
        bool slash;
    } expected[] = {{true, "Hide", false}, {false, "Show", true}, {true, "Hide", false}};
    for (int trigger = 0; trigger < 3; ++trigger) {
        SCOPED_TRACE(trigger);
        EXPECT_EQ(action.state().isProjectionShown, expected[trigger].shown);
        const auto button = buttonOf(action.state());
        ASSERT_TRUE(button);
        EXPECT_EQ(button->icon.codePoint, 0xF1B3u);
        EXPECT_TRUE(button->tooltip->message.startsWith(expected[trigger].tooltipStart));
        EXPECT_TRUE(button->tooltip->message.endsWith(" 3d annotations projection"));
        EXPECT_EQ(button->overlayIcon.has_value(), expected[trigger].slash);
        if (button->overlayIcon) {
            EXPECT_EQ(button->overlayIcon->icon.codePoint, 0xF715u);
        }
        testing_support::runTask(action.onTriggered());
    }
}
