#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

namespace halvane::frame {

// Listens to a state holder like a plain state listener (the listener runs for every new
// state the test accepts, given the previous state) and, once, when it is created, asks the
// test with no previous state and the holder's current state and runs the listener at once
// when it says yes.
template <typename Holder, typename State>
class StateListenerWithCallbackOnFirstBuild final : public QWidget
{
public:
    using Listener = std::function<void(QWidget *context, const State &state)>;
    using ListenWhen =
        std::function<bool(const std::optional<State> &previous, const State &current)>;

    StateListenerWithCallbackOnFirstBuild(Holder &holder, Listener listener, ListenWhen listenWhen,
                                          QWidget *child, QWidget *parent = nullptr)
        : QWidget(parent), m_listener(std::move(listener)), m_listenWhen(std::move(listenWhen))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (child)
            layout->addWidget(child);
        m_previous = holder.state();
        holder.listen(this, [this](const State &state) {
            const std::optional<State> previous = m_previous;
            m_previous = state;
            if (!m_listenWhen || m_listenWhen(previous, state))
                m_listener(this, state);
        });
        m_wasBuiltOnce = true;
        if (!m_listenWhen || m_listenWhen(std::nullopt, holder.state()))
            m_listener(this, holder.state());
    }

    [[nodiscard]] bool wasBuiltOnce() const { return m_wasBuiltOnce; }

private:
    Listener m_listener;
    ListenWhen m_listenWhen;
    std::optional<State> m_previous;
    bool m_wasBuiltOnce = false;
};

} // namespace halvane::frame
