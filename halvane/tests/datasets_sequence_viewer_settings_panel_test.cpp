// The sequence viewer's settings panel over real holders whose preferences live in a temporary
// file.

#include "halvane/datasets/sequences/view/settings/annotation_opacity_settings.h"
#include "halvane/datasets/sequences/view/settings/viewer_3d_settings_right_panel_view.h"

#include "annotation_editor/editor_3d/controls/camera_control_type_cubit.h"
#include "annotation_editor/editor_3d/interactions/cursor_ray_change_notifier.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_settings_cubit.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"
#include "annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h"
#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_radio_option_field.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvane::sequences;
using namespace annotation_editor;

namespace {

// An opacity holder kept in memory.
class MemoryOpacities final : public AnnotationOpacitySource
{
public:
    AnnotationOpacityValues values;
    [[nodiscard]] AnnotationOpacityValues opacities() const override { return values; }
    void onStrokeRegularOpacityChanged(double v) override { set(values.strokeRegular, v); }
    void onStrokeHoverOpacityChanged(double v) override { set(values.strokeHover, v); }
    void onFillRegularOpacityChanged(double v) override { set(values.fillRegular, v); }
    void onFillHoverOpacityChanged(double v) override { set(values.fillHover, v); }

private:
    void set(double &field, double value)
    {
        field = value;
        Q_EMIT opacitiesChanged();
    }
};

// Every holder of the panel over one temporary preference file.
struct SettingsPanelFixture
{
    SettingsPanelFixture() { reopen(); }

    // A new viewer: new holders reading the same file.
    void reopen()
    {
        panel.reset();
        holders = {};
        repository = std::make_unique<Viewer3dSettingsRepository>(store);
        userSettings = std::make_unique<Viewer3dUserSettingsCubit>(*repository);
        controls = std::make_unique<CameraControlTypeCubit>(
            *repository, repository->getCameraControlTypeUserSetting().value_or(
                             CameraControlType::mouseAndKeyboard));
        rendering = std::make_unique<PointCloudPolylineRenderingSettingsCubit>(*repository, clock);
        cursorRay = std::make_unique<CursorRayChangeNotifier>();
        angular = std::make_unique<AngularHideFilterCubit>(*repository, clock);
        correction = std::make_unique<EquidistantCompressionSettingsCubit>(*repository, clock);
        holders = {userSettings.get(), controls.get(), &opacities,      rendering.get(),
                   cursorRay.get(),    angular.get(),  correction.get()};
        panel = std::make_unique<Viewer3dSettingsRightPanelView>(holders);
        panel->expandAll();
    }

    template <typename T> T *find(const char *key) const
    {
        return panel->findChild<T *>(QString::fromLatin1(key));
    }

    testing_support::TempTree folder;
    kestrum::core::PreferencesStore store{folder.filePath(QStringLiteral("preferences.ini"))};
    kestrum::core::ManualClock clock;
    MemoryOpacities opacities;
    std::unique_ptr<Viewer3dSettingsRepository> repository;
    std::unique_ptr<Viewer3dUserSettingsCubit> userSettings;
    std::unique_ptr<CameraControlTypeCubit> controls;
    std::unique_ptr<PointCloudPolylineRenderingSettingsCubit> rendering;
    std::unique_ptr<CursorRayChangeNotifier> cursorRay;
    std::unique_ptr<AngularHideFilterCubit> angular;
    std::unique_ptr<EquidistantCompressionSettingsCubit> correction;
    Viewer3dSettingsHolders holders;
    std::unique_ptr<Viewer3dSettingsRightPanelView> panel;
};

TEST(Viewer3dSettingsPanel, WallHeightAtTheLeftEndIsATenthShownOverAHalfStep)
{
    SettingsPanelFixture f;
    auto *height = f.find<QSlider>("hv-datasets-sequences-polyline-rendering-wall-height-slider");
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->maximum(), 20);
    EXPECT_EQ(height->value(), 2); // 0.2 m stands at 0.1
    height->setValue(0);
    EXPECT_DOUBLE_EQ(f.rendering->state().wallConfig.wallHeight, 0.1);
    EXPECT_EQ(height->value(), 1); // the slider shows 0.05
    auto labels = height->parentWidget()->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.back()->text(), QStringLiteral("0.1"));

    auto *opacity = f.find<QSlider>("hv-datasets-sequences-polyline-rendering-opacity-slider");
    ASSERT_NE(opacity, nullptr);
    opacity->setValue(25);
    EXPECT_DOUBLE_EQ(f.rendering->state().wallConfig.wallOpacity, 0.25);

    f.clock.advance(PointCloudPolylineRenderingSettingsCubit::kSaveDelay);
    const auto saved = Viewer3dSettingsRepository(f.store).getPointCloudPolylineRenderingSettings();
    EXPECT_DOUBLE_EQ(saved.wallConfig.wallHeight, 0.1);
    EXPECT_DOUBLE_EQ(saved.wallConfig.wallOpacity, 0.25);
}

TEST(Viewer3dSettingsPanel, ScrollAndCameraChoicesAreSavedAtOnceAndJoystickSelectsNothing)
{
    SettingsPanelFixture f;
    auto *reverse = f.find<QWidget>("hv-datasets-sequences-viewer3d-scroll-type-radio-reverse");
    ASSERT_NE(reverse, nullptr);
    QTest::mouseClick(reverse, Qt::LeftButton);
    EXPECT_EQ(Viewer3dSettingsRepository(f.store).getScrollTypeUserSetting(),
              ScrollTypeUserSetting::reverse);

    auto *touch = f.find<QWidget>("hv-datasets-sequences-camera-control-type-radio-touch");
    ASSERT_NE(touch, nullptr);
    QTest::mouseClick(touch, Qt::LeftButton);
    EXPECT_EQ(Viewer3dSettingsRepository(f.store).getCameraControlTypeUserSetting(),
              CameraControlType::touch);
    EXPECT_EQ(f.find<QWidget>("hv-datasets-sequences-camera-control-type-radio-joystick"), nullptr);

    f.controls->changeControlType(CameraControlType::joystick);
    f.reopen();
    EXPECT_EQ(f.controls->state().controlType, CameraControlType::joystick);
    EXPECT_EQ(f.userSettings->state().scrollType, ScrollTypeUserSetting::reverse);
    for (const char *name : {"mouseAndKeyboard", "touch"}) {
        auto *radio = f.panel->findChild<kestrum::ui_kit::UIKitWebRadioOptionField *>(
            QStringLiteral("hv-datasets-sequences-camera-control-type-radio-") +
            QString::fromLatin1(name));
        ASSERT_NE(radio, nullptr) << name;
        EXPECT_EQ(radio->indicatorFill().alpha(), 0);
    }
}

TEST(Viewer3dSettingsPanel, CursorRaySwitchesAreOnAgainAtEachOpen)
{
    SettingsPanelFixture f;
    auto *feature = f.find<kestrum::ui_kit::KsToggle>(
        "hv-datasets-sequences-cursor-ray-feature-enabled-switch");
    auto *intersection = f.find<kestrum::ui_kit::KsToggle>(
        "hv-datasets-sequences-cursor-ray-intersection-only-switch");
    ASSERT_TRUE(feature && intersection);
    EXPECT_TRUE(feature->value());
    QTest::mouseClick(feature, Qt::LeftButton);
    QTest::mouseClick(intersection, Qt::LeftButton);
    EXPECT_FALSE(f.cursorRay->featureConfig().featureEnabled);
    EXPECT_FALSE(f.cursorRay->featureConfig().showIntersectionOnlyOnImages);

    f.reopen();
    EXPECT_TRUE(
        f.find<kestrum::ui_kit::KsToggle>("hv-datasets-sequences-cursor-ray-feature-enabled-switch")
            ->value());
    EXPECT_TRUE(f.find<kestrum::ui_kit::KsToggle>(
                     "hv-datasets-sequences-cursor-ray-intersection-only-switch")
                    ->value());
}

TEST(Viewer3dSettingsPanel, ProjectionCorrectionListsRegisteredCamerasSorted)
{
    SettingsPanelFixture f;
    f.correction->registerCamera(QStringLiteral("cam_2"));
    f.correction->registerCamera(QStringLiteral("cam_0"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto boxes = f.panel->findChildren<QWidget *>(
        QRegularExpression(QStringLiteral("^hv-datasets-sequences-projection-correction-")));
    std::vector<QString> names;
    for (auto *box : boxes)
        if (!box->isHidden())
            names.push_back(box->objectName());
    EXPECT_EQ(names, (std::vector<QString>{
                         QStringLiteral("hv-datasets-sequences-projection-correction-cam_0"),
                         QStringLiteral("hv-datasets-sequences-projection-correction-cam_2")}));
    EXPECT_TRUE(f.correction->isEnabledForCamera(QStringLiteral("cam_0")));
    EXPECT_FALSE(f.correction->isEnabledForCamera(QStringLiteral("cam_2")));
}

TEST(AnnotationsOpacitySettings, ASliderIsUpdatedOnlyWhenItsOwnValueChanges)
{
    MemoryOpacities opacities;
    AnnotationsOpacitySettings view(opacities);
    auto *strokeHover = view.findChild<QSlider *>(
        QStringLiteral("hv-datasets-sequences-annotations-opacity-stroke-hover"));
    ASSERT_NE(strokeHover, nullptr);
    strokeHover->setValue(30);
    EXPECT_DOUBLE_EQ(opacities.values.strokeHover, 0.3);
    opacities.onFillRegularOpacityChanged(0.7);
    // The moved slider follows its own new value; the other two never moved are untouched.
    EXPECT_EQ(view.sliderUpdates(), (std::array<int, 4>{0, 1, 1, 0}));
    EXPECT_EQ(view.findChild<QSlider *>(
                      QStringLiteral("hv-datasets-sequences-annotations-opacity-fill-regular"))
                  ->value(),
              70);
}

} // namespace
