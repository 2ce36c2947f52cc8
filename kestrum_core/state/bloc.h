#pragma once

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace kestrum::core {

// How a Bloc takes events of one type while an earlier handler of that type still runs.
enum class EventTransform {
    Concurrent,  // every event starts its handler at once (the default)
    Sequential,  // events wait for the running handler, in arrival order
    Droppable,   // events that arrive while a handler runs are dropped
    Restartable, // a new event cuts the running handler off: its later emits are ignored
};

// Publishes states from inside an event handler. A copy may outlive the handler; once the
// handler is cut off (restartable) or the bloc is closed or gone, emitting does nothing.
template<typename State>
class Emitter
{
public:
    template<typename Bloc>
    Emitter(Bloc *bloc, std::shared_ptr<bool> active)
        : m_owner(bloc)
        , m_emit([bloc](State state) { bloc->publish(std::move(state)); })
        , m_active(std::move(active))
    {
    }

    void operator()(State state) const
    {
        if (!isDone())
            m_emit(std::move(state));
    }

    [[nodiscard]] bool isDone() const
    {
        const auto *holder = qobject_cast<const StateHolder *>(m_owner.data());
        return !holder || holder->isClosed() || !*m_active;
    }

private:
    QPointer<QObject> m_owner;
    std::function<void(State)> m_emit;
    std::shared_ptr<bool> m_active;
};

// A state holder driven by event objects. Event is a std::variant of the event types; each
// type gets a handler with on<E>(). Events are taken in arrival order, each dispatched from
// the event loop (never inside add); how handlers of one type overlap is their
// EventTransform. An exception that escapes a handler goes to onError and never further.
template<typename Event, typename State>
class Bloc : public Cubit<State>
{
public:

    explicit Bloc(State initial, QObject *parent = nullptr)
        : Cubit<State>(std::move(initial), parent)
    {
    }

    // Queues the event; it is dropped when the bloc is closed by the time it is taken.
    void add(Event event)
    {
        if (this->isClosed())
            return;
        QMetaObject::invokeMethod(
            this, [this, event = std::move(event)]() mutable { dispatch(std::move(event)); },
            Qt::QueuedConnection);
    }

protected:
    // Registers the handler of events of type E: either a coroutine
    // QCoro::Task<void>(const E &, Emitter<State>) or a plain void(const E &, Emitter<State>).
    template<typename E, typename Handler>
    void on(Handler handler, EventTransform transform = EventTransform::Concurrent)
    {
        auto slot = std::make_shared<Slot>();
        slot->transform = transform;
        slot->matches = [](const Event &event) { return std::holds_alternative<E>(event); };
        if constexpr (std::is_invocable_r_v<QCoro::Task<void>, Handler, const E &, Emitter<State>>) {
            // The payload lives in this coroutine's frame until the handler has finished, so a
            // handler may take it by reference.
            slot->run = [handler = std::move(handler)](Event event, Emitter<State> emit) -> QCoro::Task<void> {
                E payload = std::get<E>(std::move(event));
                co_await handler(payload, std::move(emit));
            };
        } else {
            slot->run = [handler = std::move(handler)](Event event, Emitter<State> emit) -> QCoro::Task<void> {
                E payload = std::get<E>(std::move(event));
                handler(payload, std::move(emit));
                co_return;
            };
        }
        m_slots.push_back(std::move(slot));
    }

private:
    struct Slot
    {
        EventTransform transform = EventTransform::Concurrent;
        std::function<bool(const Event &)> matches;
        std::function<QCoro::Task<void>(Event, Emitter<State>)> run;
        int running = 0;
        std::deque<Event> waiting;
        std::shared_ptr<bool> current; // the active flag of the newest handler (restartable)
    };

public:
    // Used by Emitter; publishing from outside a handler goes through Cubit::emit.
    void publish(State state) { this->emit(std::move(state)); }

private:
    void dispatch(Event event)
    {
        if (this->isClosed())
            return;
        for (const auto &slot : m_slots) {
            if (!slot->matches(event))
                continue;
            switch (slot->transform) {
            case EventTransform::Concurrent:
                start(slot, std::move(event));
                break;
            case EventTransform::Sequential:
                if (slot->running > 0)
                    slot->waiting.push_back(std::move(event));
                else
                    start(slot, std::move(event));
                break;
            case EventTransform::Droppable:
                if (slot->running == 0)
                    start(slot, std::move(event));
                break;
            case EventTransform::Restartable:
                if (slot->current)
                    *slot->current = false;
                start(slot, std::move(event));
                break;
            }
            return;
        }
    }

    void start(const std::shared_ptr<Slot> &slot, Event event)
    {
        auto active = std::make_shared<bool>(true);
        slot->current = active;
        ++slot->running;
        runHandler(QPointer<Bloc>(this), slot, std::move(event), std::move(active));
    }

    static QCoro::Task<void> runHandler(QPointer<Bloc> self, std::shared_ptr<Slot> slot, Event event,
                                        std::shared_ptr<bool> active)
    {
        std::exception_ptr error;
        try {
            co_await slot->run(std::move(event), Emitter<State>(self.data(), active));
        } catch (...) {
            error = std::current_exception();
        }
        *active = false;
        --slot->running;
        if (!self)
            co_return;
        if (error && !self->isClosed())
            self->onError(error);
        if (slot->transform == EventTransform::Sequential && !slot->waiting.empty() && !self->isClosed()) {
            Event next = std::move(slot->waiting.front());
            slot->waiting.pop_front();
            self->start(slot, std::move(next));
        }
    }

    std::vector<std::shared_ptr<Slot>> m_slots;
};

} // namespace kestrum::core
