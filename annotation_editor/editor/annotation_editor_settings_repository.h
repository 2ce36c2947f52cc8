#pragma once

#include <QString>

namespace kestrum::core {
class PreferencesStore;
}

namespace annotation_editor {

// How the polygon tool places points.
enum class PolygonPointPlacementMode { centerReticle, mouse };

// Reads and writes the placement mode as its stored text; anything unknown reads as
// centerReticle (the match is exact, letter case included).
class PolygonPointPlacementModeSerializer final
{
public:
    [[nodiscard]] static PolygonPointPlacementMode
    readFromPrefs(const kestrum::core::PreferencesStore &preferences);
    static void storeToPrefs(PolygonPointPlacementMode mode,
                             kestrum::core::PreferencesStore &preferences);
};

// The editor's two persistent settings over the app's synchronous preferences.
class AnnotationEditorSettingsRepository final
{
public:
    explicit AnnotationEditorSettingsRepository(kestrum::core::PreferencesStore &preferences)
        : m_preferences(preferences)
    {}

    // True when nothing is stored.
    [[nodiscard]] bool getGroundSnapEnabled() const;
    void saveGroundSnapEnabled(bool enabled);
    [[nodiscard]] PolygonPointPlacementMode getPolygonPointPlacementMode() const;
    void savePolygonPointPlacementMode(PolygonPointPlacementMode mode);

private:
    kestrum::core::PreferencesStore &m_preferences;
};

} // namespace annotation_editor
