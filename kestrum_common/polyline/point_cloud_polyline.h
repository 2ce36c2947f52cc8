#pragma once

#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/cuboid/oriented_horizontal_box.h"
#include "kestrum_common/polyline/point_cloud_polyline_point.h"
#include "kestrum_common/records/result_qc_status.h"

#include <QString>
#include <QUuid>

#include <Eigen/Core>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kestrum::common::pointcloud {

// A fresh time-based (version 1) UUID.
[[nodiscard]] QUuid createTimeBasedUuid();

// A 3D polyline annotation: an undirected graph of points. Editing operations change the
// shared point and connection lists in place and return a new value (modelVersion + 1) over
// the same lists; equality compares the list identities, so each edit reads as a change.
// Contours, fill and oriented box are computed once per value.
class PointCloudPolyline
{
public:
    using Points = std::vector<PointCloudPolylinePoint>;
    using Connections = std::vector<std::int64_t>;

    struct Fields
    {
        std::shared_ptr<Points> points = std::make_shared<Points>();
        std::int64_t modelVersion = 0;
        QUuid trackingUid;
        QUuid sequenceUid;
        std::optional<AnnotationObject> object;
        std::shared_ptr<Connections> connections = std::make_shared<Connections>();
        ResultQcStatus qcStatus = ResultQcStatus::inProgress;
        std::optional<std::int64_t> frameIndex;
    };

    explicit PointCloudPolyline(Fields fields);
    [[nodiscard]] static PointCloudPolyline empty(std::optional<AnnotationObject> object,
                                                  const QUuid &sequenceUid,
                                                  const QUuid &trackingUid);

    [[nodiscard]] PointCloudPolyline
    copyWith(std::shared_ptr<Connections> connections = nullptr,
             std::optional<std::int64_t> modelVersion = std::nullopt,
             std::optional<std::optional<AnnotationObject>> object = std::nullopt,
             std::shared_ptr<Points> points = nullptr) const;
    [[nodiscard]] PointCloudPolyline withFrameIndex(std::optional<std::int64_t> frameIndex) const;
    [[nodiscard]] PointCloudPolyline
    deepCopy(std::optional<QUuid> trackingUid = std::nullopt,
             std::optional<QUuid> sequenceUid = std::nullopt) const;
    [[nodiscard]] PointCloudPolyline cloneAsNewAnnotation() const;

    const Points &points() const { return *m_f.points; }
    const Connections &connections() const { return *m_f.connections; }
    const std::shared_ptr<Points> &pointsList() const { return m_f.points; }
    const std::shared_ptr<Connections> &connectionsList() const { return m_f.connections; }
    std::int64_t modelVersion() const { return m_f.modelVersion; }
    const QUuid &trackingUid() const { return m_f.trackingUid; }
    const QUuid &sequenceUid() const { return m_f.sequenceUid; }
    const std::optional<AnnotationObject> &object() const { return m_f.object; }
    ResultQcStatus qcStatus() const { return m_f.qcStatus; }
    const std::optional<std::int64_t> &frameIndex() const { return m_f.frameIndex; }

    // Editing.
    std::pair<PointCloudPolylinePoint, PointCloudPolyline>
    addPoint(const PointCloudPolylinePoint *connectTo, double x, double y, double z,
             std::optional<QUuid> newPointUid = std::nullopt) const;
    // Splits the edge between first and second. Throws StateError "First to Second connection
    // was not found" (leaving the polyline untouched) when no pair joins them.
    std::pair<PointCloudPolylinePoint, PointCloudPolyline>
    insertPointBetweenOthers(const PointCloudPolylinePoint &first, const Eigen::Vector3f &position,
                             const PointCloudPolylinePoint &second,
                             std::optional<QUuid> insertedPointUid = std::nullopt) const;
    // Removes the point, its edges and, when asked, neighbours left without edges; throws
    // RangeError (polyline untouched) for an unknown uid.
    std::pair<PointCloudPolyline, std::vector<PointCloudPolylinePoint>>
    deletePoint(const QUuid &uid, bool removeOrphanedNeighbours) const;
    PointCloudPolyline connectPoints(const PointCloudPolylinePoint &a,
                                     const PointCloudPolylinePoint &b,
                                     bool skipExistingCheck = false) const;
    PointCloudPolyline disconnectPoints(const PointCloudPolylinePoint &a,
                                        const PointCloudPolylinePoint &b) const;
    std::pair<PointCloudPolyline, PointCloudPolylinePoint>
    updatePointPosition(const PointCloudPolylinePoint &point, double x, double y, double z) const;
    PointCloudPolyline
    updatePointPositionsBulk(const std::vector<PointCloudPolylinePoint> &points) const;

    // Queries. Connection entries outside the points fail with RangeError.
    [[nodiscard]] const PointCloudPolylinePoint &getPointByUid(const QUuid &uid) const;
    void forEachPoint(const std::function<void(const PointCloudPolylinePoint &)> &function) const;
    void forEachEdge(const std::function<void(const PointCloudPolylinePoint &,
                                              const PointCloudPolylinePoint &)> &function) const;
    [[nodiscard]] const std::optional<std::vector<std::vector<std::int64_t>>> &
    getAllClosedContourOrderedIndices() const;
    [[nodiscard]] const std::optional<OrientedHorizontalBox> &orientedHorizontalBoundingBox() const;
    [[nodiscard]] const std::optional<std::vector<std::int64_t>> &
    getClosedAreaFillTriangleIndices() const;

    [[nodiscard]] QString debugStructureText() const;
    void debugPrintStructure() const;

    bool operator==(const PointCloudPolyline &other) const;

private:
    const PointCloudPolylinePoint &pointAt(std::int64_t index) const;
    PointCloudPolyline nextVersion() const;

    Fields m_f;
    mutable bool m_contoursDone = false;
    mutable std::optional<std::vector<std::vector<std::int64_t>>> m_contours;
    mutable bool m_fillDone = false;
    mutable std::optional<std::vector<std::int64_t>> m_fill;
    mutable bool m_boxDone = false;
    mutable std::optional<OrientedHorizontalBox> m_box;
};

size_t qHash(const PointCloudPolyline &polyline, size_t seed = 0);

// The oriented horizontal box of a point set (principal horizontal direction); nothing for no
// points.
[[nodiscard]] std::optional<OrientedHorizontalBox>
computeOrientedHorizontalBox(const PointCloudPolyline::Points &points);

} // namespace kestrum::common::pointcloud
