#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <Eigen/Core>

#include <cstdint>
#include <optional>

namespace kestrum::common::pointcloud {

// One vertex of a 3D polyline. Coordinates, uid and index never change; a moved or
// re-indexed point is a new value with the same uid.
class PointCloudPolylinePoint
{
public:
    PointCloudPolylinePoint(std::int64_t pointIndexInPolyline, double x, double y, double z,
                            std::optional<QUuid> uid = std::nullopt);

    [[nodiscard]] PointCloudPolylinePoint copyWith(std::optional<std::int64_t> index,
                                                   std::optional<double> x = std::nullopt,
                                                   std::optional<double> y = std::nullopt,
                                                   std::optional<double> z = std::nullopt) const;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }
    const QUuid &uid() const { return m_uid; }
    std::int64_t pointIndexInPolyline() const { return m_index; }
    // Working index of point deletion; equals pointIndexInPolyline outside it.
    std::int64_t pendingIndex() const { return m_pendingIndex; }
    void setPendingIndex(std::int64_t index) const { m_pendingIndex = index; }

    [[nodiscard]] double euclideanDistanceTo(const Eigen::Vector3d &v) const;
    // With writeTo: fills it and returns it; with returnCached: the kept single-precision
    // vector of this point value; otherwise a fresh vector.
    Eigen::Vector3f getThreePosition(bool returnCached = false,
                                     Eigen::Vector3f *writeTo = nullptr) const;

    // "\t" x y z (two decimals) ". Uuid: " uid "}, Index: " index.
    [[nodiscard]] QString debugStructureLine() const;
    void debugPrintStructure() const;

    // uid, x, y, z and index; the pending index and the cache take no part.
    bool operator==(const PointCloudPolylinePoint &other) const
    {
        return m_uid == other.m_uid && m_x == other.m_x && m_y == other.m_y && m_z == other.m_z &&
               m_index == other.m_index;
    }

private:
    double m_x;
    double m_y;
    double m_z;
    QUuid m_uid;
    std::int64_t m_index;
    mutable std::int64_t m_pendingIndex;
    mutable std::optional<Eigen::Vector3f> m_cachedPosition;
};

inline size_t qHash(const PointCloudPolylinePoint &p, size_t seed = 0)
{
    return qHashMulti(seed, p.uid(), p.x(), p.y(), p.z(), p.pointIndexInPolyline());
}

} // namespace kestrum::common::pointcloud
