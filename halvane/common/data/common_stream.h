#pragma once

#include "kestrum_core/state/state_holder.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace halvane {

using StreamSubscription = kestrum::core::Subscription;

// The callbacks of one stream listener; any of them may be empty.
template <typename T> struct StreamHandlers
{
    std::function<void(const T &)> onData;
    std::function<void(const std::exception_ptr &)> onError;
    std::function<void()> onDone;
};

// A push stream of values, errors and one final "done", delivered on the UI thread.
// Each listener is tied to a context object: its death, or cancelling the returned
// subscription, ends the listening.
template <typename T> class Stream
{
public:
    virtual ~Stream() = default;

    virtual StreamSubscription listen(QObject *context, StreamHandlers<T> handlers) = 0;

    StreamSubscription listen(QObject *context, std::function<void(const T &)> onData)
    {
        return listen(context, StreamHandlers<T>{std::move(onData), {}, {}});
    }
};

namespace stream_detail {

// Exceptions thrown by a listener never cross the event loop: they are reported and dropped.
void reportListenerFailure(const std::exception_ptr &error);

template <typename Function, typename... Args>
void invokeGuarded(const Function &function, Args &&...args)
{
    if (!function)
        return;
    try {
        function(std::forward<Args>(args)...);
    } catch (...) {
        reportListenerFailure(std::current_exception());
    }
}

template <typename T> struct IsOptional : std::false_type
{
};
template <typename U> struct IsOptional<std::optional<U>> : std::true_type
{
};

// A present-or-absent value that is absent counts as "no value" for streams that retain
// their latest value.
template <typename T> bool countsAsValue(const T &value)
{
    if constexpr (IsOptional<T>::value)
        return value.has_value();
    else
        return true;
}

template <typename T> struct Listener
{
    QPointer<QObject> context;
    StreamHandlers<T> handlers;
    std::shared_ptr<bool> active;

    [[nodiscard]] bool isLive() const { return context && *active; }
};

} // namespace stream_detail

} // namespace halvane
