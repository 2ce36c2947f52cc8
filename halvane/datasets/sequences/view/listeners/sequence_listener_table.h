#pragma once

#include "kestrum_core/state/cubit.h"

#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <utility>

namespace halvane::sequences {

// Reports an error that escaped a listener row; it never crosses the event loop.
void reportSequenceListenerError(const std::exception_ptr &error);

// The viewer's wiring from state holders to the scene, the page and notifications: rows of
// listen(holder, when(previous, next), action). Each row remembers the state it saw last
// (starting with the holder's state when the row is added) and runs its action with the new
// state when its condition holds. Rows are subscribed in table order and end with the table.
class SequenceListenerTable final : public QObject
{
public:
    using QObject::QObject;

    template <typename State, typename When, typename Action>
    void listen(kestrum::core::Cubit<State> &holder, When when, Action action)
    {
        auto previous = std::make_shared<State>(holder.state());
        holder.listen(this, [previous, when = std::move(when),
                             action = std::move(action)](const State &next) {
            try {
                const bool fire = when(*previous, next);
                *previous = next;
                if (fire)
                    action(next);
            } catch (...) {
                reportSequenceListenerError(std::current_exception());
            }
        });
        ++m_rowCount;
    }

    [[nodiscard]] int rowCount() const { return m_rowCount; }

private:
    int m_rowCount = 0;
};

// Conditions of the rows.
struct SequenceListenEveryState
{
    template <typename State> bool operator()(const State &, const State &) const { return true; }
};

// Fires when the projected part of the state differs (by value).
template <typename Projection> struct SequenceListenWhenChanged
{
    Projection projection;
    template <typename State> bool operator()(const State &previous, const State &next) const
    {
        return !(projection(previous) == projection(next));
    }
};

template <typename Projection>
SequenceListenWhenChanged<Projection> whenChanged(Projection projection)
{
    return {std::move(projection)};
}

} // namespace halvane::sequences
