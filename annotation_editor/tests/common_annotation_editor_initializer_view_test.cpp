// The initializer view around the app's root: one of each 3D settings holder for everything
// below it, made on first use from the repository provided above, closed with the view.

#include "annotation_editor/common/annotation_editor_initializer_view.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"
#include "annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h"
#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "annotation_editor/tests/editor_3d_counting_repository.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_core/time/clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

using annotation_editor::AnnotationEditorInitializerView;

TEST(AnnotationEditorInitializerView, ProvidesOneOfEachHolderFromTheRepositoryAbove)
{
    editor_3d_test::TempSettings settings;
    settings.store.setDouble(QStringLiteral("_prefKey_viewer3dUserSettings_polyline3d_wallHeight"),
                             3.0);
    kestrum::core::ManualClock clock;
    QWidget app;
    kestrum::common::provideToTree<annotation_editor::Viewer3dSettingsRepository>(
        app, &settings.repository);
    auto *child = new QWidget;
    auto *view = new AnnotationEditorInitializerView(child, clock, &app);
    ASSERT_EQ(child->parent(), view);

    auto &found = AnnotationEditorInitializerView::of(child);
    EXPECT_EQ(&found, view);
    auto &polylines = found.pointCloudPolylineRenderingSettingsCubit();
    EXPECT_EQ(&polylines, &view->pointCloudPolylineRenderingSettingsCubit());
    EXPECT_EQ(polylines.state().wallConfig.wallHeight, 3.0);
    EXPECT_EQ(&found.equidistantCompressionSettingsCubit(),
              &view->equidistantCompressionSettingsCubit());
    EXPECT_EQ(&found.angularHideFilterCubit(), &view->angularHideFilterCubit());

    polylines.setWallHeight(5);
    delete view;
    EXPECT_EQ(settings.repository.polylineRenderingWrites, 1) << "pending save written on close";
}

TEST(AnnotationEditorInitializerView, WithoutARepositoryAboveTheFirstUseFails)
{
    kestrum::core::ManualClock clock;
    AnnotationEditorInitializerView view(nullptr, clock);
    EXPECT_THROW((void)view.pointCloudPolylineRenderingSettingsCubit(), std::logic_error);
    QObject stranger;
    EXPECT_THROW((void)AnnotationEditorInitializerView::of(&stranger), std::logic_error);
}
