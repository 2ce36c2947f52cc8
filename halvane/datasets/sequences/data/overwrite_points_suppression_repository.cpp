#include "halvane/datasets/sequences/data/overwrite_points_suppression_repository.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"

#include <QDateTime>

namespace halvane::sequences {

namespace {
constexpr qint64 kSuppressedForGood = -1;
}

const std::array<OverwritePointsSuppressionDuration, 6> &allOverwritePointsSuppressionDurations()
{
    using D = OverwritePointsSuppressionDuration;
    static constexpr std::array<D, 6> all{D::thirtyMinutes, D::oneHour,    D::twoHours,
                                          D::fourHours,     D::eightHours, D::never};
    return all;
}

std::optional<std::chrono::minutes>
overwritePointsSuppressionLength(OverwritePointsSuppressionDuration duration)
{
    using D = OverwritePointsSuppressionDuration;
    switch (duration) {
    case D::thirtyMinutes:
        return std::chrono::minutes(30);
    case D::oneHour:
        return std::chrono::hours(1);
    case D::twoHours:
        return std::chrono::hours(2);
    case D::fourHours:
        return std::chrono::hours(4);
    case D::eightHours:
        return std::chrono::hours(8);
    case D::never:
        break;
    }
    return std::nullopt;
}

OverwritePointsSuppressionRepository::OverwritePointsSuppressionRepository(
    kestrum::core::PreferencesStore &preferences, kestrum::core::Clock &clock)
    : m_preferences(preferences), m_clock(clock)
{}

QString OverwritePointsSuppressionRepository::preferenceKey(const QString &key)
{
    return QStringLiteral("_overwritePointsSuppressedUntil_") + key;
}

void OverwritePointsSuppressionRepository::suppress(const QString &key,
                                                    OverwritePointsSuppressionDuration duration)
{
    const auto length = overwritePointsSuppressionLength(duration);
    const qint64 until =
        length ? m_clock.now().toMSecsSinceEpoch() +
                     std::chrono::duration_cast<std::chrono::milliseconds>(*length).count()
               : kSuppressedForGood;
    m_preferences.setInt(preferenceKey(key), until);
}

bool OverwritePointsSuppressionRepository::isSuppressed(const QString &key)
{
    const QString stored = preferenceKey(key);
    const auto until = m_preferences.getInt(stored);
    if (!until)
        return false;
    if (*until == kSuppressedForGood)
        return true;
    if (m_clock.now().toMSecsSinceEpoch() < *until)
        return true;
    m_preferences.remove(stored);
    return false;
}

} // namespace halvane::sequences
