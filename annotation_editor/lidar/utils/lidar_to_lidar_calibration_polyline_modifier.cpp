#include "annotation_editor/lidar/utils/lidar_to_lidar_calibration_polyline_modifier.h"

#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"
#include "kestrum_core/time/clock.h"

#include <Eigen/Geometry>

namespace annotation_editor {

using kestrum::common::LidarFrame;

namespace {

const LidarToLidarFrameCalibrationParams *
calibrationParamsAt(const LidarToLidarCalibrationByFrame &calibration, std::int64_t frameIndex)
{
    const auto found = calibration.find(static_cast<int>(frameIndex));
    return found == calibration.end() ? nullptr : &found->second;
}

} // namespace

LidarToLidarCalibrationPolylineModifier::LidarToLidarCalibrationPolylineModifier(
    kestrum::core::Clock &clock, QObject *parent)
    : Cubit({}, parent), m_clock(clock)
{}

LidarToLidarCalibrationPolylineModifier::~LidarToLidarCalibrationPolylineModifier()
{
    close();
}

void LidarToLidarCalibrationPolylineModifier::onFramesLoaded(std::vector<LidarFrame> frames)
{
    auto next = state();
    next.frames = std::move(frames);
    emit(std::move(next));
}

void LidarToLidarCalibrationPolylineModifier::init(
    std::vector<std::shared_ptr<const PointCloudPolylineFigure>> polylines,
    std::optional<LidarFrame> selectedFrame)
{
    if (isClosed())
        return;
    m_recordedPositions.clear();
    m_owningFrames.clear();
    for (const auto &figure : polylines) {
        for (const auto &point : figure->polyline().points()) {
            const Eigen::Vector3d position(point.x(), point.y(), point.z());
            m_recordedPositions.insert(point.uid(), position);
            m_owningFrames.insert(point.uid(), closestFrame(position, selectedFrame));
        }
    }
    auto next = state();
    next.selectedFrame = std::move(selectedFrame);
    next.active = true;
    next.initialPolylines = polylines;
    next.currentPolylines = std::move(polylines);
    emit(std::move(next));
}

void LidarToLidarCalibrationPolylineModifier::setSelectedFrame(std::optional<LidarFrame> frame)
{
    auto next = state();
    next.pointsToTransform.clear();
    if (frame) {
        for (auto owner = m_owningFrames.cbegin(); owner != m_owningFrames.cend(); ++owner) {
            if (owner.value() && owner.value()->frameKey.index == frame->frameKey.index)
                next.pointsToTransform.insert(owner.key());
        }
    }
    next.selectedFrame = std::move(frame);
    emit(std::move(next));
}

void LidarToLidarCalibrationPolylineModifier::onLidarToLidarCalibrationChanged(
    std::optional<LidarToLidarCalibrationByFrame> latest, LidarToLidarCalibrationByFrame initial)
{
    if (isClosed())
        return;
    m_queued = QueuedCalibration{std::move(latest), std::move(initial)};
    if (!m_pendingTimer) {
        m_pendingTimer = m_clock.createTimer();
        connect(m_pendingTimer.get(), &kestrum::core::ClockTimer::timeout, this,
                [this] { applyQueuedChange(); });
    }
    m_pendingTimer->stop();
    m_pendingTimer->start(kApplyDelay, true);
}

void LidarToLidarCalibrationPolylineModifier::applyQueuedChange()
{
    if (!m_queued || isClosed())
        return;
    const auto change = std::move(*m_queued);
    m_queued.reset();
    applyCalibrationChange(change.latest, change.initial);
}

std::optional<LidarFrame> LidarToLidarCalibrationPolylineModifier::getClosestFrameSensorToPoint(
    const Eigen::Vector3d &point) const
{
    return closestFrame(point, state().selectedFrame);
}

bool LidarToLidarCalibrationPolylineModifier::isControlPointAheadOfFrameSensor(
    const Eigen::Vector3d &point, const LidarFrame &frame) const
{
    return isAhead(point, frame, state().selectedFrame);
}

std::optional<LidarFrame> LidarToLidarCalibrationPolylineModifier::closestFrame(
    const Eigen::Vector3d &point, const std::optional<LidarFrame> &selected) const
{
    std::optional<LidarFrame> best;
    double bestDistance = 0;
    for (const auto &frame : state().frames) {
        if (frame.frameKey.index != 0 && !isAhead(point, frame, selected))
            continue;
        const double distance = (point - frame.data.sensor.positionWithCalibrationDelta).norm();
        // A later candidate at an equal distance wins.
        if (!best || distance <= bestDistance) {
            best = frame;
            bestDistance = distance;
        }
    }
    return best;
}

bool LidarToLidarCalibrationPolylineModifier::isAhead(const Eigen::Vector3d &point,
                                                      const LidarFrame &frame,
                                                      const std::optional<LidarFrame> &selected)
{
    Eigen::Vector3d sensorPosition = frame.data.sensor.positionWithCalibrationDelta;
    Eigen::Quaterniond heading = frame.data.sensor.headingWithCalibrationDelta.normalized();
    if (selected && selected->lidarCalibrationData) {
        const auto &delta = *selected->lidarCalibrationData;
        sensorPosition += Eigen::Vector3d(delta.dx, delta.dy, delta.dz);
        heading = heading * Eigen::Quaterniond(delta.qw, delta.qx, delta.qy, delta.qz).normalized();
    }
    const Eigen::Vector3d local = heading.inverse() * (point - sensorPosition);
    return local.x() > 0;
}

void LidarToLidarCalibrationPolylineModifier::applyCalibrationChange(
    const std::optional<LidarToLidarCalibrationByFrame> &latest,
    const LidarToLidarCalibrationByFrame &initial)
{
    using kestrum::common::pointcloud::PointCloudPolyline;
    const auto newPosition = [&](const kestrum::common::pointcloud::PointCloudPolylinePoint &point)
        -> std::optional<Eigen::Vector3d> {
        const auto owner = m_owningFrames.value(point.uid());
        const auto recorded = m_recordedPositions.constFind(point.uid());
        if (!owner || recorded == m_recordedPositions.cend())
            return std::nullopt;
        const auto frameIndex = owner->frameKey.index;
        const auto *initialParams = calibrationParamsAt(initial, frameIndex);
        const auto p0 = initialParams ? *initialParams : LidarToLidarFrameCalibrationParams{};
        const auto *latestParams = latest ? calibrationParamsAt(*latest, frameIndex) : nullptr;
        const auto p1 = latestParams ? *latestParams : p0;
        const Eigen::Vector3d translation = p1.positionDelta - p0.positionDelta;
        const Eigen::Quaterniond rotation = p1.rotation * p0.rotation.inverse();
        const Eigen::Vector3d sensor = owner->data.sensor.positionWithCalibrationDelta;
        return rotation.inverse() * (*recorded - sensor) + sensor + translation;
    };

    std::vector<std::shared_ptr<const PointCloudPolylineFigure>> moved;
    moved.reserve(state().currentPolylines.size());
    for (const auto &figure : state().currentPolylines) {
        auto points = std::make_shared<PointCloudPolyline::Points>();
        points->reserve(figure->polyline().points().size());
        for (const auto &point : figure->polyline().points()) {
            const auto position = newPosition(point);
            points->push_back(
                position ? point.copyWith(std::nullopt, position->x(), position->y(), position->z())
                         : point);
        }
        const auto &polyline = figure->polyline();
        PointCloudPolyline::Fields fields;
        fields.points = std::move(points);
        fields.modelVersion = polyline.modelVersion();
        fields.trackingUid = polyline.trackingUid();
        fields.sequenceUid = polyline.sequenceUid();
        fields.object = polyline.object();
        fields.connections = polyline.connectionsList();
        fields.qcStatus = polyline.qcStatus();
        fields.frameIndex = polyline.frameIndex();
        auto data = figure->data();
        data.polyline = PointCloudPolyline(std::move(fields));
        moved.push_back(std::make_shared<const PointCloudPolylineFigure>(
            figure->uid(), std::move(data), figure->attributes(), figure->classifications()));
    }
    auto next = state();
    next.currentPolylines = std::move(moved);
    emit(std::move(next));
}

void LidarToLidarCalibrationPolylineModifier::onClose()
{
    if (m_pendingTimer)
        m_pendingTimer->stop();
    m_queued.reset();
    Cubit::onClose();
}

} // namespace annotation_editor
