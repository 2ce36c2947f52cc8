#pragma once

#include <QPointer>

#include <functional>
#include <map>
#include <memory>

namespace halvane {

// Hands out one state holder per key, shared by everyone who asks while it is in use.
// The cache owns the holders' lifetime: users keep the returned lease and never close the
// holder themselves; when the last lease is dropped the holder is closed and deleted, and
// the next request for that key gets a fresh one. A closed holder is never handed out.
template <typename Key, typename Holder> class SharedStateHolderCache
{
public:
    using Factory = std::function<Holder *(const Key &key)>;

    explicit SharedStateHolderCache(Factory factory) : m_factory(std::move(factory)) {}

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
        return created;
    }

    // Holders currently in use.
    [[nodiscard]] std::size_t liveCount() const
    {
        std::size_t count = 0;
        for (const auto &[key, weak] : m_entries)
            count += weak.expired() ? 0 : 1;
        return count;
    }

private:
    Factory m_factory;
    std::map<Key, std::weak_ptr<Holder>> m_entries;
};

} // namespace halvane
