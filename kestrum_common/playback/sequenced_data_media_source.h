#pragma once

#include "kestrum_common/playback/buffer_indices_range_set.h"
#include "kestrum_common/playback/media_buffer.h"
#include "kestrum_common/playback/media_source.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

// A source over per-frame items whose data is loaded around the current frame through the
// owner's loader and released through the owner's disposer once it leaves the window. It is
// ready to play once half of the next bufferSize frames are loaded (failed frames count, so
// one bad frame does not stall playback); each time playback catches up with loading the
// window grows by half, up to the frame count.
template <typename Item, typename Data> class SequencedDataMediaSource final : public MediaSource
{
public:
    using Buffer = MediaBuffer<Item, Data>;

    SequencedDataMediaSource(QList<Item> items, typename Buffer::Disposer disposer,
                             typename Buffer::Loader loader, QObject *parent = nullptr)
        : MediaSource(parent), m_items(std::move(items)),
          m_buffer(m_items.size(), std::move(loader), std::move(disposer), [this] { onLoaded(); })
    {
        setMediaStatus(MediaSourceStatusInitialized::withDefaultNonVideoSourceFps(m_items.size()));
        setBufferStatus({BufferReadinessStatus::empty, 0, 0});
    }

    [[nodiscard]] qint64 frameCount() const { return m_items.size(); }
    [[nodiscard]] qint64 bufferSize() const { return m_bufferSize; }
    // A player that wants every frame loaded sets the frame count.
    void setBufferSize(qint64 size) { m_bufferSize = std::max<qint64>(size, 1); }
    [[nodiscard]] const BufferIndicesRangeSet &currentWindow() const { return m_window; }

    void onCurrentFrameChanged(qint64 frame, PlaybackDirection direction) override
    {
        // Without items there is no window to compute.
        if (m_items.isEmpty())
            return;
        frame = std::clamp<qint64>(frame, 0, frameCount() - 1);
        updateMemoryCache(frame, direction);
        updateBufferStatus(frame, direction);
    }

    [[nodiscard]] const QList<Item> &items() const { return m_items; }
    // Gives a frame a new item: whatever was loaded (or is loading) for it is released and the
    // frame leaves the window, so the next window update loads the new item.
    void replaceItem(qint64 frame, Item item)
    {
        if (frame < 0 || frame >= frameCount())
            return;
        m_items[frame] = std::move(item);
        m_buffer.removeFromMemoryAtIndex(frame);
        m_window = m_window.removeIndex(frame);
        m_buffer.lastIndex.reset();
    }

    // Frames 0..frameCount() - 1 only.
    [[nodiscard]] const CacheEntryStatus<Data> &getDataAtFrame(qint64 frame) const
    {
        return m_buffer.entry(frame);
    }

    // Loaded or failed frames among the next bufferSize frames in the direction, the current
    // frame not counted.
    [[nodiscard]] qint64 getCachedFramesCount(qint64 frame, PlaybackDirection direction) const
    {
        const qint64 count = frameCount();
        if (count < 1)
            return 0;
        qint64 cached = 0;
        for (qint64 offset = 1; offset <= m_bufferSize; ++offset) {
            qint64 index = (frame + step(direction) * offset) % count;
            if (index < 0)
                index += count;
            const CacheEntryLoadStatus status = m_buffer.entry(index).loadStatus;
            if (status == CacheEntryLoadStatus::success || status == CacheEntryLoadStatus::error)
                ++cached;
        }
        return cached;
    }

    // Releases every loaded frame; loads still running end in the disposer.
    void dispose() override
    {
        m_buffer.dispose();
        m_window = {};
    }

private:
    void updateMemoryCache(qint64 frame, PlaybackDirection direction)
    {
        if (m_buffer.lastIndex == frame && m_buffer.lastDirection == direction && !m_forceUpdate)
            return;
        const BufferIndicesRangeSet window =
            BufferIndicesRangeSet::create(direction, m_bufferSize, frame, frameCount());
        window.subtract(m_window).forEachValueInRange(
            [this](qint64 index) { m_buffer.loadToMemory(index, m_items[index]); }, direction);
        m_window.subtract(window).forEachValueInRange(
            [this](qint64 index) { m_buffer.removeFromMemoryAtIndex(index % frameCount()); },
            direction);
        m_window = window;
        m_buffer.lastIndex = frame;
        m_buffer.lastDirection = direction;
    }

    void updateBufferStatus(qint64 frame, PlaybackDirection direction)
    {
        const qint64 cached = getCachedFramesCount(frame, direction);
        if (m_wasReady && bufferStatus().readiness != BufferReadinessStatus::empty && cached == 0) {
            // Playback caught up with loading: hold more frames from now on.
            m_wasReady = false;
            m_bufferSize = std::min<qint64>(frameCount(), std::llround(double(m_bufferSize) * 1.5));
            m_forceUpdate = true;
            onCurrentFrameChanged(frame, direction);
            m_forceUpdate = false;
        }
        BufferReadinessStatus readiness = BufferReadinessStatus::starving;
        if (cached == 0)
            readiness = BufferReadinessStatus::empty;
        else if (double(cached) / double(m_bufferSize) >= 0.5)
            readiness = BufferReadinessStatus::readyToPlay;
        setBufferStatus({readiness, m_bufferSize, cached});
        if (readiness == BufferReadinessStatus::readyToPlay && !m_wasReady)
            m_wasReady = true;
    }

    void onLoaded()
    {
        if (m_buffer.lastIndex && m_buffer.lastDirection)
            updateBufferStatus(*m_buffer.lastIndex, *m_buffer.lastDirection);
    }

    QList<Item> m_items;
    qint64 m_bufferSize = 20;
    Buffer m_buffer;
    BufferIndicesRangeSet m_window;
    bool m_wasReady = false;
    bool m_forceUpdate = false;
};

} // namespace kestrum::common
