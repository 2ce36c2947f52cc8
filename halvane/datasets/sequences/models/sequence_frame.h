#pragma once

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/lidar/box3.h"
#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace kestrum::api {
struct CameraCalibrationData;
struct LidarCalibrationData;
} // namespace kestrum::api

namespace halvane::sequences {

// One frame of a sequence as the app holds it. Immutable; its sensor pose is computed once,
// in the constructor.
class Frame
{
public:
    using CameraCalibrations =
        std::map<QString, std::shared_ptr<const kestrum::api::CameraCalibrationData>>;

    struct Fields
    {
        QUuid uid;
        int index = 0;
        kestrum::common::LidarFrameKey frameKey;
        QString assetUrl;
        QStringList imageUrls;
        std::optional<QStringList> gpuImages;
        std::optional<QString> phase1LabelsUrl;
        std::optional<QString> phase1ColorsUrl;
        std::optional<QString> phase1IntensitiesUrl;
        std::optional<QString> phase1CuboidsUrl;
        std::int64_t totalPoints = 0;
        std::optional<kestrum::common::Box3> frameBox;
        std::optional<kestrum::api::JsonObject> exportSnippet;
        std::shared_ptr<const kestrum::api::LidarCalibrationData> calibrationData;
        std::optional<CameraCalibrations> cameraCalibrationData;
        std::optional<QString> assetVersion;
        std::optional<QString> phase1LabelsVersion;
        std::optional<QString> phase1IntensitiesVersion;
    };

    // The raw sensor pose: absent without a position; a position needs a heading
    // (std::invalid_argument otherwise). The calibration data is applied on top.
    Frame(Fields fields, std::optional<Eigen::Vector3d> sensorPosition,
          std::optional<Eigen::Quaterniond> sensorHeading);

    [[nodiscard]] const Fields &fields() const { return m_fields; }
    [[nodiscard]] const QUuid &uid() const { return m_fields.uid; }
    [[nodiscard]] int index() const { return m_fields.index; }
    [[nodiscard]] const kestrum::common::LidarFrameKey &frameKey() const
    {
        return m_fields.frameKey;
    }
    [[nodiscard]] std::int64_t totalPoints() const { return m_fields.totalPoints; }
    [[nodiscard]] const std::optional<kestrum::common::LidarSensor> &sensor() const
    {
        return m_sensor;
    }

    // Every field but the frame box.
    [[nodiscard]] bool operator==(const Frame &other) const;

private:
    Fields m_fields;
    std::optional<kestrum::common::LidarSensor> m_sensor;
};

} // namespace halvane::sequences
