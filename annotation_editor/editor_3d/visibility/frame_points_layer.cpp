#include "annotation_editor/editor_3d/visibility/frame_points_layer.h"

namespace annotation_editor {

FramePointsLayer::FramePointsLayer(const kestrum::common::LidarFrame &frame)
    : m_key(frame.frameKey.key), m_frameKey(frame.frameKey), m_pointArray(frame.data.points),
      m_sensor(frame.data.sensor), m_cameraImages(frame.data.cameraImages),
      m_cameraCalibrations(frame.cameraCalibrationData)
{}

LidarFrameOverview LidarFrameOverview::fromFrame(const kestrum::common::LidarFrame &frame)
{
    return {frame.frameKey, frame.data.sensor.positionWithCalibrationDelta, frame.data.timestamp};
}

bool LidarFrameOverviewOrder::operator()(const LidarFrameOverview &a,
                                         const LidarFrameOverview &b) const
{
    if (a.timestamp != b.timestamp)
        return a.timestamp < b.timestamp;
    if (a.frameKey.index != b.frameKey.index)
        return a.frameKey.index < b.frameKey.index;
    return a.frameKey.key < b.frameKey.key;
}

} // namespace annotation_editor
