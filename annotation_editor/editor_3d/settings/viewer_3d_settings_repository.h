#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_state.h"
#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"

#include <optional>
#include <vector>

namespace kestrum::core {
class PreferencesStore;
}

namespace annotation_editor {

// The 3D viewer's user preferences in the app's preference store, one serializer per
// setting. Readers never fail: missing or malformed values give the defaults.
class Viewer3dSettingsRepository
{
public:
    static constexpr const char *kProvidedKey = "annotation_editor.Viewer3dSettingsRepository";

    explicit Viewer3dSettingsRepository(kestrum::core::PreferencesStore &store);
    virtual ~Viewer3dSettingsRepository() = default;

    [[nodiscard]] std::optional<std::vector<LidarIntensityRange>> getIntensityRanges() const;
    virtual void saveIntensityModeSettings(const std::vector<LidarIntensityRange> &ranges);

    [[nodiscard]] std::optional<EgoVisualizationMode> getEgoVisualizationMode() const;
    void saveEgoVisualizationMode(EgoVisualizationMode mode);

    [[nodiscard]] std::optional<CameraControlType> getCameraControlTypeUserSetting() const;
    void saveCameraControlTypeUserSetting(CameraControlType type);

    [[nodiscard]] ScrollTypeUserSetting getScrollTypeUserSetting() const;
    void saveScrollTypeUserSetting(ScrollTypeUserSetting type);

    [[nodiscard]] AngularHideFilterState getAngularHideFilterSettings() const;
    virtual void saveAngularHideFilterSettings(const AngularHideFilterState &state);

    [[nodiscard]] EquidistantCompressionSettingsCubitState
    getEquidistantCompressionSettings() const;
    virtual void
    saveEquidistantCompressionSettings(const EquidistantCompressionSettingsCubitState &state);

    [[nodiscard]] PointCloudPolylineRenderingSettingsCubitState
    getPointCloudPolylineRenderingSettings() const;
    virtual void savePointCloudPolylineRenderingSettings(
        const PointCloudPolylineRenderingSettingsCubitState &state);

private:
    kestrum::core::PreferencesStore &m_store;
};

} // namespace annotation_editor
