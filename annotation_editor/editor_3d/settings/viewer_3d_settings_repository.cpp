#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"

#include "annotation_editor/editor_3d/settings/intensity_mode_user_setting_serializer.h"
#include "annotation_editor/editor_3d/settings/viewer_3d_user_setting_serializers.h"

namespace annotation_editor {

Viewer3dSettingsRepository::Viewer3dSettingsRepository(kestrum::core::PreferencesStore &store)
    : m_store(store)
{}

std::optional<std::vector<LidarIntensityRange>>
Viewer3dSettingsRepository::getIntensityRanges() const
{
    return IntensityModeUserSettingSerializer::readFromPrefs(m_store);
}

void Viewer3dSettingsRepository::saveIntensityModeSettings(
    const std::vector<LidarIntensityRange> &ranges)
{
    IntensityModeUserSettingSerializer::storeToPrefs(m_store, ranges);
}

std::optional<EgoVisualizationMode> Viewer3dSettingsRepository::getEgoVisualizationMode() const
{
    return EgoVisualizationModeUserSettingSerializer::readFromPrefs(m_store);
}

void Viewer3dSettingsRepository::saveEgoVisualizationMode(EgoVisualizationMode mode)
{
    EgoVisualizationModeUserSettingSerializer::storeToPrefs(m_store, mode);
}

std::optional<CameraControlType> Viewer3dSettingsRepository::getCameraControlTypeUserSetting() const
{
    return CameraControlTypeUserSettingSerializer::readFromPrefs(m_store);
}

void Viewer3dSettingsRepository::saveCameraControlTypeUserSetting(CameraControlType type)
{
    CameraControlTypeUserSettingSerializer::storeToPrefs(m_store, type);
}

ScrollTypeUserSetting Viewer3dSettingsRepository::getScrollTypeUserSetting() const
{
    return ScrollTypeUserSettingSerializer::readFromPrefs(m_store);
}

void Viewer3dSettingsRepository::saveScrollTypeUserSetting(ScrollTypeUserSetting type)
{
    ScrollTypeUserSettingSerializer::storeScrollTypeToPrefs(m_store, type);
}

AngularHideFilterState Viewer3dSettingsRepository::getAngularHideFilterSettings() const
{
    return AngularHideFilterUserSettingSerializer::readFromPrefs(m_store);
}

void Viewer3dSettingsRepository::saveAngularHideFilterSettings(const AngularHideFilterState &state)
{
    AngularHideFilterUserSettingSerializer::storeToPrefs(m_store, state);
}

EquidistantCompressionSettingsCubitState
Viewer3dSettingsRepository::getEquidistantCompressionSettings() const
{
    return EquidistantCompressionUserSettingSerializer::readFromPrefs(m_store);
}

void Viewer3dSettingsRepository::saveEquidistantCompressionSettings(
    const EquidistantCompressionSettingsCubitState &state)
{
    EquidistantCompressionUserSettingSerializer::storeToPrefs(m_store, state);
}

PointCloudPolylineRenderingSettingsCubitState
Viewer3dSettingsRepository::getPointCloudPolylineRenderingSettings() const
{
    return Polyline3dRenderingUserSettingSerializer::readFromPrefs(m_store);
}

void Viewer3dSettingsRepository::savePointCloudPolylineRenderingSettings(
    const PointCloudPolylineRenderingSettingsCubitState &state)
{
    Polyline3dRenderingUserSettingSerializer::storeToPrefs(m_store, state);
}

} // namespace annotation_editor
