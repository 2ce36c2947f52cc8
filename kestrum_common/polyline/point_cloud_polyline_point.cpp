#include "kestrum_common/polyline/point_cloud_polyline_point.h"

#include <QDebug>

#include <cmath>

namespace kestrum::common::pointcloud {

PointCloudPolylinePoint::PointCloudPolylinePoint(std::int64_t index, double x, double y, double z,
                                                 std::optional<QUuid> uid)
    : m_x(x), m_y(y), m_z(z), m_uid(uid ? *uid : QUuid::createUuid()), m_index(index),
      m_pendingIndex(index)
{}

PointCloudPolylinePoint PointCloudPolylinePoint::copyWith(std::optional<std::int64_t> index,
                                                          std::optional<double> x,
                                                          std::optional<double> y,
                                                          std::optional<double> z) const
{
    return PointCloudPolylinePoint(index.value_or(m_index), x.value_or(m_x), y.value_or(m_y),
                                   z.value_or(m_z), m_uid);
}

double PointCloudPolylinePoint::euclideanDistanceTo(const Eigen::Vector3d &v) const
{
    return std::sqrt((m_x - v.x()) * (m_x - v.x()) + (m_y - v.y()) * (m_y - v.y()) +
                     (m_z - v.z()) * (m_z - v.z()));
}

Eigen::Vector3f PointCloudPolylinePoint::getThreePosition(bool returnCached,
                                                          Eigen::Vector3f *writeTo) const
{
    const Eigen::Vector3f value{float(m_x), float(m_y), float(m_z)};
    if (writeTo) {
        *writeTo = value;
        return value;
    }
    if (returnCached) {
        if (!m_cachedPosition)
            m_cachedPosition = value;
        return *m_cachedPosition;
    }
    return value;
}

QString PointCloudPolylinePoint::debugStructureLine() const
{
    return QStringLiteral("\t%1 %2 %3. Uuid: %4}, Index: %5")
        .arg(m_x, 0, 'f', 2)
        .arg(m_y, 0, 'f', 2)
        .arg(m_z, 0, 'f', 2)
        .arg(m_uid.toString(QUuid::WithoutBraces))
        .arg(m_index);
}

void PointCloudPolylinePoint::debugPrintStructure() const
{
    qDebug().noquote() << debugStructureLine();
}

} // namespace kestrum::common::pointcloud
