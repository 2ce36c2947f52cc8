#include "halvane/services/usage_events/analytics_event_queue.h"

#include "halvane/services/server_time/server_time.h"

#include "kestrum_api/extensions/api_response_handler.h"
#include "kestrum_api/models/client_event_create.h"
#include "kestrum_api/operations/operation_call.h"
#include "kestrum_api/operations/service_operations.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QUuid>

#include <vector>

namespace halvane::services {
namespace {

kestrum::api::ClientEventCreate wireEvent(const AnalyticsEventEntry &entry)
{
    kestrum::api::Json data = entry.properties.json();
    // Replaces a property of that name in place, or is added last.
    data["timestamp_ms"] = entry.timestamp;
    kestrum::api::ClientEventCreate event;
    event.eventType = entry.name;
    event.data = kestrum::api::JsonValue(std::move(data));
    event.uid = entry.uid;
    return event;
}

} // namespace

AnalyticsEventQueue::AnalyticsEventQueue(kestrum::api::Swagger &swagger, ServerTime &serverTime,
                                         kestrum::core::Clock &clock, QString staffDomainSuffix,
                                         QObject *parent)
    : QObject(parent), m_swagger(swagger), m_serverTime(serverTime), m_clock(clock),
      m_staffDomainSuffix(staffDomainSuffix.toLower()), m_flushTimer(clock.createTimer())
{
    connect(m_flushTimer.get(), &kestrum::core::ClockTimer::timeout, this, [this] { flush(); });
    m_flushTimer->start(kFlushInterval, false);
}

AnalyticsEventQueue::~AnalyticsEventQueue() = default;

void AnalyticsEventQueue::enqueue(const QString &name, kestrum::api::JsonObject properties)
{
    if (!m_enabled)
        return;
    const qint64 timestamp =
        m_serverTime.millisecondsSinceEpoch().value_or(m_clock.now().toMSecsSinceEpoch());
    m_queue.push_back(AnalyticsEventEntry{QUuid::createUuid().toString(QUuid::WithoutBraces), name,
                                          std::move(properties), timestamp});
    if (m_queue.size() >= static_cast<std::size_t>(kFlushThreshold))
        flush();
}

void AnalyticsEventQueue::updateStaffExclusion(const std::optional<QString> &email)
{
    if (!email || m_staffDomainSuffix.isEmpty()) {
        m_enabled = true;
        return;
    }
    m_enabled = !email->toLower().endsWith(m_staffDomainSuffix);
}

QCoro::Task<void> AnalyticsEventQueue::dispose()
{
    m_flushTimer->stop();
    auto flushing = flush();
    co_await std::move(flushing);
}

QCoro::Task<void> AnalyticsEventQueue::flush()
{
    if (m_flushing || m_queue.empty())
        co_return;
    QPointer<AnalyticsEventQueue> self(this);
    m_flushing = true;
    const std::size_t size = std::min<std::size_t>(m_queue.size(), kBatchSize);
    std::vector<AnalyticsEventEntry> batch(
        std::make_move_iterator(m_queue.begin()),
        std::make_move_iterator(m_queue.begin() + static_cast<std::ptrdiff_t>(size)));
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(size));
    try {
        std::vector<kestrum::api::ClientEventCreate> body;
        body.reserve(batch.size());
        for (const AnalyticsEventEntry &entry : batch)
            body.push_back(wireEvent(entry));
        auto call = kestrum::api::callOperation(
            m_swagger, kestrum::api::operations::clientEventsBulkPost, {}, {}, body);
        const auto response = co_await std::move(call);
        if (!self)
            co_return;
        (void)kestrum::api::ApiResponseHandler::successBody(response);
    } catch (...) {
        if (!self)
            co_return;
        kestrum::core::productionPrint(
            QStringLiteral("AnalyticsEventQueue: failed to flush %1 events, re-enqueueing: %2")
                .arg(batch.size())
                .arg(kestrum::telemetry::describeError(std::current_exception())));
        m_queue.insert(m_queue.begin(), std::make_move_iterator(batch.begin()),
                       std::make_move_iterator(batch.end()));
        if (m_queue.size() > static_cast<std::size_t>(kMaxQueued))
            m_queue.erase(m_queue.begin() + kMaxQueued, m_queue.end());
    }
    m_flushing = false;
}

} // namespace halvane::services
