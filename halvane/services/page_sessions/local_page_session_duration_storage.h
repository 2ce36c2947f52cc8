#pragma once

#include "halvane/services/page_sessions/page_session_records.h"
#include "halvane/services/page_sessions/preference_key_locks.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <vector>

namespace kestrum::core {
class PreferencesStoreAsync;
}

namespace halvane::services {

// Keeps page-session records between syncs (and app runs) as JSON arrays in the asynchronous
// preference store, one screens array and one durations array per tracker id.
//
// Every read-modify-write of one key runs after the previous one on that key has finished.
// A stored value or record that cannot be decoded is reported and dropped, so it cannot
// block later syncs.
class LocalPageSessionDurationStorage
{
public:
    static const QString kScreensKeyPrefix;
    static const QString kDurationsKeyPrefix;

    explicit LocalPageSessionDurationStorage(kestrum::core::PreferencesStoreAsync &store);
    ~LocalPageSessionDurationStorage();

    [[nodiscard]] static QString screensKey(quint32 trackerId);
    [[nodiscard]] static QString durationsKey(quint32 trackerId);

    // Appends the entry to the tracker's screens array.
    QCoro::Task<void> addNewScreen(PageSessionTrackerRepositoryNewScreensEntry entry,
                                   quint32 trackerId);
    // Sets the record of the same uid, or appends one: the array keeps the latest per uid.
    QCoro::Task<void>
    changeSessionDuration(PageSessionTrackerRepositorySessionDurationChange change,
                          quint32 trackerId);
    // Takes and removes the records of every tracker id, in the order tracker ids are met.
    QCoro::Task<std::vector<CachedTrackerInfo>> popCachedDataForAllTrackers();
    // Puts records back after a failed send: screens after what is stored now; a duration only
    // when no newer record of its uid was stored meanwhile.
    QCoro::Task<void> storeDataThatWasNotSent(std::vector<CachedTrackerInfo> infos);
    // Removes every page-session record of every tracker id.
    QCoro::Task<void> clearData();

private:
    QCoro::Task<void> appendScreens(QString key, std::vector<QByteArray> records);
    QCoro::Task<void>
    mergeDurations(QString key,
                   std::vector<PageSessionTrackerRepositorySessionDurationChange> changes,
                   bool replaceExisting);
    QCoro::Task<void> popKey(QString key, std::vector<CachedTrackerInfo> &infos);

    kestrum::core::PreferencesStoreAsync &m_store;
    PreferenceKeyLocks m_locks;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace halvane::services
