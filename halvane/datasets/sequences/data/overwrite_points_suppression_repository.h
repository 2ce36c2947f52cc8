#pragma once

#include <QString>

#include <array>
#include <chrono>
#include <optional>

namespace kestrum::core {
class Clock;
class PreferencesStore;
} // namespace kestrum::core

namespace halvane::sequences {

// How long the confirmation before overwriting labelled lidar points stays off (the
// confirmation dialog names the choices from the text catalogue).
enum class OverwritePointsSuppressionDuration {
    thirtyMinutes,
    oneHour,
    twoHours,
    fourHours,
    eightHours,
    never,
};

[[nodiscard]] const std::array<OverwritePointsSuppressionDuration, 6> &
allOverwritePointsSuppressionDurations();
// None for never (suppressed for good).
[[nodiscard]] std::optional<std::chrono::minutes>
overwritePointsSuppressionLength(OverwritePointsSuppressionDuration duration);

// Per key (the sequence uid), until when the overwrite confirmation is switched off. Kept in
// the preferences under "_overwritePointsSuppressedUntil_" and the key: -1 for always, else
// the end in milliseconds since the epoch.
class OverwritePointsSuppressionRepository final
{
public:
    OverwritePointsSuppressionRepository(kestrum::core::PreferencesStore &preferences,
                                         kestrum::core::Clock &clock);

    void suppress(const QString &key, OverwritePointsSuppressionDuration duration);
    // An expired suppression is removed by the first call that finds it expired.
    [[nodiscard]] bool isSuppressed(const QString &key);

    [[nodiscard]] static QString preferenceKey(const QString &key);

private:
    kestrum::core::PreferencesStore &m_preferences;
    kestrum::core::Clock &m_clock;
};

} // namespace halvane::sequences
