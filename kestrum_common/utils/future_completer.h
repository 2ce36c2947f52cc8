#pragma once

#include <QFuture>
#include <QPromise>

#include <exception>
#include <stdexcept>

namespace kestrum::common {

// Completes a QFuture once, with a value or an error. A completer destroyed while still
// pending fails its future, so nobody waits forever on an abandoned result.
template <typename T> class FutureCompleter final
{
public:
    FutureCompleter() { m_promise.start(); }
    ~FutureCompleter()
    {
        if (!m_completed)
            fail(std::make_exception_ptr(std::runtime_error("The operation was abandoned")));
    }
    FutureCompleter(const FutureCompleter &) = delete;
    FutureCompleter &operator=(const FutureCompleter &) = delete;

    [[nodiscard]] QFuture<T> future() { return m_promise.future(); }
    [[nodiscard]] bool isCompleted() const { return m_completed; }

    void complete(T value)
    {
        if (m_completed)
            return;
        m_completed = true;
        m_promise.addResult(std::move(value));
        m_promise.finish();
    }

    void fail(std::exception_ptr error)
    {
        if (m_completed)
            return;
        m_completed = true;
        m_promise.setException(std::move(error));
        m_promise.finish();
    }

private:
    QPromise<T> m_promise;
    bool m_completed = false;
};

} // namespace kestrum::common
