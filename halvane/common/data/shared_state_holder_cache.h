#pragma once

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

namespace halvane {

// Hands out one state holder per key, shared by everyone who asks while it is in use.
// The cache owns the holders' lifetime: users keep the returned lease and never close the
// holder themselves. A closed holder is never handed out.
//
// Retention::whileLeased (the default): when the last lease is dropped the holder is closed
// and deleted, and the next request for that key gets a fresh one.
// Retention::forCacheLife: the cache keeps every holder it made until the cache itself goes
// (the app-wide providers whose loaded data must survive leaving and re-entering a page);
// then each holder is closed and deleted once its last lease is gone.
template <typename Key, typename Holder> class SharedStateHolderCache
{
public:
    using Factory = std::function<Holder *(const Key &key)>;
    enum class Retention { whileLeased, forCacheLife };

    explicit SharedStateHolderCache(Factory factory, Retention retention = Retention::whileLeased)
        : m_factory(std::move(factory)), m_retention(retention)
    {}

    [[nodiscard]] std::shared_ptr<Holder> acquire(const Key &key)
    {
        auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            if (std::shared_ptr<Holder> alive = found->second.lock(); alive && !alive->isClosed())
                return alive;
        }
        std::shared_ptr<Holder> created(m_factory(key), [](Holder *holder) {
            holder->close();
            holder->deleteLater();
        });
        m_entries[key] = created;
        if (m_retention == Retention::forCacheLife)
            m_kept[key] = created;
        return created;
    }

    // Holders currently in use (for a cache that keeps its holders: every holder it keeps).
    [[nodiscard]] std::size_t liveCount() const
    {
        std::size_t count = 0;
        for (const auto &[key, weak] : m_entries)
            count += weak.expired() ? 0 : 1;
        return count;
    }

    [[nodiscard]] Retention retention() const { return m_retention; }

private:
    Factory m_factory;
    Retention m_retention;
    std::map<Key, std::weak_ptr<Holder>> m_entries;
    // The holders a forCacheLife cache keeps alive.
    std::map<Key, std::shared_ptr<Holder>> m_kept;
};

} // namespace halvane
