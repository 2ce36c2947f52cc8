#pragma once

#include "halvane/common/data/common_stream.h"

#include <QMetaObject>

#include <vector>

namespace halvane {

// A broadcast stream and its controller in one. Every value, error and the final done are
// delivered asynchronously (queued to the event loop, never inside add), in order, to
// exactly the listeners present when they were added. Listening after close() gets done.
template <typename T> class BroadcastStreamController final : public Stream<T>
{
public:
    using Stream<T>::listen;

    StreamSubscription listen(QObject *context, StreamHandlers<T> handlers) override
    {
        Q_ASSERT(context);
        auto active = std::make_shared<bool>(true);
        if (m_closed) {
            QMetaObject::invokeMethod(
                context,
                [onDone = std::move(handlers.onDone), active] {
                    if (*active)
                        stream_detail::invokeGuarded(onDone);
                },
                Qt::QueuedConnection);
            return StreamSubscription(active);
        }
        m_listeners.push_back(
            std::make_shared<Listener>(Listener{context, std::move(handlers), active}));
        return StreamSubscription(active);
    }

    void add(T value)
    {
        if (m_closed)
            return;
        auto shared = std::make_shared<const T>(std::move(value));
        post([shared](const Listener &listener) {
            stream_detail::invokeGuarded(listener.handlers.onData, *shared);
        });
    }

    void addError(std::exception_ptr error)
    {
        if (m_closed)
            return;
        post([error](const Listener &listener) {
            stream_detail::invokeGuarded(listener.handlers.onError, error);
        });
    }

    // Delivers done to the present listeners and forgets them; later adds are ignored.
    void close()
    {
        if (m_closed)
            return;
        post([](const Listener &listener) {
            stream_detail::invokeGuarded(listener.handlers.onDone);
        });
        m_closed = true;
        m_listeners.clear();
    }

    [[nodiscard]] bool isClosed() const { return m_closed; }
    [[nodiscard]] bool hasListener()
    {
        prune();
        return !m_listeners.empty();
    }

private:
    using Listener = stream_detail::Listener<T>;

    void prune()
    {
        std::erase_if(m_listeners, [](const std::shared_ptr<Listener> &l) { return !l->isLive(); });
    }

    template <typename Deliver> void post(Deliver deliver)
    {
        prune();
        for (const std::shared_ptr<Listener> &listener : m_listeners) {
            QMetaObject::invokeMethod(
                listener->context.data(),
                [listener, deliver] {
                    if (*listener->active)
                        deliver(*listener);
                },
                Qt::QueuedConnection);
        }
    }

    std::vector<std::shared_ptr<Listener>> m_listeners;
    bool m_closed = false;
};

} // namespace halvane
