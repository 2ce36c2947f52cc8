#include "halvane/services/server_time/server_time.h"

#include "kestrum_api/models/time_sync_response.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/service_operations.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

#include <stdexcept>

namespace halvane::services {

ServerTime::ServerTime(kestrum::api::Swagger &swagger, kestrum::core::Clock &clock, QObject *parent)
    : QObject(parent), m_swagger(swagger), m_clock(clock), m_resyncTimer(clock.createTimer()),
      m_lastSyncMonotonicMs(clock.monotonicMs())
{
    connect(m_resyncTimer.get(), &kestrum::core::ClockTimer::timeout, this, [this] { syncTime(); });
    syncTime();
}

ServerTime::~ServerTime() = default;

QCoro::Task<void> ServerTime::syncTime()
{
    auto joining = m_inFlight.run([this] { return runSync(); });
    co_await std::move(joining);
}

QCoro::Task<void> ServerTime::runSync()
{
    QPointer<ServerTime> self(this);
    // The next sync comes 30 minutes after this one started, whatever its outcome.
    m_resyncTimer->stop();
    m_resyncTimer->start(kResyncInterval, true);
    const qint64 startedMs = m_clock.monotonicMs();
    try {
        auto call = kestrum::api::callOperation(m_swagger, kestrum::api::operations::timeSyncGet);
        const auto response = co_await std::move(call);
        if (!self)
            co_return;
        if (!response.isSuccessful()) {
            kestrum::core::productionPrint(QStringLiteral("Time sync failed"));
            co_return;
        }
        const qint64 roundTripMs = m_clock.monotonicMs() - startedMs;
        if (!response.body || !response.body->serverUnixMs)
            throw std::runtime_error("The time-sync answer has no server_unix_ms");
        m_baseTimeMs = *response.body->serverUnixMs + roundTripMs / 2;
        m_lastSyncMonotonicMs = m_clock.monotonicMs();
    } catch (...) {
        kestrum::telemetry::debugPrintException(std::current_exception());
    }
}

std::optional<qint64> ServerTime::millisecondsSinceEpoch() const
{
    if (!m_baseTimeMs)
        return std::nullopt;
    return *m_baseTimeMs + (m_clock.monotonicMs() - m_lastSyncMonotonicMs);
}

void ServerTime::dispose()
{
    m_resyncTimer->stop();
}

} // namespace halvane::services
