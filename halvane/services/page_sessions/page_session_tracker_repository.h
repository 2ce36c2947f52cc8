#pragma once

#include "halvane/services/page_sessions/local_page_session_duration_storage.h"

#include "kestrum_core/async/shared_operation.h"

#include <QObject>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace kestrum::api {
class Swagger;
}
namespace kestrum::core {
class Clock;
class ClockTimer;
class PreferencesStoreAsync;
} // namespace kestrum::core
namespace halvane::users {
class CurrentUserRepository;
}

namespace halvane::services {

// Hands page-session records to the local store and sends them to the service
// ("/client-events-page-session-bulk/") every 180 s, together with records left by earlier or
// concurrent app runs. Syncs of every app instance sharing the store are at least 90 s apart;
// nothing is sent while no user is signed in. Records that could not be sent go back to the
// store for a later sync.
class PageSessionTrackerRepository final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kSyncInterval{180};
    static constexpr qint64 kMinSyncSpacingMs = 90'000;
    static const QString kLastSyncKey;

    PageSessionTrackerRepository(kestrum::api::Swagger &swagger,
                                 users::CurrentUserRepository &currentUser,
                                 kestrum::core::PreferencesStoreAsync &store,
                                 kestrum::core::Clock &clock, QObject *parent = nullptr);
    ~PageSessionTrackerRepository() override;

    // Stores the change first, then the new entry; returns at once.
    void createSession(std::optional<PageSessionTrackerRepositorySessionDurationChange> change,
                       std::optional<PageSessionTrackerRepositoryNewScreensEntry> entry);
    void setSessionDuration(PageSessionTrackerRepositorySessionDurationChange change);
    // Waits for a sync in flight (which could otherwise put records back afterwards), runs one
    // sync, then removes every stored page-session record, whether or not it sent them.
    QCoro::Task<void> submitAllEventsDueToLogout();
    void close();

    // Drawn once per repository; keeps this run's records apart from other runs'.
    [[nodiscard]] quint32 trackerId() const { return m_trackerId; }
    [[nodiscard]] LocalPageSessionDurationStorage &storage() { return m_storage; }
    [[nodiscard]] bool isSyncing() const { return m_sync.isRunning(); }

private:
    QCoro::Task<void> syncDataWithServer();
    QCoro::Task<void> runSync();

    kestrum::api::Swagger &m_swagger;
    users::CurrentUserRepository &m_currentUser;
    kestrum::core::PreferencesStoreAsync &m_store;
    kestrum::core::Clock &m_clock;
    LocalPageSessionDurationStorage m_storage;
    std::unique_ptr<kestrum::core::ClockTimer> m_syncTimer;
    quint32 m_trackerId = 0;
    kestrum::core::SharedOperation<void> m_sync;
};

} // namespace halvane::services
