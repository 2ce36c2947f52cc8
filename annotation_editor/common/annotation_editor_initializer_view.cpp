#include "annotation_editor/common/annotation_editor_initializer_view.h"

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_cubit.h"
#include "annotation_editor/lidar/bloc/equidistant_compression_settings_cubit.h"
#include "annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h"
#include "kestrum_common/utils/tree_provider.h"

#include <QVBoxLayout>

namespace annotation_editor {

AnnotationEditorInitializerView::AnnotationEditorInitializerView(QWidget *child,
                                                                 kestrum::core::Clock &clock,
                                                                 QWidget *parent)
    : QWidget(parent), m_clock(clock)
{
    kestrum::common::provideToTree<AnnotationEditorInitializerView>(*this, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

AnnotationEditorInitializerView::~AnnotationEditorInitializerView() = default;

AnnotationEditorInitializerView &AnnotationEditorInitializerView::of(const QObject *context)
{
    return kestrum::common::requireProvided<AnnotationEditorInitializerView>(context);
}

PointCloudPolylineRenderingSettingsCubit &
AnnotationEditorInitializerView::pointCloudPolylineRenderingSettingsCubit()
{
    if (!m_polylineRenderingSettings)
        m_polylineRenderingSettings = std::make_unique<PointCloudPolylineRenderingSettingsCubit>(
            kestrum::common::requireProvided<Viewer3dSettingsRepository>(this), m_clock);
    return *m_polylineRenderingSettings;
}

EquidistantCompressionSettingsCubit &
AnnotationEditorInitializerView::equidistantCompressionSettingsCubit()
{
    if (!m_equidistantCompressionSettings)
        m_equidistantCompressionSettings = std::make_unique<EquidistantCompressionSettingsCubit>(
            kestrum::common::requireProvided<Viewer3dSettingsRepository>(this), m_clock);
    return *m_equidistantCompressionSettings;
}

AngularHideFilterCubit &AnnotationEditorInitializerView::angularHideFilterCubit()
{
    if (!m_angularHideFilter)
        m_angularHideFilter = std::make_unique<AngularHideFilterCubit>(
            kestrum::common::requireProvided<Viewer3dSettingsRepository>(this), m_clock);
    return *m_angularHideFilter;
}

} // namespace annotation_editor
