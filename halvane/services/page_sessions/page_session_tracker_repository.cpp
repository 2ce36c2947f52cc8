#include "halvane/services/page_sessions/page_session_tracker_repository.h"

#include "halvane/users/current_user_repository.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/page_session_event_bulk_update.h"
#include "kestrum_api/models/page_session_event_create.h"
#include "kestrum_api/models/page_session_event_duration_set.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/service_operations.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <nlohmann/json.hpp>

#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>

namespace halvane::services {
namespace {

using Json = nlohmann::ordered_json;

kestrum::api::PageSessionEventCreate
wireSession(const PageSessionTrackerRepositoryNewScreensEntry &entry)
{
    Json data = Json::object();
    data["screen_name"] = entry.screenInfo.name.toStdString();
    if (entry.screenInfo.properties) {
        const QByteArray properties =
            QJsonDocument(*entry.screenInfo.properties).toJson(QJsonDocument::Compact);
        data["screen_props"] = Json::parse(properties.constBegin(), properties.constEnd());
    } else {
        data["screen_props"] = nullptr;
    }
    data["start_epoch_ms"] = entry.startTime;
    data["last_update_epoch_ms"] = entry.startTime;
    data["duration_ms"] = 0;
    data["app_instance_token"] = entry.appInstanceToken.value_or(QString()).toStdString();
    data["auth_session_hash"] = entry.authSessionHash.value_or(QString()).toStdString();
    return {entry.sessionUid, QStringLiteral("hv_page_session"),
            kestrum::api::JsonValue(std::move(data))};
}

void runDetached(QCoro::Task<void> task)
{
    // Started tasks run on when dropped; failures of local storage are reported there.
    auto running = [](QCoro::Task<void> inner) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
        }
    };
    auto detached = running(std::move(task));
}

} // namespace

const QString PageSessionTrackerRepository::kLastSyncKey =
    QStringLiteral("PageSessionTrackerRepository:_prefKeyLastSyncWithServer");

PageSessionTrackerRepository::PageSessionTrackerRepository(
    kestrum::api::Swagger &swagger, users::CurrentUserRepository &currentUser,
    kestrum::core::PreferencesStoreAsync &store, kestrum::core::Clock &clock, QObject *parent)
    : QObject(parent), m_swagger(swagger), m_currentUser(currentUser), m_store(store),
      m_clock(clock), m_storage(store), m_syncTimer(clock.createTimer()),
      m_trackerId(QRandomGenerator::global()->generate())
{
    connect(m_syncTimer.get(), &kestrum::core::ClockTimer::timeout, this, [this] {
        if (!m_sync.isRunning())
            syncDataWithServer();
    });
    m_syncTimer->start(kSyncInterval, false);
}

PageSessionTrackerRepository::~PageSessionTrackerRepository() = default;

void PageSessionTrackerRepository::createSession(
    std::optional<PageSessionTrackerRepositorySessionDurationChange> change,
    std::optional<PageSessionTrackerRepositoryNewScreensEntry> entry)
{
    if (change)
        runDetached(m_storage.changeSessionDuration(std::move(*change), m_trackerId));
    if (entry)
        runDetached(m_storage.addNewScreen(std::move(*entry), m_trackerId));
}

void PageSessionTrackerRepository::setSessionDuration(
    PageSessionTrackerRepositorySessionDurationChange change)
{
    runDetached(m_storage.changeSessionDuration(std::move(change), m_trackerId));
}

QCoro::Task<void> PageSessionTrackerRepository::submitAllEventsDueToLogout()
{
    QPointer<PageSessionTrackerRepository> self(this);
    if (m_sync.isRunning()) {
        auto joining = syncDataWithServer();
        co_await std::move(joining);
        if (!self)
            co_return;
    }
    auto syncing = syncDataWithServer();
    co_await std::move(syncing);
    if (!self)
        co_return;
    try {
        auto clearing = m_storage.clearData();
        co_await std::move(clearing);
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
    }
}

void PageSessionTrackerRepository::close()
{
    m_syncTimer->stop();
}

QCoro::Task<void> PageSessionTrackerRepository::syncDataWithServer()
{
    auto running = m_sync.run([this] { return runSync(); });
    co_await std::move(running);
}

QCoro::Task<void> PageSessionTrackerRepository::runSync()
{
    if (!m_currentUser.user())
        co_return;
    QPointer<PageSessionTrackerRepository> self(this);
    std::vector<CachedTrackerInfo> popped;
    std::exception_ptr error;
    try {
        auto readingLast = m_store.getInt(kLastSyncKey);
        const qint64 lastSync = (co_await std::move(readingLast)).value_or(0);
        if (!self)
            co_return;
        const qint64 now = m_clock.now().toMSecsSinceEpoch();
        if (std::abs(now - lastSync) < kMinSyncSpacingMs)
            co_return;
        runDetached(
            [](kestrum::core::PreferencesStoreAsync &store, qint64 value) -> QCoro::Task<void> {
                auto writing = store.setInt(kLastSyncKey, value);
                co_await std::move(writing);
            }(m_store, now));

        auto popping = m_storage.popCachedDataForAllTrackers();
        popped = co_await std::move(popping);
        if (!self)
            co_return;
        kestrum::api::PageSessionEventBulkUpdate body;
        for (const CachedTrackerInfo &info : popped) {
            for (const auto &entry : info.screens)
                body.newEvents.push_back(wireSession(entry));
            for (const auto &change : info.durations)
                body.setDuration.push_back({change.uid, change.ms, change.time});
        }
        if (body.newEvents.empty() && body.setDuration.empty())
            co_return;
        auto call = kestrum::api::callOperation(
            m_swagger, kestrum::api::operations::clientEventsPageSessionBulkPost, {}, {}, body);
        const auto response = co_await std::move(call);
        if (!self)
            co_return;
        (void)kestrum::api::ApiResponseHandler::successBody(response);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error) {
        kestrum::core::productionPrint(QStringLiteral("Failed to send analytics events: ") +
                                       kestrum::telemetry::describeError(error));
        try {
            // Awaited, so that a sign-out's clearing comes after the records went back.
            auto restoring = m_storage.storeDataThatWasNotSent(std::move(popped));
            co_await std::move(restoring);
        } catch (...) {
            kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
        }
        if (!self)
            co_return;
        kestrum::telemetry::debugPrintException(error);
    }
}

} // namespace halvane::services
