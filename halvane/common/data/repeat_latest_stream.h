#pragma once

#include "halvane/common/data/common_stream.h"

#include <QMetaObject>

#include <vector>

namespace halvane {

// A stream that remembers the latest value of its source and hands it to every new listener.
//
// It listens to the source from construction on, for good. Source values, errors and done
// are forwarded synchronously to the listeners present at that moment. A new listener gets
// the retained value first: after listen() has returned, and before any later source event
// (a pending retained value is flushed ahead of the next event). Errors are never replayed.
// After the source is done, new listeners are closed at once and get no value.
template <typename T> class RepeatLatestStream final : public Stream<T>
{
public:
    using Stream<T>::listen;

    explicit RepeatLatestStream(Stream<T> &source) : m_context(std::make_unique<QObject>())
    {
        m_sourceSubscription = source.listen(
            m_context.get(),
            StreamHandlers<T>{[this](const T &value) { onSourceData(value); },
                              [this](const std::exception_ptr &error) { onSourceError(error); },
                              [this] { onSourceDone(); }});
    }

    ~RepeatLatestStream() override { m_sourceSubscription.cancel(); }

    RepeatLatestStream(const RepeatLatestStream &) = delete;
    RepeatLatestStream &operator=(const RepeatLatestStream &) = delete;

    StreamSubscription listen(QObject *context, StreamHandlers<T> handlers) override
    {
        Q_ASSERT(context);
        auto active = std::make_shared<bool>(true);
        if (m_done) {
            QMetaObject::invokeMethod(
                context,
                [onDone = std::move(handlers.onDone), active] {
                    if (*active)
                        stream_detail::invokeGuarded(onDone);
                },
                Qt::QueuedConnection);
            return StreamSubscription(active);
        }
        auto listener = std::make_shared<Entry>();
        listener->base = stream_detail::Listener<T>{context, std::move(handlers), active};
        if (m_latest) {
            listener->pending = m_latest;
            QMetaObject::invokeMethod(
                context, [listener] { flush(*listener); }, Qt::QueuedConnection);
        }
        m_listeners.push_back(std::move(listener));
        return StreamSubscription(active);
    }

    [[nodiscard]] const std::optional<T> &latest() const { return m_latest; }

private:
    struct Entry
    {
        stream_detail::Listener<T> base;
        std::optional<T> pending;
    };

    static void flush(Entry &entry)
    {
        if (!entry.pending)
            return;
        std::optional<T> value = std::move(entry.pending);
        entry.pending.reset();
        if (entry.base.isLive())
            stream_detail::invokeGuarded(entry.base.handlers.onData, *value);
    }

    std::vector<std::shared_ptr<Entry>> snapshot()
    {
        std::erase_if(m_listeners,
                      [](const std::shared_ptr<Entry> &e) { return !e->base.isLive(); });
        return m_listeners;
    }

    void onSourceData(const T &value)
    {
        if (stream_detail::countsAsValue(value))
            m_latest = value;
        else
            m_latest.reset();
        for (const std::shared_ptr<Entry> &entry : snapshot()) {
            flush(*entry);
            if (entry->base.isLive())
                stream_detail::invokeGuarded(entry->base.handlers.onData, value);
        }
    }

    void onSourceError(const std::exception_ptr &error)
    {
        for (const std::shared_ptr<Entry> &entry : snapshot()) {
            flush(*entry);
            if (entry->base.isLive())
                stream_detail::invokeGuarded(entry->base.handlers.onError, error);
        }
    }

    void onSourceDone()
    {
        m_done = true;
        m_latest.reset();
        const auto listeners = snapshot();
        m_listeners.clear();
        for (const std::shared_ptr<Entry> &entry : listeners) {
            flush(*entry);
            if (entry->base.isLive())
                stream_detail::invokeGuarded(entry->base.handlers.onDone);
        }
    }

    std::unique_ptr<QObject> m_context;
    StreamSubscription m_sourceSubscription;
    std::optional<T> m_latest;
    bool m_done = false;
    std::vector<std::shared_ptr<Entry>> m_listeners;
};

// Builds a stream that retains the latest value of `source` for new listeners. The source
// must outlive the result or stop delivering to it (a destroyed result ignores the source).
template <typename T>
[[nodiscard]] std::unique_ptr<RepeatLatestStream<T>> repeatLatest(Stream<T> &source)
{
    return std::make_unique<RepeatLatestStream<T>>(source);
}

} // namespace halvane
