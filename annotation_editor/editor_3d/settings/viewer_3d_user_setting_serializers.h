#pragma once

#include "annotation_editor/editor_3d/settings/viewer_3d_setting_types.h"
#include "annotation_editor/editor_3d/visibility/angular_hide_filter_state.h"

#include <QString>

#include <optional>

namespace kestrum::core {
class PreferencesStore;
}

namespace annotation_editor {

// A double stored as a real, an integer or a number text; none for anything else.
[[nodiscard]] std::optional<double> getDoubleTypeSafe(const kestrum::core::PreferencesStore &store,
                                                      const QString &key);

// One serializer per setting; each knows its keys and writes all of them on every store.
// Enumerations are stored by value name; unreadable values fall back to the defaults.
namespace viewer_3d_setting_keys {
inline const QString kPrefix = QStringLiteral("_prefKey_viewer3dUserSettings_");
} // namespace viewer_3d_setting_keys

struct EgoVisualizationModeUserSettingSerializer
{
    [[nodiscard]] static std::optional<EgoVisualizationMode>
    readFromPrefs(const kestrum::core::PreferencesStore &store);
    static void storeToPrefs(kestrum::core::PreferencesStore &store, EgoVisualizationMode mode);
};

struct CameraControlTypeUserSettingSerializer
{
    [[nodiscard]] static std::optional<CameraControlType>
    readFromPrefs(const kestrum::core::PreferencesStore &store);
    static void storeToPrefs(kestrum::core::PreferencesStore &store, CameraControlType type);
};

struct ScrollTypeUserSettingSerializer
{
    [[nodiscard]] static ScrollTypeUserSetting
    readFromPrefs(const kestrum::core::PreferencesStore &store);
    static void storeScrollTypeToPrefs(kestrum::core::PreferencesStore &store,
                                       ScrollTypeUserSetting type);
};

// A stored angle that is not a finite number reads as its default.
struct AngularHideFilterUserSettingSerializer
{
    [[nodiscard]] static AngularHideFilterState
    readFromPrefs(const kestrum::core::PreferencesStore &store);
    static void storeToPrefs(kestrum::core::PreferencesStore &store,
                             const AngularHideFilterState &state);
};

struct EquidistantCompressionUserSettingSerializer
{
    [[nodiscard]] static EquidistantCompressionSettingsCubitState
    readFromPrefs(const kestrum::core::PreferencesStore &store);
    static void storeToPrefs(kestrum::core::PreferencesStore &store,
                             const EquidistantCompressionSettingsCubitState &state);
};

struct Polyline3dRenderingUserSettingSerializer
{
    [[nodiscard]] static PointCloudPolylineRenderingSettingsCubitState
    readFromPrefs(const kestrum::core::PreferencesStore &store);
    static void storeToPrefs(kestrum::core::PreferencesStore &store,
                             const PointCloudPolylineRenderingSettingsCubitState &state);
};

} // namespace annotation_editor
