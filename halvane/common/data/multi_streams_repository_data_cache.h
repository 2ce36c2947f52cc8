#pragma once

#include "halvane/common/data/broadcast_stream_controller.h"
#include "halvane/common/data/repeat_latest_stream.h"

#include <map>
#include <memory>

namespace halvane {

// The answer of a cache lookup: the per-key stream, and whether this lookup created it.
template <typename V> struct CachedStream
{
    Stream<V> &stream;
    bool isNew;
};

// One live stream of the latest value per entity key. Entries are created on first use of a
// key (by getStream or sendToStream) and live as long as the cache; a value sent before
// anybody listens is kept for the first listener. K needs value ordering (operator<=>).
template <typename K, typename V> class MultiStreamsRepositoryDataCache
{
public:
    CachedStream<V> getStream(const K &key)
    {
        auto found = m_entries.find(key);
        if (found != m_entries.end())
            return CachedStream<V>{*found->second.stream, false};
        Entry &entry = create(key);
        return CachedStream<V>{*entry.stream, true};
    }

    void sendToStream(const K &key, V value)
    {
        auto found = m_entries.find(key);
        Entry &entry = found != m_entries.end() ? found->second : create(key);
        entry.controller->add(std::move(value));
    }

    [[nodiscard]] bool contains(const K &key) const { return m_entries.count(key) > 0; }

private:
    struct Entry
    {
        std::unique_ptr<BroadcastStreamController<V>> controller;
        std::unique_ptr<RepeatLatestStream<V>> stream;
    };

    Entry &create(const K &key)
    {
        Entry entry;
        entry.controller = std::make_unique<BroadcastStreamController<V>>();
        entry.stream = repeatLatest<V>(*entry.controller);
        return m_entries.emplace(key, std::move(entry)).first->second;
    }

    std::map<K, Entry> m_entries;
};

} // namespace halvane
