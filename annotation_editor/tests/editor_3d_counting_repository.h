#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_settings_repository.h"
#include "kestrum_core/preferences/preferences_store.h"

#include <QTemporaryDir>

#include <memory>

namespace editor_3d_test {

// The settings repository over a preference file in a temp folder, counting the writes of the
// debounced settings.
class CountingSettingsRepository final : public annotation_editor::Viewer3dSettingsRepository
{
public:
    explicit CountingSettingsRepository(kestrum::core::PreferencesStore &store)
        : Viewer3dSettingsRepository(store)
    {}

    void saveIntensityModeSettings(
        const std::vector<annotation_editor::LidarIntensityRange> &ranges) override
    {
        ++intensityWrites;
        Viewer3dSettingsRepository::saveIntensityModeSettings(ranges);
    }
    void
    saveAngularHideFilterSettings(const annotation_editor::AngularHideFilterState &state) override
    {
        ++angularWrites;
        Viewer3dSettingsRepository::saveAngularHideFilterSettings(state);
    }

    void saveEquidistantCompressionSettings(
        const annotation_editor::EquidistantCompressionSettingsCubitState &state) override
    {
        ++projectionCorrectionWrites;
        Viewer3dSettingsRepository::saveEquidistantCompressionSettings(state);
    }
    void savePointCloudPolylineRenderingSettings(
        const annotation_editor::PointCloudPolylineRenderingSettingsCubitState &state) override
    {
        ++polylineRenderingWrites;
        Viewer3dSettingsRepository::savePointCloudPolylineRenderingSettings(state);
    }

    int intensityWrites = 0;
    int angularWrites = 0;
    int projectionCorrectionWrites = 0;
    int polylineRenderingWrites = 0;
};

struct TempSettings
{
    TempSettings() : store(dir.filePath(QStringLiteral("prefs.ini"))), repository(store) {}

    QTemporaryDir dir;
    kestrum::core::PreferencesStore store;
    CountingSettingsRepository repository;
};

} // namespace editor_3d_test
