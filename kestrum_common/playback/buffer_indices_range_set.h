#pragma once

#include "kestrum_common/frames/frame_load_spec.h"
#include "kestrum_common/records/shared_enums.h"

#include <QList>

namespace kestrum::common {

// A set of frame indices as a list of inclusive ranges, kept in creation order (neither
// merged nor sorted): the order is the order in which frames are loaded.
class BufferIndicesRangeSet
{
public:
    BufferIndicesRangeSet() = default;
    explicit BufferIndicesRangeSet(QList<BufferIndicesRawRange> ranges);

    // The window of a sequence of frameCount frames around current: the current frame and the
    // next size - 1 frames in the play direction, then up to size - 1 frames behind, never
    // more than frameCount frames, wrapping around both ends. Empty without frames.
    [[nodiscard]] static BufferIndicesRangeSet create(PlaybackDirection direction, qint64 size,
                                                      qint64 current, qint64 frameCount);

    [[nodiscard]] bool contains(qint64 index) const;
    [[nodiscard]] BufferIndicesRangeSet subtract(const BufferIndicesRangeSet &other) const;
    [[nodiscard]] BufferIndicesRangeSet removeIndex(qint64 index) const;
    [[nodiscard]] const QList<BufferIndicesRawRange> &ranges() const { return m_ranges; }
    [[nodiscard]] bool isEmpty() const { return m_ranges.isEmpty(); }

    // Every index, range by range; ascending within a range forward, descending backward.
    template <typename Callback>
    void forEachValueInRange(Callback &&callback, PlaybackDirection direction) const
    {
        for (const BufferIndicesRawRange &range : m_ranges) {
            if (direction == PlaybackDirection::forward) {
                for (qint64 index = range.start; index <= range.end; ++index)
                    callback(index);
            } else {
                for (qint64 index = range.end; index >= range.start; --index)
                    callback(index);
            }
        }
    }

    bool operator==(const BufferIndicesRangeSet &) const = default;

private:
    QList<BufferIndicesRawRange> m_ranges;
};

} // namespace kestrum::common
