#include "kestrum_common/mask/list_based_segmentation_data.h"

#include <stdexcept>

namespace kestrum::common {

ListBasedSegmentationData::ListBasedSegmentationData(
    std::shared_ptr<LabelArray> pointLabels, std::shared_ptr<InstanceIdArray> pointInstanceIds)
{
    if (!pointLabels)
        throw std::invalid_argument("Point labels are required");
    if (!pointInstanceIds)
        pointInstanceIds = std::make_shared<InstanceIdArray>(pointLabels->size(), 0);
    m_labels = {std::move(pointLabels), 0};
    m_instanceIds = {std::move(pointInstanceIds), 0};
}

ListBasedSegmentationData::ListBasedSegmentationData(
    core::MutableLongArray<LabelArray> labels, core::MutableLongArray<InstanceIdArray> instanceIds)
    : m_labels(std::move(labels)), m_instanceIds(std::move(instanceIds))
{}

std::uint8_t ListBasedSegmentationData::labelAt(std::int64_t pointIndex) const
{
    const auto &array = m_labels.array;
    if (!array || pointIndex < 0 || static_cast<std::uint64_t>(pointIndex) >= array->size())
        return 0;
    return (*array)[static_cast<std::size_t>(pointIndex)];
}

std::uint16_t ListBasedSegmentationData::instanceIdAt(std::int64_t pointIndex) const
{
    const auto &array = m_instanceIds.array;
    if (!array || pointIndex < 0 || static_cast<std::uint64_t>(pointIndex) >= array->size())
        return 0;
    return (*array)[static_cast<std::size_t>(pointIndex)];
}

ListBasedSegmentationData
ListBasedSegmentationData::copyWith(core::MutableLongArray<LabelArray> labels,
                                    core::MutableLongArray<InstanceIdArray> instanceIds) const
{
    return ListBasedSegmentationData(std::move(labels), std::move(instanceIds));
}

} // namespace kestrum::common
