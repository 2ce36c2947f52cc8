#pragma once

#include <QList>

namespace kestrum::common {

// A range of frame indices with a step, as the frame-range text of the sequence page gives it.
struct FrameRangeSpec
{
    qint64 start = 0;
    qint64 end = 0;
    qint64 step = 1;

    // start, start + step, ... up to end, always ending with end; [start] when start == end.
    // Throws RangeError for a step below 1 or a start after the end instead of looping or
    // reading past the list.
    [[nodiscard]] QList<qint64> expand() const;

    bool operator==(const FrameRangeSpec &) const = default;
};

// The ranges to load, in the order of the text they came from; no ranges means no frame.
struct FrameLoadSpec
{
    QList<FrameRangeSpec> frameRanges;

    // Every index covered by the ranges, distinct and ascending.
    [[nodiscard]] QList<qint64> frameIndices() const;

    bool operator==(const FrameLoadSpec &) const = default;
};

// An inclusive run of frame indices of the playback buffer.
struct BufferIndicesRawRange
{
    qint64 start = 0;
    qint64 end = 0;

    [[nodiscard]] bool contains(qint64 index) const { return start <= index && index <= end; }
    // What remains of this range without the other: the part before it, then the part after
    // it (zero, one or two ranges); this range alone when they do not overlap.
    [[nodiscard]] QList<BufferIndicesRawRange> subtract(const BufferIndicesRawRange &other) const;

    bool operator==(const BufferIndicesRawRange &) const = default;
};

// Turns the span (from, to) of a sequence of frameCount frames, with `from` inside it and
// `to` possibly past either end, into at most two ranges inside the sequence, appended to
// `ranges`. Throws RangeError when frameCount is below 1.
void createAndAddRangesToList(qint64 frameCount, qint64 from, qint64 to,
                              QList<BufferIndicesRawRange> &ranges);

} // namespace kestrum::common
