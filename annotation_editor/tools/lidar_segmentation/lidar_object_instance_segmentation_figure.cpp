#include "annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h"

#include "annotation_editor/editor/uid_generator.h"
#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"

#include <kestrum_binary/typed_array.h>
#include <kestrum_common/lidar/lidar_sequence.h>

#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>

namespace annotation_editor {

namespace {

using kestrum::common::LidarFrameKey;
using kestrum::common::ListBasedSegmentationData;

constexpr std::size_t kInstanceIdSlots = 65536;
constexpr std::uint64_t kEveryByteLow = 0x0101010101010101ULL;
constexpr std::uint64_t kEveryByteHigh = 0x8080808080808080ULL;

// Appends the indices whose label and id both match. Sixteen points are compared at once
// (eight labels per word without SSE2), so blocks without a match cost a few loads and no
// branch per point.
void appendMatchingPointIndices(const std::uint8_t *labels, const std::uint16_t *ids,
                                std::size_t count, std::uint8_t category, std::uint16_t instanceId,
                                std::vector<std::int64_t> &indices)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantedCategory = _mm_set1_epi8(static_cast<char>(category));
    const __m128i wantedId = _mm_set1_epi16(static_cast<short>(instanceId));
    for (; i + 16 <= count; i += 16) {
        const __m128i labelBlock = _mm_loadu_si128(reinterpret_cast<const __m128i *>(labels + i));
        auto mask =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(labelBlock, wantedCategory)));
        if (mask == 0)
            continue;
        const __m128i idsLow = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ids + i));
        const __m128i idsHigh = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ids + i + 8));
        mask &= static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(
            _mm_cmpeq_epi16(idsLow, wantedId), _mm_cmpeq_epi16(idsHigh, wantedId))));
        while (mask != 0) {
            indices.push_back(static_cast<std::int64_t>(i + std::countr_zero(mask)));
            mask &= mask - 1;
        }
    }
#else
    const std::uint64_t pattern = kEveryByteLow * category;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, labels + i, sizeof word);
        const std::uint64_t difference = word ^ pattern;
        if (((difference - kEveryByteLow) & ~difference & kEveryByteHigh) == 0)
            continue;
        for (std::size_t j = i; j < i + 8; ++j) {
            if (labels[j] == category && ids[j] == instanceId)
                indices.push_back(static_cast<std::int64_t>(j));
        }
    }
#endif
    for (; i < count; ++i) {
        if (labels[i] == category && ids[i] == instanceId)
            indices.push_back(static_cast<std::int64_t>(i));
    }
}

// True when the eight ids from `ids` are all 0 (no instance), which most points are.
[[nodiscard]] bool eightIdsWithoutInstance(const std::uint16_t *ids)
{
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ids));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(block, _mm_setzero_si128())) == 0xFFFF;
#else
    std::uint64_t low;
    std::uint64_t high;
    std::memcpy(&low, ids, sizeof low);
    std::memcpy(&high, ids + 4, sizeof high);
    return (low | high) == 0;
#endif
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
    for (const auto &entry : m_frameSegmentations) {
        const auto &labelsArray = entry.segmentationData.labels().array;
        const auto &idsArray = entry.segmentationData.instanceIds().array;
        if (!labelsArray || !idsArray)
            continue;
        const std::size_t count = std::min(labelsArray->size(), idsArray->size());
        scanned += count;
        if (category < 0 || category > 255 || instanceId < 0 || instanceId > 65535)
            continue;
        std::vector<std::int64_t> indices;
        appendMatchingPointIndices(labelsArray->data(), idsArray->data(), count,
                                   static_cast<std::uint8_t>(category),
                                   static_cast<std::uint16_t>(instanceId), indices);
        if (indices.empty())
            continue;
        matched += indices.size();
        // Two entries for one key would break the map; the first one is kept.
        result.emplace(entry.frameKey, std::move(indices));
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
    // Per instance id: its position in `presence` + 1 (0: not met yet), and the ordinal of the
    // last frame that holds it. Slot 0 takes the points that do not count.
    std::vector<std::uint32_t> slotOfId(kInstanceIdSlots, 0);
    std::vector<std::uint32_t> lastFrameOfId(kInstanceIdSlots, 0);
    std::uint32_t frameOrdinal = 0;
    for (const auto &entry : data.frameSegmentations()) {
        ++frameOrdinal;
        const auto &labelsArray = entry.segmentationData.labels().array;
        const auto &idsArray = entry.segmentationData.instanceIds().array;
        if (!labelsArray || !idsArray)
            continue;
        const std::size_t count = std::min(labelsArray->size(), idsArray->size());
        const std::uint8_t *labels = labelsArray->data();
        const std::uint16_t *ids = idsArray->data();
        // Stamp every counting id without branching on the data; note whether any is new.
        std::uint32_t newIdMet = 0;
        const auto stamp = [&](std::size_t i) {
            const std::uint32_t counts = labels[i] != kSelectedWithoutCategory;
            const std::uint32_t id = ids[i] * counts;
            lastFrameOfId[id] = frameOrdinal;
            newIdMet |= std::uint32_t(slotOfId[id] == 0) & std::uint32_t(id != 0);
        };
        std::size_t i = 0;
        for (; i + 8 <= count; i += 8) {
            if (eightIdsWithoutInstance(ids + i))
                continue;
            for (std::size_t j = i; j < i + 8; ++j)
                stamp(j);
        }
        for (; i < count; ++i)
            stamp(i);
        if (newIdMet) {
            // New ids take their slots in the order of their first point.
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint16_t id = ids[i];
                if (id == kNoInstance || slotOfId[id] != 0 || labels[i] == kSelectedWithoutCategory)
                    continue;
                presence.push_back({id, {}});
                slotOfId[id] = static_cast<std::uint32_t>(presence.size());
            }
        }
        for (auto &instance : presence) {
            if (lastFrameOfId[std::size_t(instance.instanceId)] == frameOrdinal)
                instance.frames.push_back(entry.frameKey);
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
