#pragma once

#include <QWidget>

#include <memory>

namespace kestrum::core {
class Clock;
}

namespace annotation_editor {

class AngularHideFilterCubit;
class EquidistantCompressionSettingsCubit;
class PointCloudPolylineRenderingSettingsCubit;

// Placed around the app's root view: provides one of each 3D viewer settings holder (polyline
// drawing, projection correction, angular hide filter) to every editor below it. Each is made
// on first use from the Viewer3dSettingsRepository provided above the view, and closed (so a
// pending save is written) when the view goes away.
class AnnotationEditorInitializerView final : public QWidget
{
public:
    static constexpr const char *kProvidedKey = "annotation_editor.AnnotationEditorInitializerView";

    // Give the parent first: the settings repository is looked up from the view upwards.
    AnnotationEditorInitializerView(QWidget *child, kestrum::core::Clock &clock,
                                    QWidget *parent = nullptr);
    ~AnnotationEditorInitializerView() override;

    // The nearest initializer at or above the context; a missing one is a programming error.
    [[nodiscard]] static AnnotationEditorInitializerView &of(const QObject *context);

    [[nodiscard]] PointCloudPolylineRenderingSettingsCubit &
    pointCloudPolylineRenderingSettingsCubit();
    [[nodiscard]] EquidistantCompressionSettingsCubit &equidistantCompressionSettingsCubit();
    [[nodiscard]] AngularHideFilterCubit &angularHideFilterCubit();

private:
    kestrum::core::Clock &m_clock;
    std::unique_ptr<PointCloudPolylineRenderingSettingsCubit> m_polylineRenderingSettings;
    std::unique_ptr<EquidistantCompressionSettingsCubit> m_equidistantCompressionSettings;
    std::unique_ptr<AngularHideFilterCubit> m_angularHideFilter;
};

} // namespace annotation_editor
