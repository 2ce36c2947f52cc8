#pragma once

#include "annotation_editor/tools/common/handle.h"

#include "kestrum_common/cuboid/point_cloud_cuboid.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QQuaternion>
#include <QVector3D>

#include <optional>

namespace annotation_editor {

// Whether a handle of a group of similar 3D handles is being dragged.
enum class HandleStatusInSimilarHandlesGroup { currentActive, noneActive, otherActive };

// currentActive when the uids are equal (tested first), noneActive when no handle is active,
// otherActive otherwise.
[[nodiscard]] HandleStatusInSimilarHandlesGroup
handleStatusFromUids(const std::optional<QString> &activeHandleUid, const QString &handleUid);

enum class MoveObject3dHandleDirectionType { longitudinal, transverse, vertical };

// An arrow that moves an object along one direction.
class MoveObject3dHandle final : public HandleOf<MoveObject3dHandle, Handle3d>
{
public:
    // The direction is normalised here.
    MoveObject3dHandle(QString uid, QVector3D anchor, QVector3D direction,
                       HandleStatusInSimilarHandlesGroup status,
                       MoveObject3dHandleDirectionType directionType, bool selected = false);
    static constexpr double kSize = 1.875;
    [[nodiscard]] QVector3D anchor() const { return m_anchor; }
    [[nodiscard]] QVector3D direction() const { return m_direction; }
    [[nodiscard]] HandleStatusInSimilarHandlesGroup status() const { return m_status; }
    [[nodiscard]] MoveObject3dHandleDirectionType directionType() const { return m_directionType; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    QVector3D m_anchor;
    QVector3D m_direction;
    HandleStatusInSimilarHandlesGroup m_status;
    MoveObject3dHandleDirectionType m_directionType;
};

// A rotation ring about one axis of a lidar object; its uid is its class name.
class RotateObject3dHandleLidar : public Handle3d
{
public:
    struct Placement
    {
        QVector3D position;
        QQuaternion rotation;
        // Ring diameter: the cuboid's biggest diagonal (3 for the plane tool).
        double size = 3.0;
        HandleStatusInSimilarHandlesGroup status = HandleStatusInSimilarHandlesGroup::noneActive;
        kestrum::common::LidarFrameKey activeFrame;
        bool operator==(const Placement &) const = default;
    };

    RotateObject3dHandleLidar(QString uid, Placement placement, bool selected)
        : Handle3d(std::move(uid), selected), m_placement(std::move(placement))
    {}
    [[nodiscard]] const Placement &placement() const { return m_placement; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    Placement m_placement;
};

// One of the three rotation rings, named after its class.
template <typename Derived>
class RotateObject3dHandleLidarOf : public HandleOf<Derived, RotateObject3dHandleLidar>
{
public:
    explicit RotateObject3dHandleLidarOf(RotateObject3dHandleLidar::Placement placement,
                                         bool selected = false)
        : HandleOf<Derived, RotateObject3dHandleLidar>(Derived::kName, std::move(placement),
                                                       selected)
    {}
};

class UpAxisRotateObject3dHandleLidar final
    : public RotateObject3dHandleLidarOf<UpAxisRotateObject3dHandleLidar>
{
public:
    using RotateObject3dHandleLidarOf::RotateObject3dHandleLidarOf;
    static inline const QString kName = QStringLiteral("UpAxisRotateObject3dHandleLidar");
};
class LeftAxisRotateObject3dHandleLidar final
    : public RotateObject3dHandleLidarOf<LeftAxisRotateObject3dHandleLidar>
{
public:
    using RotateObject3dHandleLidarOf::RotateObject3dHandleLidarOf;
    static inline const QString kName = QStringLiteral("LeftAxisRotateObject3dHandleLidar");
};
class ForwardAxisRotateObject3dHandleLidar final
    : public RotateObject3dHandleLidarOf<ForwardAxisRotateObject3dHandleLidar>
{
public:
    using RotateObject3dHandleLidarOf::RotateObject3dHandleLidarOf;
    static inline const QString kName = QStringLiteral("ForwardAxisRotateObject3dHandleLidar");
};

// An arrow on one face of a cuboid that moves that face; its uid is its class name.
class MoveFace3dHandleLidar : public Handle3d
{
public:
    MoveFace3dHandleLidar(QString uid, kestrum::common::pointcloud::PointCloudCuboid cuboid,
                          HandleStatusInSimilarHandlesGroup status,
                          kestrum::common::LidarFrameKey activeFrame, bool selected);
    [[nodiscard]] const kestrum::common::pointcloud::PointCloudCuboid &cuboid() const
    {
        return m_cuboid;
    }
    [[nodiscard]] HandleStatusInSimilarHandlesGroup status() const { return m_status; }
    [[nodiscard]] const kestrum::common::LidarFrameKey &activeFrame() const
    {
        return m_activeFrame;
    }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override;

private:
    kestrum::common::pointcloud::PointCloudCuboid m_cuboid;
    HandleStatusInSimilarHandlesGroup m_status;
    kestrum::common::LidarFrameKey m_activeFrame;
};

template <typename Derived>
class MoveFace3dHandleLidarOf : public HandleOf<Derived, MoveFace3dHandleLidar>
{
public:
    MoveFace3dHandleLidarOf(kestrum::common::pointcloud::PointCloudCuboid cuboid,
                            HandleStatusInSimilarHandlesGroup status,
                            kestrum::common::LidarFrameKey activeFrame, bool selected = false)
        : HandleOf<Derived, MoveFace3dHandleLidar>(Derived::kName, std::move(cuboid), status,
                                                   std::move(activeFrame), selected)
    {}
};

#define ANNOTATION_EDITOR_MOVE_FACE_HANDLE(ClassName)                                              \
    class ClassName final : public MoveFace3dHandleLidarOf<ClassName>                              \
    {                                                                                              \
    public:                                                                                        \
        using MoveFace3dHandleLidarOf::MoveFace3dHandleLidarOf;                                    \
        static inline const QString kName = QStringLiteral(#ClassName);                            \
    };
ANNOTATION_EDITOR_MOVE_FACE_HANDLE(MoveFace3dHandleLidarBottomFace)
ANNOTATION_EDITOR_MOVE_FACE_HANDLE(MoveFace3dHandleLidarTopFace)
ANNOTATION_EDITOR_MOVE_FACE_HANDLE(MoveFace3dHandleLidarRightFace)
ANNOTATION_EDITOR_MOVE_FACE_HANDLE(MoveFace3dHandleLidarLeftFace)
ANNOTATION_EDITOR_MOVE_FACE_HANDLE(MoveFace3dHandleLidarRearFace)
ANNOTATION_EDITOR_MOVE_FACE_HANDLE(MoveFace3dHandleLidarFrontFace)
#undef ANNOTATION_EDITOR_MOVE_FACE_HANDLE

} // namespace annotation_editor
