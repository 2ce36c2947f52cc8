#pragma once

#include "kestrum_core/state/state_holder.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestrum::core {

// A state holder with one current state that publishes only real changes.
//
// Every published value is delivered, in order and carrying that value, to exactly the
// listeners present when it was published, queued to the event loop (never inside emit).
// state() always returns the latest value.
template<typename State>
class Cubit : public StateHolder
{
public:
    explicit Cubit(State initial, QObject *parent = nullptr)
        : StateHolder(parent)
        , m_state(std::move(initial))
    {
    }

    [[nodiscard]] const State &state() const { return m_state; }

    // Calls callback(const State &) for every state published from now on, on the context's
    // thread, until the context dies or the subscription is cancelled. The present state is
    // not delivered: render it first when needed.
    template<typename Callback>
    Subscription listen(QObject *context, Callback &&callback)
    {
        Q_ASSERT(context);
        auto active = std::make_shared<bool>(true);
        m_listeners.push_back(Listener{QPointer<QObject>(context),
                                       std::make_shared<std::function<void(const State &)>>(
                                           std::forward<Callback>(callback)),
                                       active});
        return Subscription(active);
    }

protected:
    // Publishes state unless the holder is closed or the state equals the current one.
    void emit(State state)
    {
        if (isClosed() || state == m_state)
            return;
        m_state = std::move(state);
        deliver();
        Q_EMIT stateChanged();
    }

    void onClose() override { m_listeners.clear(); }

private:
    struct Listener
    {
        QPointer<QObject> context;
        std::shared_ptr<std::function<void(const State &)>> callback;
        std::shared_ptr<bool> active;
    };

    void deliver()
    {
        std::erase_if(m_listeners, [](const Listener &listener) { return !listener.context || !*listener.active; });
        if (m_listeners.empty())
            return;
        auto published = std::make_shared<const State>(m_state);
        for (const Listener &listener : m_listeners) {
            QMetaObject::invokeMethod(
                listener.context.data(),
                [callback = listener.callback, active = listener.active, published] {
                    if (*active)
                        (*callback)(*published);
                },
                Qt::QueuedConnection);
        }
    }

    State m_state;
    std::vector<Listener> m_listeners;
};

} // namespace kestrum::core
