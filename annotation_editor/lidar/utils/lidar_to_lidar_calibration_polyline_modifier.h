#pragma once

#include "annotation_editor/lidar/utils/point_cloud_display_configs.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "kestrum_core/state/cubit.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <Eigen/Core>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace annotation_editor {

class PointCloudPolylineFigure;

struct LidarToLidarCalibrationPolylineModifierState
{
    bool active = false;
    std::vector<kestrum::common::LidarFrame> frames;
    std::optional<kestrum::common::LidarFrame> selectedFrame;
    std::vector<std::shared_ptr<const PointCloudPolylineFigure>> initialPolylines;
    // The polylines with their points moved by the latest calibration change.
    std::vector<std::shared_ptr<const PointCloudPolylineFigure>> currentPolylines;
    // Uids of the points whose owning frame is the selected frame.
    QSet<QUuid> pointsToTransform;

    bool operator==(const LidarToLidarCalibrationPolylineModifierState &) const = default;
};

// Moves the point-cloud polylines with the lidar-to-lidar calibration being edited. At init it
// records every control point and gives it to the frame whose sensor owns it (the nearest sensor
// looking towards it; the first frame always counts); each calibration change then moves every
// point by the change of its frame's calibration, always from the recorded positions. A burst
// of changes less than 100 ms apart is applied once, 100 ms after the last; closing the holder
// drops a change still waiting.
class LidarToLidarCalibrationPolylineModifier final
    : public kestrum::core::Cubit<LidarToLidarCalibrationPolylineModifierState>
{
    Q_OBJECT

public:
    static constexpr auto kApplyDelay = std::chrono::milliseconds(100);

    explicit LidarToLidarCalibrationPolylineModifier(kestrum::core::Clock &clock,
                                                     QObject *parent = nullptr);
    ~LidarToLidarCalibrationPolylineModifier() override;

    void onFramesLoaded(std::vector<kestrum::common::LidarFrame> frames);
    void init(std::vector<std::shared_ptr<const PointCloudPolylineFigure>> polylines,
              std::optional<kestrum::common::LidarFrame> selectedFrame);
    void setSelectedFrame(std::optional<kestrum::common::LidarFrame> frame);
    void onLidarToLidarCalibrationChanged(std::optional<LidarToLidarCalibrationByFrame> latest,
                                          LidarToLidarCalibrationByFrame initial);

    // The owning frame of a point among the state's frames; none when no frame is a candidate.
    [[nodiscard]] std::optional<kestrum::common::LidarFrame>
    getClosestFrameSensorToPoint(const Eigen::Vector3d &point) const;
    // Whether the point lies ahead (local +x) of the frame's sensor, with the selected frame's
    // calibration delta applied to the sensor.
    [[nodiscard]] bool
    isControlPointAheadOfFrameSensor(const Eigen::Vector3d &point,
                                     const kestrum::common::LidarFrame &frame) const;

protected:
    void onClose() override;

private:
    struct QueuedCalibration
    {
        std::optional<LidarToLidarCalibrationByFrame> latest;
        LidarToLidarCalibrationByFrame initial;
    };

    [[nodiscard]] std::optional<kestrum::common::LidarFrame>
    closestFrame(const Eigen::Vector3d &point,
                 const std::optional<kestrum::common::LidarFrame> &selected) const;
    [[nodiscard]] static bool isAhead(const Eigen::Vector3d &point,
                                      const kestrum::common::LidarFrame &frame,
                                      const std::optional<kestrum::common::LidarFrame> &selected);
    void applyQueuedChange();
    void applyCalibrationChange(const std::optional<LidarToLidarCalibrationByFrame> &latest,
                                const LidarToLidarCalibrationByFrame &initial);

    kestrum::core::Clock &m_clock;
    std::unique_ptr<kestrum::core::ClockTimer> m_pendingTimer;
    std::optional<QueuedCalibration> m_queued;
    QHash<QUuid, Eigen::Vector3d> m_recordedPositions;
    QHash<QUuid, std::optional<kestrum::common::LidarFrame>> m_owningFrames;
};

} // namespace annotation_editor
