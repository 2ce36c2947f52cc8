#include "halvane/datasets/sequences/models/sequence_frame.h"

#include "kestrum_api/models/camera_calibration_data.h"
#include "kestrum_api/models/lidar_calibration_data.h"

#include <stdexcept>

namespace halvane::sequences {

namespace {

template <typename Record>
bool sameSharedRecord(const std::shared_ptr<const Record> &a,
                      const std::shared_ptr<const Record> &b)
{
    if (a == b)
        return true;
    return a && b && *a == *b;
}

bool sameCameraCalibrations(const std::optional<Frame::CameraCalibrations> &a,
                            const std::optional<Frame::CameraCalibrations> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->size() != b->size())
        return false;
    for (auto left = a->begin(), right = b->begin(); left != a->end(); ++left, ++right) {
        if (left->first != right->first || !sameSharedRecord(left->second, right->second))
            return false;
    }
    return true;
}

} // namespace

Frame::Frame(Fields fields, std::optional<Eigen::Vector3d> sensorPosition,
             std::optional<Eigen::Quaterniond> sensorHeading)
    : m_fields(std::move(fields))
{
    if (!sensorPosition)
        return;
    if (!sensorHeading)
        throw std::invalid_argument("A frame with a sensor position needs a sensor heading");
    m_sensor = kestrum::common::LidarSensor::withCalibrationData(m_fields.calibrationData.get(),
                                                                 *sensorPosition, *sensorHeading);
}

bool Frame::operator==(const Frame &other) const
{
    const Fields &a = m_fields;
    const Fields &b = other.m_fields;
    return a.uid == b.uid && a.index == b.index && a.frameKey == b.frameKey &&
           a.assetUrl == b.assetUrl && a.imageUrls == b.imageUrls && a.gpuImages == b.gpuImages &&
           a.phase1LabelsUrl == b.phase1LabelsUrl && a.phase1ColorsUrl == b.phase1ColorsUrl &&
           a.phase1IntensitiesUrl == b.phase1IntensitiesUrl &&
           a.phase1CuboidsUrl == b.phase1CuboidsUrl && a.totalPoints == b.totalPoints &&
           a.exportSnippet == b.exportSnippet &&
           sameSharedRecord(a.calibrationData, b.calibrationData) &&
           sameCameraCalibrations(a.cameraCalibrationData, b.cameraCalibrationData) &&
           m_sensor == other.m_sensor && a.assetVersion == b.assetVersion &&
           a.phase1LabelsVersion == b.phase1LabelsVersion &&
           a.phase1IntensitiesVersion == b.phase1IntensitiesVersion;
}

} // namespace halvane::sequences
