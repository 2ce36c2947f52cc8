#pragma once

#include "kestrum_common/records/shared_enums.h"

#include <QCoroTask>

#include <QtGlobal>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

// The cache entry of one frame.
template <typename Data> struct CacheEntryStatus
{
    std::optional<Data> data;
    CacheEntryLoadStatus loadStatus = CacheEntryLoadStatus::notRequested;
    // Raised whenever the entry is evicted, so that a load started before is recognised late.
    qint64 generation = 0;
};

// One entry per frame of a sequence, filled by the owner's loader and emptied through the
// owner's disposer. Loads run on the UI thread; a load that completes after its entry was
// evicted (or the buffer disposed or destroyed) hands its data straight to the disposer.
template <typename Item, typename Data> class MediaBuffer
{
public:
    using Loader = std::function<QCoro::Task<Data>(const Item &)>;
    using Disposer = std::function<void(Data)>;

    MediaBuffer(qint64 frameCount, Loader loader, Disposer disposer, std::function<void()> onLoaded)
        : m_core(std::make_shared<Core>()), m_loader(std::move(loader))
    {
        m_core->entries.resize(std::size_t(std::max<qint64>(frameCount, 0)));
        m_core->disposer = std::move(disposer);
        m_core->onLoaded = std::move(onLoaded);
    }
    ~MediaBuffer()
    {
        m_core->onLoaded = nullptr;
        for (CacheEntryStatus<Data> &entry : m_core->entries)
            ++entry.generation;
    }
    MediaBuffer(const MediaBuffer &) = delete;
    MediaBuffer &operator=(const MediaBuffer &) = delete;

    [[nodiscard]] qint64 frameCount() const { return qint64(m_core->entries.size()); }
    [[nodiscard]] const CacheEntryStatus<Data> &entry(qint64 index) const
    {
        return m_core->entries[std::size_t(index)];
    }

    void loadToMemory(qint64 index, const Item &item)
    {
        if (index < 0 || index >= frameCount())
            return;
        CacheEntryStatus<Data> &entry = m_core->entries[std::size_t(index)];
        if (entry.data || entry.loadStatus == CacheEntryLoadStatus::loading)
            return;
        entry.loadStatus = CacheEntryLoadStatus::loading;
        const qint64 generation = entry.generation;
        std::optional<QCoro::Task<Data>> pending;
        try {
            pending.emplace(m_loader(item));
        } catch (...) {
            entry.loadStatus = CacheEntryLoadStatus::error;
            return;
        }
        completeLoad(m_core, index, generation, std::move(*pending));
    }

    void removeFromMemoryAtIndex(qint64 index)
    {
        if (index < 0 || index >= frameCount())
            return;
        CacheEntryStatus<Data> &entry = m_core->entries[std::size_t(index)];
        ++entry.generation;
        std::optional<Data> data = std::move(entry.data);
        entry.data.reset();
        entry.loadStatus = CacheEntryLoadStatus::notRequested;
        if (data && m_core->disposer)
            m_core->disposer(std::move(*data));
    }

    // Evicts every entry, so loads still running end in the disposer.
    void dispose()
    {
        for (qint64 index = 0; index < frameCount(); ++index)
            removeFromMemoryAtIndex(index);
    }

    std::optional<qint64> lastIndex;
    std::optional<PlaybackDirection> lastDirection;

private:
    struct Core
    {
        std::vector<CacheEntryStatus<Data>> entries;
        Disposer disposer;
        std::function<void()> onLoaded;
    };

    static QCoro::Task<void> completeLoad(std::shared_ptr<Core> core, qint64 index,
                                          qint64 generation, QCoro::Task<Data> pending)
    {
        std::optional<Data> data;
        try {
            data.emplace(co_await std::move(pending));
        } catch (...) {
        }
        CacheEntryStatus<Data> &entry = core->entries[std::size_t(index)];
        if (entry.generation != generation) {
            if (data && core->disposer)
                core->disposer(std::move(*data));
            co_return;
        }
        if (!data) {
            entry.loadStatus = CacheEntryLoadStatus::error;
            co_return;
        }
        entry.data = std::move(data);
        entry.loadStatus = CacheEntryLoadStatus::success;
        if (core->onLoaded)
            core->onLoaded();
    }

    std::shared_ptr<Core> m_core;
    Loader m_loader;
};

} // namespace kestrum::common
