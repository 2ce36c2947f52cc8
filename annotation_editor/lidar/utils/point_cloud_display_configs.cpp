#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"

namespace annotation_editor {

const FigurePointsFilterFrame *
FigurePointsFilter::frameData(const kestrum::common::LidarFrameKey &frameKey) const
{
    for (const auto &data : figureData) {
        if (data.frameKey == frameKey)
            return &data;
    }
    return nullptr;
}

} // namespace annotation_editor
