#pragma once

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
} // namespace kestrum::core

namespace halvane::services {

// The service's notion of the current time, so that usage events and page sessions carry
// server times whatever the local clock says.
//
// Asks "/time-sync/" at creation and 30 minutes after every sync starts, corrects the answer
// by half the round trip and advances it between syncs on the clock's monotonic time. A failed
// sync ("Time sync failed", or a printed error) keeps the previous time; once known, the time
// never becomes unknown again.
class ServerTime final : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kResyncInterval{1800};

    // Starts a sync at once (not awaited).
    ServerTime(kestrum::api::Swagger &swagger, kestrum::core::Clock &clock,
               QObject *parent = nullptr);
    ~ServerTime() override;

    // Runs a sync, or joins the one in flight; completes when it is over, successfully or
    // not. Never throws.
    QCoro::Task<void> syncTime();

    // The server's current time in milliseconds since the epoch; nothing before the first
    // successful sync.
    [[nodiscard]] std::optional<qint64> millisecondsSinceEpoch() const;
    [[nodiscard]] bool isKnown() const { return m_baseTimeMs.has_value(); }

    // Stops the resync timer; later syncs run only when asked for.
    void dispose();

private:
    QCoro::Task<void> runSync();

    kestrum::api::Swagger &m_swagger;
    kestrum::core::Clock &m_clock;
    std::unique_ptr<kestrum::core::ClockTimer> m_resyncTimer;
    qint64 m_lastSyncMonotonicMs = 0;
    std::optional<qint64> m_baseTimeMs;
    kestrum::core::SharedOperation<void> m_inFlight;
};

} // namespace halvane::services
