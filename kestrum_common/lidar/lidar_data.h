#pragma once

#include "kestrum_common/camera/camera_model.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <Eigen/Geometry>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kestrum::api {
struct LidarCalibrationData;
}

namespace kestrum::binary {
class KestrumBinary;
class TypedArray;
} // namespace kestrum::binary

namespace kestrum::common {

struct IndexCameraSensorId
{
    std::int64_t index = 0;
    bool operator==(const IndexCameraSensorId &) const = default;
};

struct StringCodeCameraSensorId
{
    QString code;
    bool operator==(const StringCodeCameraSensorId &) const = default;
};

// Which camera of a frame: its position in the image list or its sensor code.
using CameraSensorId = std::variant<IndexCameraSensorId, StringCodeCameraSensorId>;
// "Camera 3" or the code.
[[nodiscard]] QString toString(const CameraSensorId &id);
// The key of per-camera data: the index in decimal or the code.
[[nodiscard]] QString strUid(const CameraSensorId &id);

// doubleSphere for exactly "doublesphere", else pinhole.
[[nodiscard]] CameraModel cameraModelFromString(const std::optional<QString> &text);
[[nodiscard]] QString toString(CameraModel model);

// Prefix of image addresses in point-file metadata (followed by "3d_demo/" and the path): a
// deployment value.
[[nodiscard]] QString demoMediaBaseUrl();

struct LidarCameraImage
{
    double fx = 0, fy = 0, cx = 0, cy = 0;
    double k1 = 0, k2 = 0, p1 = 0, p2 = 0, k3 = 0, k4 = 0;
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    Eigen::Quaterniond heading = Eigen::Quaterniond::Identity();
    CameraModel model = CameraModel::pinhole;
    double xi = 0, alpha = 0;
    QString imageUrl;
    std::optional<QString> gpuImageUrl;
    CameraSensorId sensorId;
    std::int64_t frameIndex = 0;
    std::optional<QDateTime> timestamp;

    // Last path segment of the image address; StateError when it has none.
    [[nodiscard]] QString fileName() const;
    // Not frameIndex, not timestamp.
    bool operator==(const LidarCameraImage &other) const;
};

// The pose of a frame's lidar sensor, raw and after the frame's calibration delta.
struct LidarSensor
{
    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    Eigen::Quaterniond heading = Eigen::Quaterniond::Identity();
    Eigen::Vector3d positionWithCalibrationDelta = Eigen::Vector3d::Zero();
    Eigen::Quaterniond headingWithCalibrationDelta = Eigen::Quaterniond::Identity();

    LidarSensor() = default;
    // Normalises both headings.
    LidarSensor(const Eigen::Vector3d &position, const Eigen::Vector3d &calibratedPosition,
                const Eigen::Quaterniond &heading, const Eigen::Quaterniond &calibratedHeading);
    [[nodiscard]] static LidarSensor
    withCalibrationData(const api::LidarCalibrationData *calibration,
                        const Eigen::Vector3d &position, const Eigen::Quaterniond &heading);
    [[nodiscard]] Eigen::Quaternionf threeQuaternionWithCalibrationDelta() const
    {
        return headingWithCalibrationDelta.cast<float>();
    }
    bool operator==(const LidarSensor &other) const;
};

// The data of one frame: half-precision points, the sensor pose, the images and the time.
struct LidarData
{
    std::shared_ptr<binary::TypedArray> points;
    LidarSensor sensor;
    std::vector<LidarCameraImage> cameraImages;
    QDateTime timestamp;
    std::optional<std::vector<LidarCameraImage>> allCameraImages;

    // Images move rigidly with the sensor when a non-identity delta is given.
    [[nodiscard]] static LidarData
    applySensorCalibrationToImages(const api::LidarCalibrationData *calibration,
                                   std::vector<LidarCameraImage> images, const QDateTime &timestamp,
                                   std::shared_ptr<binary::TypedArray> points,
                                   const LidarSensor &sensor);
    // Points compare by identity.
    bool operator==(const LidarData &other) const;
};

namespace lidar_data_serializer {

// Seconds from a number in seconds, milliseconds (13 integer digits), microseconds (16) or
// nanoseconds (19). FormatException "Unknown timestamp type" for a non-number.
[[nodiscard]] double convertTimestampToSeconds(const nlohmann::ordered_json &value);
// Local time at the seconds; RangeError outside the representable range or for NaN.
[[nodiscard]] QDateTime timeFromSeconds(double seconds);
[[nodiscard]] LidarCameraImage parseImageJson(const nlohmann::ordered_json &image,
                                              std::int64_t positionInList, std::int64_t frameIndex);
// Reads a point file's metadata and points once the container has them; the task keeps what
// it needs (the container's results and a copy of the delta), so the arguments may go away
// while it waits. Fails with TypeError, FormatException or RangeError; nothing is partially
// returned.
[[nodiscard]] QCoro::Task<LidarData> fromKlp(const binary::KestrumBinary &file,
                                             const api::LidarCalibrationData *calibration,
                                             std::int64_t frameIndex);

} // namespace lidar_data_serializer

} // namespace kestrum::common
