#include "halvane/services/theme/theme_bloc.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <stdexcept>

namespace halvane::services {

const QString ThemeBloc::kPreferenceKey = QStringLiteral("themeMode");

ThemeMode themeModeFromStored(const std::optional<QString> &stored)
{
    if (stored == QStringLiteral("dark"))
        return ThemeMode::dark;
    if (stored == QStringLiteral("light"))
        return ThemeMode::light;
    return ThemeMode::system;
}

QString themeModeStoredValue(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

ThemeBloc::ThemeBloc(kestrum::core::PreferencesStore &preferences, QObject *parent)
    : Bloc(ThemeState{}, parent), m_preferences(preferences)
{
    on<ThemeInited>([this](const ThemeInited &, kestrum::core::Emitter<ThemeState> emit) {
        onInited(std::move(emit));
    });
    on<ThemeChanged>([this](const ThemeChanged &event, kestrum::core::Emitter<ThemeState> emit) {
        onChanged(event, std::move(emit));
    });
}

void ThemeBloc::onInited(kestrum::core::Emitter<ThemeState> emit)
{
    try {
        emit(ThemeState{themeModeFromStored(m_preferences.getString(kPreferenceKey))});
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

void ThemeBloc::onChanged(const ThemeChanged &event, kestrum::core::Emitter<ThemeState> emit)
{
    emit(ThemeState{event.mode});
    try {
        if (!m_preferences.setString(kPreferenceKey, themeModeStoredValue(event.mode)))
            throw std::runtime_error("The theme mode could not be stored");
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

} // namespace halvane::services
