#include "halvane/datasets/sequences/repository/time_tracking_repository.h"

#include "kestrum_core/preferences/preferences_store.h"

namespace halvane::sequences {

namespace {

const QString kTimeTrackingEntryUuidKey = QStringLiteral("_prefKey_entryUuid");
const QString kTimeTrackingStartedAtKey = QStringLiteral("_prefKey_startedAt");
const QString kTimeTrackingElapsedTimeKey = QStringLiteral("_prefKey_elapsedTime");

} // namespace

TimeTrackingRepositoryImpl::TimeTrackingRepositoryImpl(kestrum::core::PreferencesStore &preferences)
    : m_preferences(preferences)
{}

void TimeTrackingRepositoryImpl::saveTimerStartInfo(const QDateTime &startedAt,
                                                    const QUuid &batchUid)
{
    cleanData();
    m_preferences.setString(kTimeTrackingEntryUuidKey, batchUid.toString(QUuid::WithoutBraces));
    m_preferences.setInt(kTimeTrackingStartedAtKey, startedAt.toMSecsSinceEpoch());
    m_preferences.setInt(kTimeTrackingElapsedTimeKey, 0);
}

bool TimeTrackingRepositoryImpl::holdsBatch(const QUuid &batchUid) const
{
    const auto stored = m_preferences.getString(kTimeTrackingEntryUuidKey);
    return stored && QUuid::fromString(*stored) == batchUid && !batchUid.isNull();
}

void TimeTrackingRepositoryImpl::updateElapsedTime(const QUuid &batchUid,
                                                   std::chrono::milliseconds elapsed)
{
    if (holdsBatch(batchUid))
        m_preferences.setInt(kTimeTrackingElapsedTimeKey, elapsed.count());
}

void TimeTrackingRepositoryImpl::removeEntry(const QUuid &batchUid)
{
    if (holdsBatch(batchUid))
        cleanData();
}

void TimeTrackingRepositoryImpl::cleanData()
{
    m_preferences.remove(kTimeTrackingEntryUuidKey);
    m_preferences.remove(kTimeTrackingStartedAtKey);
    m_preferences.remove(kTimeTrackingElapsedTimeKey);
}

std::optional<TimeTrackingEntry> TimeTrackingRepositoryImpl::getActiveEntry() const
{
    const auto uid = m_preferences.getString(kTimeTrackingEntryUuidKey);
    const auto startedAt = m_preferences.getInt(kTimeTrackingStartedAtKey);
    const auto elapsed = m_preferences.getInt(kTimeTrackingElapsedTimeKey);
    // A batch written only in part (the app stopped between two writes) is not resumed.
    if (!uid || !startedAt || !elapsed)
        return std::nullopt;
    const QUuid batchUid = QUuid::fromString(*uid);
    if (batchUid.isNull())
        return std::nullopt;
    return TimeTrackingEntry{batchUid, QDateTime::fromMSecsSinceEpoch(*startedAt, Qt::UTC),
                             std::chrono::milliseconds(std::max<qint64>(0, *elapsed))};
}

} // namespace halvane::sequences
