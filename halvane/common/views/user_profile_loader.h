#pragma once

#include "halvane/common/data/shared_state_holder_cache.h"

#include "kestrum_core/state/state_holder.h"

#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace halvane {

// Builds its content from another user's state holder, rebuilt on every state of that
// holder. The holder comes from the app-wide per-user cache as a lease: switching names or
// going away gives the lease back (the cache closes the holder once nobody uses it), so a
// holder that other views still show is never closed under them.
template <typename Holder, typename State> class UserProfileLoader final : public QWidget
{
public:
    using Builder = std::function<QWidget *(QWidget *context, const State &state)>;

    UserProfileLoader(SharedStateHolderCache<QString, Holder> &cache, QString userName,
                      Builder builder, QWidget *parent = nullptr)
        : QWidget(parent), m_cache(cache), m_builder(std::move(builder))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        setUserName(std::move(userName));
    }

    ~UserProfileLoader() override { m_subscription.cancel(); }

    void setUserName(QString userName)
    {
        if (m_holder && userName == m_userName)
            return;
        m_subscription.cancel();
        m_userName = std::move(userName);
        m_holder = m_cache.acquire(m_userName);
        m_subscription = m_holder->listen(this, [this](const State &state) { render(state); });
        render(m_holder->state());
    }

    [[nodiscard]] const QString &userName() const { return m_userName; }
    [[nodiscard]] Holder *holder() const { return m_holder.get(); }
    [[nodiscard]] QWidget *content() const { return m_content; }

private:
    void render(const State &state)
    {
        QWidget *built = m_builder ? m_builder(this, state) : nullptr;
        if (built == m_content)
            return;
        delete m_content.data();
        m_content = built;
        if (built)
            layout()->addWidget(built);
    }

    SharedStateHolderCache<QString, Holder> &m_cache;
    Builder m_builder;
    QString m_userName;
    std::shared_ptr<Holder> m_holder;
    kestrum::core::Subscription m_subscription;
    QPointer<QWidget> m_content;
};

} // namespace halvane
