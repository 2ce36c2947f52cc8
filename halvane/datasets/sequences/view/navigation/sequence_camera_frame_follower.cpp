#include "halvane/datasets/sequences/view/navigation/sequence_camera_frame_follower.h"

namespace halvane::sequences {

namespace {

kestrum::common::LidarSensor
cuboidPoseAsSensor(const kestrum::common::pointcloud::PointCloudCuboid &cuboid)
{
    const Eigen::Vector3d position = cuboid.getWorldThreePosition(true).cast<double>();
    const Eigen::Quaterniond rotation = cuboid.getWorldThreeQuaternion(true);
    return kestrum::common::LidarSensor(position, position, rotation, rotation);
}

} // namespace

SequenceCameraFrameFollower::SequenceCameraFrameFollower(
    Inputs inputs, std::optional<kestrum::common::LidarFrame> initial)
    : m_inputs(std::move(inputs)), m_previous(std::move(initial))
{}

void SequenceCameraFrameFollower::onSelectedFrameChanged(
    const std::optional<kestrum::common::LidarFrame> &frame)
{
    if (frame && m_inputs.isolateFrame)
        m_inputs.isolateFrame(*frame);
    if (frame && m_inputs.cameraLocked && m_inputs.cameraLocked()) {
        const CuboidsByFrame *cuboids =
            m_inputs.selectedCuboidFrames ? m_inputs.selectedCuboidFrames() : nullptr;
        if (cuboids) {
            if (m_previous)
                followSelectedCuboid(*cuboids, frame->frameKey, m_previous->frameKey);
        } else if (m_previous) {
            if (auto *camera = m_inputs.camera ? m_inputs.camera() : nullptr)
                camera->followSensorChange(m_previous->sensor, frame->sensor);
        } else {
            // The first frame seen while locked only becomes the reference of the next one.
            return;
        }
    }
    m_previous = frame;
}

void SequenceCameraFrameFollower::followSelectedCuboid(
    const CuboidsByFrame &cuboids, const kestrum::common::LidarFrameKey &next,
    const kestrum::common::LidarFrameKey &previous)
{
    const auto inNext = cuboids.find(next);
    const auto inPrevious = cuboids.find(previous);
    if (inNext == cuboids.end() || inPrevious == cuboids.end())
        return;
    if (auto *camera = m_inputs.camera ? m_inputs.camera() : nullptr)
        camera->followSensorChange(cuboidPoseAsSensor(inPrevious->second),
                                   cuboidPoseAsSensor(inNext->second));
}

} // namespace halvane::sequences
