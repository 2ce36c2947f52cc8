#include "kestrum_common/frames/frame_load_spec.h"

#include "kestrum_common/annotations/model_errors.h"

#include <algorithm>
#include <string>

namespace kestrum::common {

QList<qint64> FrameRangeSpec::expand() const
{
    if (start == end)
        return {start};
    if (step < 1)
        throw RangeError("Frame range step must be at least 1, got " + std::to_string(step));
    if (start > end)
        throw RangeError("Frame range starts at " + std::to_string(start) + " after its end " +
                         std::to_string(end));
    QList<qint64> result;
    result.reserve(qsizetype((end - start) / step + 2));
    qint64 v = start;
    while (v <= end) {
        result.push_back(v);
        if (v > end - step)
            break; // the next step would pass the end (and could overflow)
        v += step;
    }
    if (result.back() != end)
        result.push_back(end);
    return result;
}

QList<qint64> FrameLoadSpec::frameIndices() const
{
    QList<qint64> all;
    for (const FrameRangeSpec &range : frameRanges)
        all.append(range.expand());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

QList<BufferIndicesRawRange>
BufferIndicesRawRange::subtract(const BufferIndicesRawRange &other) const
{
    if (end < other.start || other.end < start)
        return {*this};
    QList<BufferIndicesRawRange> pieces;
    if (start < other.start)
        pieces.push_back({start, other.start - 1});
    if (other.end < end)
        pieces.push_back({other.end + 1, end});
    return pieces;
}

void createAndAddRangesToList(qint64 frameCount, qint64 from, qint64 to,
                              QList<BufferIndicesRawRange> &ranges)
{
    if (frameCount < 1)
        throw RangeError("A sequence without frames has no buffer ranges");
    const auto mod = [frameCount](qint64 m) {
        const qint64 r = m % frameCount;
        return r < 0 ? r + frameCount : r;
    };
    if (to >= frameCount) {
        ranges.push_back({from, frameCount - 1});
        ranges.push_back({0, mod(to)});
    } else if (to < 0) {
        ranges.push_back({0, from});
        ranges.push_back({mod(to), frameCount - 1});
    } else {
        ranges.push_back({std::min(from, to), std::max(from, to)});
    }
}

} // namespace kestrum::common
