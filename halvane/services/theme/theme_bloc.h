#pragma once

#include "kestrum_core/state/bloc.h"

#include <QString>

#include <variant>

namespace kestrum::core {
class PreferencesStore;
}

namespace halvane::services {

enum class ThemeMode { system, light, dark };

struct ThemeState
{
    ThemeMode mode = ThemeMode::system;
    bool operator==(const ThemeState &) const = default;
};

struct ThemeInited
{
    bool operator==(const ThemeInited &) const = default;
};
struct ThemeChanged
{
    ThemeMode mode = ThemeMode::system;
    bool operator==(const ThemeChanged &) const = default;
};
using ThemeEvent = std::variant<ThemeInited, ThemeChanged>;

// The stored texts: "dark", "light", "system"; anything else (other letter cases included)
// reads as system.
[[nodiscard]] ThemeMode themeModeFromStored(const std::optional<QString> &stored);
[[nodiscard]] QString themeModeStoredValue(ThemeMode mode);

// The user's choice of light, dark or system-following appearance, kept in the preferences
// under "themeMode". A choice is published before it is written, so a failed write (reported)
// still shows the chosen mode for this run.
class ThemeBloc final : public kestrum::core::Bloc<ThemeEvent, ThemeState>
{
    Q_OBJECT
public:
    static const QString kPreferenceKey;

    explicit ThemeBloc(kestrum::core::PreferencesStore &preferences, QObject *parent = nullptr);

private:
    void onInited(kestrum::core::Emitter<ThemeState> emit);
    void onChanged(const ThemeChanged &event, kestrum::core::Emitter<ThemeState> emit);

    kestrum::core::PreferencesStore &m_preferences;
};

} // namespace halvane::services
