#include "annotation_editor/editor/annotation_editor_settings_repository.h"

#include "kestrum_core/preferences/preferences_store.h"

namespace annotation_editor {
namespace {

const QString kGroundSnapEnabledKey = QStringLiteral("_prefKey_common_groundSnapEnabled");
const QString kPolygonPointPlacementModeKey = QStringLiteral("_prefKey_polygon_pointPlacementMode");

} // namespace

PolygonPointPlacementMode PolygonPointPlacementModeSerializer::readFromPrefs(
    const kestrum::core::PreferencesStore &preferences)
{
    const auto stored = preferences.getString(kPolygonPointPlacementModeKey);
    return stored && *stored == QLatin1String("mouse") ? PolygonPointPlacementMode::mouse
                                                       : PolygonPointPlacementMode::centerReticle;
}

void PolygonPointPlacementModeSerializer::storeToPrefs(PolygonPointPlacementMode mode,
                                                       kestrum::core::PreferencesStore &preferences)
{
    preferences.setString(kPolygonPointPlacementModeKey,
                          mode == PolygonPointPlacementMode::centerReticle
                              ? QStringLiteral("centerReticle")
                              : QStringLiteral("mouse"));
}

bool AnnotationEditorSettingsRepository::getGroundSnapEnabled() const
{
    return m_preferences.getBool(kGroundSnapEnabledKey).value_or(true);
}

void AnnotationEditorSettingsRepository::saveGroundSnapEnabled(bool enabled)
{
    m_preferences.setBool(kGroundSnapEnabledKey, enabled);
}

PolygonPointPlacementMode AnnotationEditorSettingsRepository::getPolygonPointPlacementMode() const
{
    return PolygonPointPlacementModeSerializer::readFromPrefs(m_preferences);
}

void AnnotationEditorSettingsRepository::savePolygonPointPlacementMode(
    PolygonPointPlacementMode mode)
{
    PolygonPointPlacementModeSerializer::storeToPrefs(mode, m_preferences);
}

} // namespace annotation_editor
