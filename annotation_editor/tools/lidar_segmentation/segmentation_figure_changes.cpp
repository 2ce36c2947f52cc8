#include "annotation_editor/tools/lidar_segmentation/segmentation_figure_changes.h"

#include "annotation_editor/lidar/utils/point_cloud_perf_debug.h"
#include "annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h"
#include "annotation_editor/tools/lidar_segmentation/point_override_registry.h"

#include <span>

namespace annotation_editor {

namespace {

using kestrum::common::LidarFrameKey;
using FigureData = LidarObjectInstanceSegmentationFigureData;

// The writable label arrays of one frame.
struct FrameLabelSpans
{
    std::span<std::uint8_t> categories;
    std::span<std::uint16_t> instanceIds;

    [[nodiscard]] bool holds(std::int64_t index) const
    {
        return index >= 0 && std::size_t(index) < categories.size() &&
               std::size_t(index) < instanceIds.size();
    }
};

// Writes into the arrays of every frame the change names, in place, and gives those frames
// entries whose arrays are one version higher. `write(info, spans, frameKey)`.
template <typename Info, typename Write>
FigureData rewriteNamedFrames(const FigureData &current, const std::map<LidarFrameKey, Info> &infos,
                              Write &&write)
{
    auto frames = current.frameSegmentations();
    for (auto &entry : frames) {
        const auto info = infos.find(entry.frameKey);
        if (info == infos.end())
            continue;
        const auto &labels = entry.segmentationData.labels();
        const auto &ids = entry.segmentationData.instanceIds();
        if (!labels.array || !ids.array)
            continue;
        write(info->second, FrameLabelSpans{*labels.array, *ids.array}, entry.frameKey);
        entry = entry.copyWith(
            entry.segmentationData.copyWith(labels.withUpdatedVersion(), ids.withUpdatedVersion()));
    }
    return current.copyWith(std::move(frames));
}

void setPointLabels(const FrameLabelSpans &spans, const std::vector<std::int64_t> &indices,
                    int category, int instanceId)
{
    const auto categoryByte = static_cast<std::uint8_t>(category);
    const auto id = static_cast<std::uint16_t>(instanceId);
    for (const std::int64_t index : indices) {
        if (!spans.holds(index))
            continue;
        spans.categories[std::size_t(index)] = categoryByte;
        spans.instanceIds[std::size_t(index)] = id;
    }
}

void restorePreviousLabels(const FrameLabelSpans &spans, const PointLabelsFrameChangeInfo &info)
{
    const std::size_t count = std::min({info.pointIndices.size(), info.previousCategories.size(),
                                        info.previousInstanceIds.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t index = info.pointIndices[i];
        if (!spans.holds(index))
            continue;
        spans.categories[std::size_t(index)] = info.previousCategories[i];
        spans.instanceIds[std::size_t(index)] = info.previousInstanceIds[i];
    }
}

} // namespace

PointLabelsFrameChangeInfo
PointLabelsFrameChangeInfo::fromCurrentLabels(const FrameObjectInstanceSegmentationData &frame,
                                              std::vector<std::int64_t> pointIndices)
{
    PointLabelsFrameChangeInfo info;
    info.previousCategories.reserve(pointIndices.size());
    info.previousInstanceIds.reserve(pointIndices.size());
    for (const std::int64_t index : pointIndices) {
        info.previousCategories.push_back(frame.segmentationData.labelAt(index));
        info.previousInstanceIds.push_back(frame.segmentationData.instanceIdAt(index));
    }
    info.pointIndices = std::move(pointIndices);
    return info;
}

std::map<LidarFrameKey, PointLabelsFrameChangeInfo>
pointLabelsFrameChanges(const FigureData &data, const LidarPointIndicesPerFrame &pointIndices)
{
    std::map<LidarFrameKey, PointLabelsFrameChangeInfo> changes;
    for (const auto &[frameKey, indices] : pointIndices) {
        if (const auto *frame = data.frame(frameKey))
            changes.emplace(frameKey,
                            PointLabelsFrameChangeInfo::fromCurrentLabels(*frame, indices));
    }
    return changes;
}

AddToSelectionSegmentationChange::AddToSelectionSegmentationChange(
    int category, int instanceId,
    std::map<LidarFrameKey, AddToSelectionFrameChangeInfo> frameChanges,
    std::shared_ptr<PointOverrideRegistry> pointOverrideRegistry)
    : m_category(category), m_instanceId(instanceId), m_frameChanges(std::move(frameChanges)),
      m_pointOverrideRegistry(std::move(pointOverrideRegistry))
{}

FigureData AddToSelectionSegmentationChange::redo(const FigureData &current)
{
    return rewriteNamedFrames(
        current, m_frameChanges,
        [this](const AddToSelectionFrameChangeInfo &info, const FrameLabelSpans &spans,
               const LidarFrameKey &frameKey) {
            if (m_pointOverrideRegistry &&
                info.previousCategories.size() == info.pointIndices.size() &&
                info.previousInstanceIds.size() == info.pointIndices.size())
                m_pointOverrideRegistry->putFrameOriginals(
                    frameKey, spans.categories.size(), info.previousCategories,
                    info.previousInstanceIds, info.pointIndices);
            setPointLabels(spans, info.pointIndices, m_category, m_instanceId);
        });
}

FigureData AddToSelectionSegmentationChange::undo(const FigureData &current)
{
    return rewriteNamedFrames(current, m_frameChanges,
                              [](const AddToSelectionFrameChangeInfo &info,
                                 const FrameLabelSpans &spans,
                                 const LidarFrameKey &) { restorePreviousLabels(spans, info); });
}

SubtractFromSelectionSegmentationChange::SubtractFromSelectionSegmentationChange(
    int category, int instanceId,
    std::map<LidarFrameKey, SubtractFromSelectionFrameChangeInfo> frameChanges,
    std::shared_ptr<PointOverrideRegistry> pointOverrideRegistry)
    : m_category(category), m_instanceId(instanceId), m_frameChanges(std::move(frameChanges)),
      m_pointOverrideRegistry(std::move(pointOverrideRegistry))
{}

FigureData SubtractFromSelectionSegmentationChange::redo(const FigureData &current)
{
    return rewriteNamedFrames(
        current, m_frameChanges,
        [this](const SubtractFromSelectionFrameChangeInfo &info, const FrameLabelSpans &spans,
               const LidarFrameKey &frameKey) {
            if (!m_pointOverrideRegistry)
                return;
            const auto startUs = PointCloudPerfDebug::enabled() ? PointCloudPerfDebug::nowUs() : 0;
            m_pointOverrideRegistry->restoreFrameOriginals(spans.categories, frameKey,
                                                           spans.instanceIds, info.pointIndices);
            PointCloudPerfDebug::log([&] {
                const double restoreMs = double(PointCloudPerfDebug::nowUs() - startUs) / 1000.0;
                return QStringLiteral("subtract-redo: frame points=%1 cloneMs=%2 restoreMs=%3")
                    .arg(info.pointIndices.size())
                    .arg(0.0, 0, 'f', 1)
                    .arg(restoreMs, 0, 'f', 1);
            });
        });
}

FigureData SubtractFromSelectionSegmentationChange::undo(const FigureData &current)
{
    return rewriteNamedFrames(
        current, m_frameChanges,
        [this](const SubtractFromSelectionFrameChangeInfo &info, const FrameLabelSpans &spans,
               const LidarFrameKey &frameKey) {
            for (const std::int64_t index : info.pointIndices) {
                if (!spans.holds(index))
                    continue;
                if (m_pointOverrideRegistry)
                    m_pointOverrideRegistry->put(frameKey, spans.categories.size(), index,
                                                 spans.categories[std::size_t(index)],
                                                 spans.instanceIds[std::size_t(index)]);
            }
            setPointLabels(spans, info.pointIndices, m_category, m_instanceId);
        });
}

MergeInstancesSegmentationChange::MergeInstancesSegmentationChange(
    int targetInstanceId, int category, std::vector<int> sourceInstanceIds,
    std::map<LidarFrameKey, MergeFrameInfo> frameChanges,
    std::shared_ptr<PersistentInstanceRegistry> registry)
    : m_targetInstanceId(targetInstanceId), m_category(category),
      m_sourceInstanceIds(std::move(sourceInstanceIds)), m_frameChanges(std::move(frameChanges)),
      m_registry(std::move(registry))
{}

FigureData MergeInstancesSegmentationChange::redo(const FigureData &current)
{
    if (m_registry) {
        if (!m_savedInstances) {
            std::map<int, SavedInstanceBinding> saved;
            for (const int sourceId : m_sourceInstanceIds) {
                if (const auto uuid = m_registry->uuidForLocalId(sourceId))
                    saved.emplace(sourceId, SavedInstanceBinding{
                                                m_registry->categoryForLocalId(sourceId).value_or(
                                                    kSelectedWithoutCategory),
                                                *uuid});
            }
            m_savedInstances = std::move(saved);
        }
        m_registry->mergeInstances(m_sourceInstanceIds, m_targetInstanceId);
    }
    return rewriteNamedFrames(
        current, m_frameChanges,
        [this](const MergeFrameInfo &info, const FrameLabelSpans &spans, const LidarFrameKey &) {
            setPointLabels(spans, info.pointIndices, m_category, m_targetInstanceId);
        });
}

FigureData MergeInstancesSegmentationChange::undo(const FigureData &current)
{
    if (m_registry && m_savedInstances) {
        for (const auto &[localId, binding] : *m_savedInstances) {
            if (localId != m_targetInstanceId)
                m_registry->restoreInstance(localId, binding.categoryId, binding.uuid);
        }
    }
    return rewriteNamedFrames(current, m_frameChanges,
                              [](const MergeFrameInfo &info, const FrameLabelSpans &spans,
                                 const LidarFrameKey &) { restorePreviousLabels(spans, info); });
}

SplitInstanceSegmentationChange::SplitInstanceSegmentationChange(
    int newInstanceId, int category, std::map<LidarFrameKey, SplitFrameInfo> frameChanges,
    std::shared_ptr<PersistentInstanceRegistry> registry)
    : m_newInstanceId(newInstanceId), m_category(category), m_frameChanges(std::move(frameChanges)),
      m_registry(std::move(registry))
{}

FigureData SplitInstanceSegmentationChange::redo(const FigureData &current)
{
    if (m_registry && m_savedInstance) {
        m_registry->restoreInstance(m_newInstanceId, m_savedInstance->categoryId,
                                    m_savedInstance->uuid);
        m_savedInstance.reset();
    }
    return rewriteNamedFrames(
        current, m_frameChanges,
        [this](const SplitFrameInfo &info, const FrameLabelSpans &spans, const LidarFrameKey &) {
            setPointLabels(spans, info.pointIndices, m_category, m_newInstanceId);
        });
}

FigureData SplitInstanceSegmentationChange::undo(const FigureData &current)
{
    if (m_registry) {
        const auto uuid = m_registry->uuidForLocalId(m_newInstanceId);
        const auto category = m_registry->categoryForLocalId(m_newInstanceId);
        if (uuid && category)
            m_savedInstance = SavedInstanceBinding{*category, *uuid};
        m_registry->removeInstance(m_newInstanceId);
    }
    return rewriteNamedFrames(current, m_frameChanges,
                              [](const SplitFrameInfo &info, const FrameLabelSpans &spans,
                                 const LidarFrameKey &) { restorePreviousLabels(spans, info); });
}

} // namespace annotation_editor
