#include "annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h"

#include "annotation_editor/editor/uid_generator.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"

#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/lidar_sequence.h>

#include <QStringList>

#include <algorithm>
#include <bit>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>

namespace annotation_editor {

namespace {

using kestrum::common::LidarFrameKey;
using kestrum::common::ListBasedSegmentationData;

constexpr std::size_t kInstanceIdSlots = 65536;

#if defined(__SSE2__)
// Bit j set: point j of the sixteen from `labels`/`ids` has the category and the instance id.
[[nodiscard]] inline unsigned sixteenPointMatches(const std::uint8_t *labels,
                                                  const std::uint16_t *ids, __m128i wantedCategory,
                                                  __m128i wantedId)
{
    const __m128i labelBlock = _mm_loadu_si128(reinterpret_cast<const __m128i *>(labels));
    const __m128i idsLow = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ids));
    const __m128i idsHigh = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ids + 8));
    const __m128i idsMatch =
        _mm_packs_epi16(_mm_cmpeq_epi16(idsLow, wantedId), _mm_cmpeq_epi16(idsHigh, wantedId));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(labelBlock, wantedCategory), idsMatch)));
}

// Bit j set: point j of the sixteen carries an instance and is not selected-without-category.
[[nodiscard]] inline unsigned sixteenCountingInstances(const std::uint8_t *labels,
                                                       const std::uint16_t *ids)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i labelBlock = _mm_loadu_si128(reinterpret_cast<const __m128i *>(labels));
    const __m128i idsLow = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ids));
    const __m128i idsHigh = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ids + 8));
    const __m128i noInstance =
        _mm_packs_epi16(_mm_cmpeq_epi16(idsLow, zero), _mm_cmpeq_epi16(idsHigh, zero));
    const __m128i selectedOnly =
        _mm_cmpeq_epi8(labelBlock, _mm_set1_epi8(static_cast<char>(kSelectedWithoutCategory)));
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(noInstance, selectedOnly))) &
           0xFFFFu;
}
#endif

// The position of the lowest set bit of `mask`, or 32 (taken modulo 32 by the callers) for
// an empty mask; the guard bit keeps the count free of a zero test.
[[nodiscard]] inline unsigned lowestBitOrGuard(std::uint32_t mask)
{
    return static_cast<unsigned>(std::countr_zero(std::uint64_t(mask) | (std::uint64_t(1) << 32)));
}

// Appends the indices whose label and id both match. Thirty-two points are compared per step;
// the first two matches of a step are written without a branch (an empty step writes past the
// end, which the next step overwrites), so only the rare step with more matches branches.
void appendMatchingPointIndices(const std::uint8_t *labels, const std::uint16_t *ids,
                                std::size_t count, std::uint8_t category, std::uint16_t instanceId,
                                std::vector<std::int64_t> &indices)
{
    std::size_t found = indices.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantedCategory = _mm_set1_epi8(static_cast<char>(category));
    const __m128i wantedId = _mm_set1_epi16(static_cast<short>(instanceId));
    for (; i + 32 <= count; i += 32) {
        if (indices.size() < found + 32) [[unlikely]]
            indices.resize(std::max<std::size_t>(256, 2 * (found + 32)));
        std::int64_t *out = indices.data();
        std::uint32_t mask =
            sixteenPointMatches(labels + i, ids + i, wantedCategory, wantedId) |
            (sixteenPointMatches(labels + i + 16, ids + i + 16, wantedCategory, wantedId) << 16);
        const auto base = static_cast<std::int64_t>(i);
        out[found] = base + (lowestBitOrGuard(mask) & 31);
        found += mask != 0;
        mask &= mask - 1;
        out[found] = base + (lowestBitOrGuard(mask) & 31);
        found += mask != 0;
        mask &= mask - 1;
        while (mask != 0)
            [[unlikely]]
            {
                out[found++] = base + std::countr_zero(mask);
                mask &= mask - 1;
            }
    }
#endif
    indices.resize(found);
    for (; i < count; ++i) {
        if (labels[i] == category && ids[i] == instanceId)
            indices.push_back(static_cast<std::int64_t>(i));
    }
}

// Marks in `seenInFrame` the id of every counting point (an id, not the selected-without-
// category code). Four points of a 32-point step are marked without a branch (an exhausted
// mask marks id 0, which callers ignore); the rare step with more takes the loop.
void markCountingInstances(const std::uint8_t *labels, const std::uint16_t *ids, std::size_t count,
                           std::uint8_t *__restrict seenInFrame)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 32 <= count; i += 32) {
        std::uint32_t mask = sixteenCountingInstances(labels + i, ids + i) |
                             (sixteenCountingInstances(labels + i + 16, ids + i + 16) << 16);
        const std::uint16_t *block = ids + i;
        const auto markNext = [&] {
            const auto present = static_cast<std::uint16_t>(-std::uint16_t(mask != 0));
            seenInFrame[block[lowestBitOrGuard(mask) & 31] & present] = 1;
            mask &= mask - 1;
        };
        markNext();
        markNext();
        markNext();
        markNext();
        while (mask != 0)
            [[unlikely]] markNext();
    }
#endif
    for (; i < count; ++i) {
        if (ids[i] != kNoInstance && labels[i] != kSelectedWithoutCategory)
            seenInFrame[ids[i]] = 1;
    }
}

// True when an id marked in `seenInFrame` (id 0 aside) has no slot yet. Reads the table
// sixteen ids at a time; few of them are marked.
bool anyMarkedWithoutSlot(const std::uint8_t *seenInFrame, const std::uint16_t *slotOfId)
{
    for (std::size_t base = 0; base < kInstanceIdSlots; base += 16) {
        unsigned marked = 0;
#if defined(__SSE2__)
        const __m128i block =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(seenInFrame + base));
        marked =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_setzero_si128()))) &
            0xFFFFu;
#else
        for (unsigned j = 0; j < 16; ++j)
            marked |= unsigned(seenInFrame[base + j] != 0) << j;
#endif
        for (; marked != 0; marked &= marked - 1) {
            const std::size_t id = base + std::size_t(std::countr_zero(marked));
            if (id != kNoInstance && slotOfId[id] == 0)
                return true;
        }
    }
    return false;
}

// Gives every counting id of the frame without a slot the next one, in the order of the ids'
// first points.
void slotNewInstances(const std::uint8_t *labels, const std::uint16_t *ids, std::size_t count,
                      std::uint16_t *slotOfId, std::vector<InstanceFramePresence> &presence)
{
    const auto slotNew = [&](std::size_t i) {
        const std::uint16_t id = ids[i];
        if (slotOfId[id] != 0)
            return;
        presence.push_back({id, {}});
        slotOfId[id] = static_cast<std::uint16_t>(presence.size());
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16) {
        for (unsigned mask = sixteenCountingInstances(labels + i, ids + i); mask != 0;
             mask &= mask - 1)
            slotNew(i + std::size_t(std::countr_zero(mask)));
    }
#endif
    for (; i < count; ++i) {
        if (ids[i] != kNoInstance && labels[i] != kSelectedWithoutCategory)
            slotNew(i);
    }
}

} // namespace

const FrameObjectInstanceSegmentationData *
LidarObjectInstanceSegmentationFigureData::frame(const LidarFrameKey &frameKey) const
{
    const auto found =
        std::find_if(m_frameSegmentations.begin(), m_frameSegmentations.end(),
                     [&frameKey](const auto &entry) { return entry.frameKey == frameKey; });
    return found == m_frameSegmentations.end() ? nullptr : &*found;
}

int LidarObjectInstanceSegmentationFigureData::ensureDataForAllFramesPresent(
    const kestrum::common::LidarSequence &sequence)
{
    int added = 0;
    for (const auto &frame : sequence.frames()) {
        if (this->frame(frame.frameKey))
            continue;
        m_frameSegmentations.push_back(createEmptyFrameSegmentationData(frame));
        ++added;
    }
    return added;
}

LidarPointIndicesPerFrame
LidarObjectInstanceSegmentationFigureData::getPointIndices(int category, int instanceId) const
{
    const auto startUs = PointCloudPerfDebug::enabled() ? PointCloudPerfDebug::nowUs() : 0;
    LidarPointIndicesPerFrame result;
    std::size_t scanned = 0;
    std::size_t matched = 0;
    // Grows to the largest frame's matches once; each frame's list is copied out at its size.
    std::vector<std::int64_t> found;
    for (const auto &entry : m_frameSegmentations) {
        const auto &labelsArray = entry.segmentationData.labels().array;
        const auto &idsArray = entry.segmentationData.instanceIds().array;
        if (!labelsArray || !idsArray)
            continue;
        const std::size_t count = std::min(labelsArray->size(), idsArray->size());
        scanned += count;
        if (category < 0 || category > 255 || instanceId < 0 || instanceId > 65535)
            continue;
        found.clear();
        appendMatchingPointIndices(labelsArray->data(), idsArray->data(), count,
                                   static_cast<std::uint8_t>(category),
                                   static_cast<std::uint16_t>(instanceId), found);
        if (found.empty())
            continue;
        matched += found.size();
        // Two entries for one key would break the map; the first one is kept.
        result.emplace(entry.frameKey, std::vector<std::int64_t>(found.begin(), found.end()));
    }
    PointCloudPerfDebug::log([&] {
        const double elapsedMs = double(PointCloudPerfDebug::nowUs() - startUs) / 1000.0;
        return QStringLiteral("getPointIndices: category=%1 instanceId=%2 frames=%3 "
                              "pointsScanned=%4 pointsMatched=%5 timeMs=%6")
            .arg(category)
            .arg(instanceId)
            .arg(m_frameSegmentations.size())
            .arg(scanned)
            .arg(matched)
            .arg(elapsedMs, 0, 'f', 1);
    });
    return result;
}

FrameObjectInstanceSegmentationData
createEmptyFrameSegmentationData(const kestrum::common::LidarFrame &frame)
{
    const auto values = frame.data.points ? frame.data.points->length() : 0;
    const auto count = static_cast<std::size_t>(std::max<qint64>(values, 0) / 3);
    return {
        frame.frameKey,
        ListBasedSegmentationData(
            std::make_shared<ListBasedSegmentationData::LabelArray>(count, std::uint8_t(0)),
            std::make_shared<ListBasedSegmentationData::InstanceIdArray>(count, std::uint16_t(0)))};
}

LidarObjectInstanceSegmentationFigure::LidarObjectInstanceSegmentationFigure(
    QString uid, LidarObjectInstanceSegmentationFigureData data,
    LidarObjectInstanceSegmentationFigureAttributes attributes)
    : Figure(std::move(uid)), m_data(std::move(data)), m_attributes(std::move(attributes))
{}

LidarObjectInstanceSegmentationFigure LidarObjectInstanceSegmentationFigure::empty()
{
    return LidarObjectInstanceSegmentationFigure(UidGenerator::getUid(), {});
}

FigurePtr LidarObjectInstanceSegmentationFigure::copyWith(
    LidarObjectInstanceSegmentationFigureData data) const
{
    return FigurePtr(std::make_shared<LidarObjectInstanceSegmentationFigure>(uid(), std::move(data),
                                                                             m_attributes));
}

std::vector<LidarFrameSegmentationEntry>
LidarObjectInstanceSegmentationFigure::frameSegmentations() const
{
    std::vector<LidarFrameSegmentationEntry> entries;
    entries.reserve(m_data.frameSegmentations().size());
    for (const auto &frame : m_data.frameSegmentations())
        entries.push_back({frame.frameKey, std::make_shared<const ListBasedSegmentationData>(
                                               frame.segmentationData)});
    return entries;
}

FigurePtr LidarObjectInstanceSegmentationFigure::withDataForAllFrames(
    const kestrum::common::LidarSequence &sequence) const
{
    auto data = m_data;
    if (data.ensureDataForAllFramesPresent(sequence) == 0)
        return FigurePtr(std::make_shared<LidarObjectInstanceSegmentationFigure>(*this));
    return copyWith(std::move(data));
}

bool LidarObjectInstanceSegmentationFigure::equals(const Figure &other) const
{
    if (!Figure::equals(other))
        return false;
    const auto &same = static_cast<const LidarObjectInstanceSegmentationFigure &>(other);
    return same.m_data == m_data && same.m_attributes == m_attributes;
}

std::vector<InstanceFramePresence> CrossFrameInstanceTracker::computeFramePresence(
    const LidarObjectInstanceSegmentationFigureData &data)
{
    std::vector<InstanceFramePresence> presence;
    // Per instance id: its position in `presence` + 1 (0: not met yet; at most 65535 ids), and
    // whether the current frame holds it. Id 0 never takes a slot.
    std::vector<std::uint16_t> slotOfId(kInstanceIdSlots, 0);
    slotOfId[kNoInstance] = std::numeric_limits<std::uint16_t>::max();
    std::vector<std::uint8_t> seenInFrame(kInstanceIdSlots, 0);
    for (const auto &entry : data.frameSegmentations()) {
        const auto &labelsArray = entry.segmentationData.labels().array;
        const auto &idsArray = entry.segmentationData.instanceIds().array;
        if (!labelsArray || !idsArray)
            continue;
        const std::size_t count = std::min(labelsArray->size(), idsArray->size());
        const std::uint8_t *labels = labelsArray->data();
        const std::uint16_t *ids = idsArray->data();
        markCountingInstances(labels, ids, count, seenInFrame.data());
        if (anyMarkedWithoutSlot(seenInFrame.data(), slotOfId.data()))
            slotNewInstances(labels, ids, count, slotOfId.data(), presence);
        // Every id marked has a slot now, so clearing the slotted ones clears all marks.
        seenInFrame[kNoInstance] = 0;
        for (auto &instance : presence) {
            auto &seen = seenInFrame[std::size_t(instance.instanceId)];
            if (seen)
                instance.frames.push_back(entry.frameKey);
            seen = 0;
        }
    }
    return presence;
}

QString CrossFrameInstanceTracker::formatFrameRange(const std::vector<LidarFrameKey> &frames)
{
    std::vector<int> indices;
    indices.reserve(frames.size());
    for (const auto &frame : frames)
        indices.push_back(frame.index);
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());

    QStringList parts;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const bool runEnds = i + 1 == indices.size() || indices[i + 1] != indices[i] + 1;
        if (!runEnds)
            continue;
        if (runStart == i)
            parts << QString::number(indices[i]);
        else
            parts << QStringLiteral("%1-%2").arg(indices[runStart]).arg(indices[i]);
        runStart = i + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace annotation_editor
