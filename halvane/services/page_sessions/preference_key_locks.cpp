#include "halvane/services/page_sessions/preference_key_locks.h"

#include <QFuture>
#include <QPromise>

#include <QCoroFuture>

namespace halvane::services {

PreferenceKeyLocks::PreferenceKeyLocks() = default;

// Waiters still queued resume when their promises go; their owners check that they are alive.
PreferenceKeyLocks::~PreferenceKeyLocks() = default;

QCoro::Task<void> PreferenceKeyLocks::acquire(QString key)
{
    const auto it = m_lanes.find(key);
    if (it == m_lanes.end()) {
        m_lanes.insert(key, Lane{});
        co_return;
    }
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> turn = promise->future();
    it->waiting.push_back(std::move(promise));
    co_await turn;
}

void PreferenceKeyLocks::release(const QString &key)
{
    const auto it = m_lanes.find(key);
    if (it == m_lanes.end())
        return;
    if (it->waiting.empty()) {
        m_lanes.erase(it);
        return;
    }
    // The key passes straight to the next waiter; it stays held.
    std::shared_ptr<QPromise<void>> next = std::move(it->waiting.front());
    it->waiting.pop_front();
    next->finish();
}

} // namespace halvane::services
