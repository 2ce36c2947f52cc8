#pragma once

#include <QObject>

#include <exception>
#include <memory>

namespace kestrum::core {

// Ends one listen() subscription when cancelled; copies share the subscription.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> active) : m_active(std::move(active)) {}

    void cancel()
    {
        if (m_active)
            *m_active = false;
    }
    [[nodiscard]] bool isActive() const { return m_active && *m_active; }

private:
    std::shared_ptr<bool> m_active;
};

// The non-template base of every state holder (Cubit, Bloc). A closed holder publishes
// nothing more; late results of its coroutines are dropped.
class StateHolder : public QObject
{
    Q_OBJECT

public:
    explicit StateHolder(QObject *parent = nullptr);
    ~StateHolder() override;

    // Idempotent. Listeners get nothing published after this.
    void close();
    [[nodiscard]] bool isClosed() const { return m_closed; }

Q_SIGNALS:
    // Raised synchronously after every published state, for widgets that only repaint from
    // the latest state.
    void stateChanged();
    void closed();

protected:
    // Called once, from close(), before the closed() signal.
    virtual void onClose() {}
    // Called with an exception that escaped an event handler; the default reports it.
    virtual void onError(const std::exception_ptr &error);

private:
    bool m_closed = false;
};

} // namespace kestrum::core
