#pragma once

#include "kestrum_common/lidar/lidar_frame.h"

#include <QDateTime>

#include <memory>
#include <optional>
#include <vector>

namespace annotation_editor {

// The points of one frame as one layer of the 3D scene; layers are equal when their keys are.
class FramePointsLayer
{
public:
    explicit FramePointsLayer(const kestrum::common::LidarFrame &frame);

    [[nodiscard]] const QString &key() const { return m_key; }
    [[nodiscard]] const kestrum::common::LidarFrameKey &frameKey() const { return m_frameKey; }
    // Half-precision x, y, z values.
    [[nodiscard]] const std::shared_ptr<kestrum::binary::TypedArray> &pointArray() const
    {
        return m_pointArray;
    }
    [[nodiscard]] const kestrum::common::LidarSensor &sensor() const { return m_sensor; }
    [[nodiscard]] const std::vector<kestrum::common::LidarCameraImage> &cameraImages() const
    {
        return m_cameraImages;
    }
    [[nodiscard]] const std::optional<kestrum::api::JsonObject> &cameraCalibrations() const
    {
        return m_cameraCalibrations;
    }

    [[nodiscard]] bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Whether the point array's axes were already turned to the scene's (done once per layer,
    // in place, by the point-cloud visualizer).
    [[nodiscard]] bool axesConverted() const { return m_axesConverted; }
    void markAxesConverted() { m_axesConverted = true; }

    bool operator==(const FramePointsLayer &other) const { return m_key == other.m_key; }

private:
    QString m_key;
    kestrum::common::LidarFrameKey m_frameKey;
    std::shared_ptr<kestrum::binary::TypedArray> m_pointArray;
    kestrum::common::LidarSensor m_sensor;
    std::vector<kestrum::common::LidarCameraImage> m_cameraImages;
    std::optional<kestrum::api::JsonObject> m_cameraCalibrations;
    bool m_visible = false;
    bool m_axesConverted = false;
};

using FramePointsLayerPtr = std::shared_ptr<FramePointsLayer>;

// A loaded frame as the frames repository announces it; ordered by timestamp, then by the
// frame's index in the sequence.
struct LidarFrameOverview
{
    kestrum::common::LidarFrameKey frameKey;
    Eigen::Vector3d sensorPosition = Eigen::Vector3d::Zero();
    QDateTime timestamp;

    [[nodiscard]] static LidarFrameOverview fromFrame(const kestrum::common::LidarFrame &frame);

    bool operator==(const LidarFrameOverview &) const = default;
};

struct LidarFrameOverviewOrder
{
    bool operator()(const LidarFrameOverview &a, const LidarFrameOverview &b) const;
};

} // namespace annotation_editor
