#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <deque>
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

class ServerTime;

// One queued usage event.
struct AnalyticsEventEntry
{
    QString uid;
    QString name;
    kestrum::api::JsonObject properties;
    qint64 timestamp = 0;
};

// The app-wide queue of usage events posted to "/client-events-bulk/".
//
// Events are stamped with the server clock (the local clock until that is known) and posted
// oldest first, at most 50 a request and one request at a time: every 5 seconds, and at once
// when an enqueue finds 20 or more waiting. A failed batch goes back to the front with the
// same uids; after a failure at most 500 events are kept, the oldest. Staff accounts queue
// nothing.
class AnalyticsEventQueue final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFlushThreshold = 20;
    static constexpr int kBatchSize = 50;
    static constexpr int kMaxQueued = 500;
    static constexpr std::chrono::seconds kFlushInterval{5};

    // staffDomainSuffix is "@" and a domain; an empty suffix excludes nobody.
    AnalyticsEventQueue(kestrum::api::Swagger &swagger, ServerTime &serverTime,
                        kestrum::core::Clock &clock, QString staffDomainSuffix,
                        QObject *parent = nullptr);
    ~AnalyticsEventQueue() override;

    void enqueue(const QString &name, kestrum::api::JsonObject properties);
    // The signed-in user's address, or nothing when signed out: staff addresses disable the
    // queue. Events already queued stay queued.
    void updateStaffExclusion(const std::optional<QString> &email);
    // Stops the timer and flushes once.
    QCoro::Task<void> dispose();

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] bool isFlushing() const { return m_flushing; }
    [[nodiscard]] int queuedCount() const { return static_cast<int>(m_queue.size()); }
    [[nodiscard]] const std::deque<AnalyticsEventEntry> &queued() const { return m_queue; }

private:
    QCoro::Task<void> flush();

    kestrum::api::Swagger &m_swagger;
    ServerTime &m_serverTime;
    kestrum::core::Clock &m_clock;
    QString m_staffDomainSuffix;
    std::unique_ptr<kestrum::core::ClockTimer> m_flushTimer;
    std::deque<AnalyticsEventEntry> m_queue;
    bool m_enabled = true;
    bool m_flushing = false;
};

} // namespace halvane::services
