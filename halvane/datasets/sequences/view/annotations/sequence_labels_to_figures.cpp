#include "halvane/datasets/sequences/view/annotations/sequence_labels_to_figures.h"

#include "halvane/datasets/sequences/models/sequence_known_label.h"

#include <annotation_editor/editor/uid_generator.h>
#include <annotation_editor/tools/lidar_segmentation/lidar_object_instance_segmentation_figure.h>
#include <annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h>
#include <kestrum_binary/typed_array.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>
#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/segmentation/labels_loader_state.h>

#include <limits>
#include <stdexcept>

namespace halvane::sequences {

namespace {

using kestrum::common::ListBasedSegmentationData;

constexpr int kLowestRegistryInstanceId = 1;
constexpr int kHighestRegistryInstanceId = 65534;
constexpr std::size_t kInstanceIdCount = std::size_t(std::numeric_limits<std::uint16_t>::max()) + 1;

std::size_t labelledPointCount(const ListBasedSegmentationData &data)
{
    const auto &labels = data.labels().array;
    const auto &ids = data.instanceIds().array;
    if (!labels || !ids)
        return 0;
    return std::min(labels->size(), ids->size());
}

} // namespace

std::shared_ptr<annotation_editor::PersistentInstanceRegistry>
SequenceLabelsToFigures::buildPersistentInstanceRegistry(
    const kestrum::common::LabelsLoaderState &labels,
    const std::vector<SequenceKnownLabel> &knownLabels)
{
    const auto input = buildInstanceRegistry(labels, knownLabels);
    if (!input)
        return nullptr;
    const std::vector<std::pair<int, QString>> uuidTexts(input->objectUidOfInstance.begin(),
                                                         input->objectUidOfInstance.end());
    const std::map<int, int> categories(input->categoryOfInstance.begin(),
                                        input->categoryOfInstance.end());
    auto registry = std::make_shared<annotation_editor::PersistentInstanceRegistry>();
    try {
        registry->loadFromMetadata(uuidTexts, categories, input->stuffCategories);
    } catch (const std::invalid_argument &error) {
        kestrum::telemetry::debugPrintException(error);
        return nullptr;
    }
    return registry;
}

std::optional<SequenceInstanceRegistryInput>
SequenceLabelsToFigures::buildInstanceRegistry(const kestrum::common::LabelsLoaderState &labels,
                                               const std::vector<SequenceKnownLabel> &knownLabels)
{
    std::map<int, QString> merged;
    for (const auto &[frameKey, instanceMap] : labels.instanceMapByFrameKey) {
        for (const auto &[instanceId, objectUid] : instanceMap)
            merged.insert_or_assign(instanceId, objectUid);
    }
    if (merged.empty())
        return std::nullopt;

    // Category per instance, first seen wins, remembering the order of first sight.
    std::vector<std::int16_t> categoryOf(kInstanceIdCount, -1);
    std::vector<int> firstSeenOrder;
    if (labels.labels.data) {
        for (const auto &[frameKey, data] : *labels.labels.data) {
            const std::size_t count = labelledPointCount(data);
            const auto &categories = *data.labels().array;
            const auto &ids = *data.instanceIds().array;
            for (std::size_t point = 0; point < count; ++point) {
                const std::uint16_t id = ids[point];
                if (id == 0 || categoryOf[id] >= 0)
                    continue;
                categoryOf[id] = categories[point];
                firstSeenOrder.push_back(id);
            }
        }
    }

    SequenceInstanceRegistryInput input;
    for (const SequenceKnownLabel &label : knownLabels) {
        if (!label.isCountable)
            input.stuffCategories.insert(label.code);
    }

    m_remap.clear();
    std::map<int, int> canonicalOfCategory;
    for (const int id : firstSeenOrder) {
        const int category = categoryOf[id];
        if (!input.stuffCategories.contains(category))
            continue;
        const auto [canonical, inserted] = canonicalOfCategory.emplace(category, id);
        if (!inserted)
            m_remap.emplace(id, canonical->second);
    }
    m_remapLookup.clear();
    if (!m_remap.empty()) {
        m_remapLookup.resize(kInstanceIdCount);
        for (std::size_t id = 0; id < kInstanceIdCount; ++id)
            m_remapLookup[id] = static_cast<std::uint16_t>(id);
        for (const auto &[from, to] : m_remap)
            m_remapLookup[std::size_t(from)] = static_cast<std::uint16_t>(to);
    }

    for (const auto &[id, objectUid] : merged) {
        if (id < kLowestRegistryInstanceId || id > kHighestRegistryInstanceId ||
            m_remap.contains(id))
            continue;
        input.objectUidOfInstance.emplace(id, objectUid);
        if (categoryOf[std::size_t(id)] >= 0)
            input.categoryOfInstance.emplace(
                id, static_cast<std::uint8_t>(categoryOf[std::size_t(id)]));
    }
    return input;
}

SequenceInstanceFramePresence
SequenceLabelsToFigures::framePresence(const kestrum::common::LabelsLoaderState &labels)
{
    SequenceInstanceFramePresence presence;
    if (!labels.labels.data)
        return presence;
    std::vector<std::uint8_t> seen(kInstanceIdCount);
    for (const auto &[frameKey, data] : *labels.labels.data) {
        const std::size_t count = labelledPointCount(data);
        if (count == 0)
            continue;
        std::fill(seen.begin(), seen.end(), 0);
        const std::uint8_t *categories = data.labels().array->data();
        const std::uint16_t *ids = data.instanceIds().array->data();
        for (std::size_t point = 0; point < count; ++point) {
            // Branch-free: instance 0 and pending selections are cleared below.
            seen[ids[point]] |=
                static_cast<std::uint8_t>(categories[point] != kPendingSelectionCategory);
        }
        seen[0] = 0;
        for (std::size_t id = 1; id < kInstanceIdCount; ++id) {
            if (seen[id])
                presence[int(id)].insert(frameKey);
        }
    }
    return presence;
}

std::shared_ptr<ListBasedSegmentationData::InstanceIdArray>
SequenceLabelsToFigures::remapStuffInstanceIds(
    const ListBasedSegmentationData::InstanceIdArray &instanceIds) const
{
    auto copy = std::make_shared<ListBasedSegmentationData::InstanceIdArray>(instanceIds);
    if (m_remapLookup.empty())
        return copy;
    const std::uint16_t *lookup = m_remapLookup.data();
    for (std::uint16_t &id : *copy)
        id = lookup[id];
    return copy;
}

annotation_editor::LidarObjectInstanceSegmentationFigure
SequenceLabelsToFigures::createSegmentationFigure(
    const kestrum::common::LabelsLoaderState &labels,
    const kestrum::common::LidarSequence &loadedFrames) const
{
    if (!labels.labels.data)
        throw std::logic_error("Labels must be loaded");
    std::map<kestrum::common::LidarFrameKey, const kestrum::common::LidarFrame *> loaded;
    for (const auto &frame : loadedFrames.frames())
        loaded[frame.frameKey] = &frame;

    std::vector<annotation_editor::FrameObjectInstanceSegmentationData> frames;
    for (const auto &[frameKey, data] : *labels.labels.data) {
        const auto found = loaded.find(frameKey);
        if (found == loaded.end())
            continue;
        const auto &points = found->second->data.points;
        const std::size_t pointCount = points ? std::size_t(points->length() / 3) : 0;
        const auto &categories = data.labels().array;
        std::shared_ptr<ListBasedSegmentationData::LabelArray> labelCopy;
        std::shared_ptr<ListBasedSegmentationData::InstanceIdArray> idCopy;
        if (categories && !categories->empty()) {
            const auto &ids = data.instanceIds().array;
            if (categories->size() != pointCount || !ids || ids->size() != pointCount)
                throw std::logic_error("Data integrity issue");
            labelCopy = std::make_shared<ListBasedSegmentationData::LabelArray>(*categories);
            idCopy = remapStuffInstanceIds(*ids);
        } else {
            labelCopy = std::make_shared<ListBasedSegmentationData::LabelArray>(pointCount);
            idCopy = std::make_shared<ListBasedSegmentationData::InstanceIdArray>(pointCount);
        }
        frames.push_back({frameKey, ListBasedSegmentationData(labelCopy, idCopy)});
    }
    return annotation_editor::LidarObjectInstanceSegmentationFigure(
        annotation_editor::UidGenerator::getUid(),
        annotation_editor::LidarObjectInstanceSegmentationFigureData(std::move(frames)));
}

} // namespace halvane::sequences
