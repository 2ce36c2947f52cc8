#pragma once

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"
#include "kestrum_core/async/async_resource.h"

#include <QString>
#include <QUrl>

#include <map>
#include <set>

namespace kestrum::common {

// The label file of a frame could not be loaded.
struct LabelLoadError
{
    QUrl uri;
    bool operator==(const LabelLoadError &) const = default;
};

using LabelsByFrameKey = std::map<LidarFrameKey, ListBasedSegmentationData>;
using InstanceMap = std::map<int, QString>;
using InstanceMapsByFrameKey = std::map<LidarFrameKey, InstanceMap>;

struct LabelsLoaderState
{
    core::AsyncResource<LabelsByFrameKey> labels;
    InstanceMapsByFrameKey instanceMapByFrameKey;
    std::map<LidarFrameKey, LabelLoadError> errorsByFrameKey;
    std::set<LidarFrameKey> retryingKeys;

    bool operator==(const LabelsLoaderState &) const = default;
};

} // namespace kestrum::common
