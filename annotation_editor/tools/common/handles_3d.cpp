#include "annotation_editor/tools/common/handles_3d.h"

namespace annotation_editor {

HandleStatusInSimilarHandlesGroup
handleStatusFromUids(const std::optional<QString> &activeHandleUid, const QString &handleUid)
{
    if (activeHandleUid == handleUid)
        return HandleStatusInSimilarHandlesGroup::currentActive;
    if (!activeHandleUid)
        return HandleStatusInSimilarHandlesGroup::noneActive;
    return HandleStatusInSimilarHandlesGroup::otherActive;
}

MoveObject3dHandle::MoveObject3dHandle(QString uid, QVector3D anchor, QVector3D direction,
                                       HandleStatusInSimilarHandlesGroup status,
                                       MoveObject3dHandleDirectionType directionType, bool selected)
    : HandleOf(std::move(uid), selected), m_anchor(anchor), m_direction(direction.normalized()),
      m_status(status), m_directionType(directionType)
{}

bool MoveObject3dHandle::equalsOwnMembers(const Handle &other) const
{
    const auto &move = static_cast<const MoveObject3dHandle &>(other);
    return m_directionType == move.m_directionType && m_anchor == move.m_anchor &&
           m_direction == move.m_direction && m_status == move.m_status;
}

bool RotateObject3dHandleLidar::equalsOwnMembers(const Handle &other) const
{
    return static_cast<const RotateObject3dHandleLidar &>(other).m_placement == m_placement;
}

MoveFace3dHandleLidar::MoveFace3dHandleLidar(QString uid,
                                             kestrum::common::pointcloud::PointCloudCuboid cuboid,
                                             HandleStatusInSimilarHandlesGroup status,
                                             kestrum::common::LidarFrameKey activeFrame,
                                             bool selected)
    : Handle3d(std::move(uid), selected), m_cuboid(std::move(cuboid)), m_status(status),
      m_activeFrame(std::move(activeFrame))
{}

bool MoveFace3dHandleLidar::equalsOwnMembers(const Handle &other) const
{
    const auto &face = static_cast<const MoveFace3dHandleLidar &>(other);
    return m_cuboid == face.m_cuboid && m_activeFrame == face.m_activeFrame &&
           m_status == face.m_status;
}

} // namespace annotation_editor
