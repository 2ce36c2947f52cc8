#include "kestrum_common/playback/buffer_indices_range_set.h"

#include <algorithm>

namespace kestrum::common {

namespace {

[[nodiscard]] qint64 wrapBufferIndex(qint64 value, qint64 count)
{
    const qint64 remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

} // namespace

BufferIndicesRangeSet::BufferIndicesRangeSet(QList<BufferIndicesRawRange> ranges)
    : m_ranges(std::move(ranges))
{}

BufferIndicesRangeSet BufferIndicesRangeSet::create(PlaybackDirection direction, qint64 size,
                                                    qint64 current, qint64 frameCount)
{
    if (frameCount < 1 || size < 1)
        return {};
    const qint64 stride = step(direction);
    QList<BufferIndicesRawRange> ranges;
    const qint64 start = wrapBufferIndex(current, frameCount);
    const qint64 ahead = std::min(frameCount, size) - 1;
    createAndAddRangesToList(frameCount, start, start + stride * ahead, ranges);
    const qint64 behind = std::min(frameCount - ahead, size) - 1;
    if (behind > 0) {
        const qint64 behindStart = wrapBufferIndex(start - stride, frameCount);
        createAndAddRangesToList(frameCount, behindStart, behindStart - stride * (behind - 1),
                                 ranges);
    }
    return BufferIndicesRangeSet(std::move(ranges));
}

bool BufferIndicesRangeSet::contains(qint64 index) const
{
    return std::any_of(
        m_ranges.begin(), m_ranges.end(),
        [index](const BufferIndicesRawRange &range) { return range.contains(index); });
}

BufferIndicesRangeSet BufferIndicesRangeSet::subtract(const BufferIndicesRangeSet &other) const
{
    QList<BufferIndicesRawRange> result;
    for (const BufferIndicesRawRange &range : m_ranges) {
        QList<BufferIndicesRawRange> pieces{range};
        for (const BufferIndicesRawRange &removed : other.m_ranges) {
            QList<BufferIndicesRawRange> remaining;
            for (const BufferIndicesRawRange &piece : pieces)
                remaining.append(piece.subtract(removed));
            pieces = std::move(remaining);
        }
        result.append(pieces);
    }
    return BufferIndicesRangeSet(std::move(result));
}

BufferIndicesRangeSet BufferIndicesRangeSet::removeIndex(qint64 index) const
{
    QList<BufferIndicesRawRange> result;
    for (const BufferIndicesRawRange &range : m_ranges) {
        if (range.contains(index))
            result.append(range.subtract({index, index}));
        else
            result.push_back(range);
    }
    return BufferIndicesRangeSet(std::move(result));
}

} // namespace kestrum::common
