#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kestrum::core {

// One operation that several callers await at once (a sync in flight, a shared sign-in).
// run() starts the operation when none is in flight and otherwise joins the running one;
// every caller gets the same result or the same exception. A QCoro task can be awaited
// only once, so the result travels through a QFuture.
template<typename T>
class SharedOperation
{
public:
    [[nodiscard]] bool isRunning() const { return m_future.has_value(); }

    QCoro::Task<T> run(std::function<QCoro::Task<T>()> start)
    {
        // Take the future before starting: an operation that finishes without suspending
        // has already cleared m_future when drive() returns.
        QFuture<T> future;
        if (m_future) {
            future = *m_future;
        } else {
            auto promise = std::make_shared<QPromise<T>>();
            promise->start();
            future = promise->future();
            m_future = future;
            auto driving = drive(m_alive, this, promise, std::move(start));
        }
        // Awaiting the future rethrows the operation's exception in every caller.
        co_return co_await future;
    }

    ~SharedOperation() { *m_alive = false; }

private:
    static QCoro::Task<void> drive(std::shared_ptr<bool> alive, SharedOperation *self,
                                   std::shared_ptr<QPromise<T>> promise, std::function<QCoro::Task<T>()> start)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await start();
            } else {
                promise->addResult(co_await start());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        if (*alive)
            self->m_future.reset();
        promise->finish();
    }

    std::optional<QFuture<T>> m_future;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kestrum::core
