#pragma once

#include "annotation_editor/tools/common/handles_3d.h"

#include <QVector3D>

#include <optional>

namespace annotation_editor {

// A handle of a lidar cuboid: the cuboid it acts on, its status in its group of similar handles
// and the frame it belongs to (none: a handle of no frame). Its uid is its class name.
class CuboidLidarHandle : public Handle3d
{
public:
    CuboidLidarHandle(QString uid, kestrum::common::pointcloud::PointCloudCuboid cuboid,
                      HandleStatusInSimilarHandlesGroup status,
                      std::optional<kestrum::common::LidarFrameKey> frameKey, bool selected)
        : Handle3d(std::move(uid), selected), m_cuboid(std::move(cuboid)), m_status(status),
          m_frameKey(std::move(frameKey))
    {}
    [[nodiscard]] const kestrum::common::pointcloud::PointCloudCuboid &cuboid() const
    {
        return m_cuboid;
    }
    [[nodiscard]] HandleStatusInSimilarHandlesGroup status() const { return m_status; }
    [[nodiscard]] const std::optional<kestrum::common::LidarFrameKey> &frameKey() const
    {
        return m_frameKey;
    }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override
    {
        const auto &handle = static_cast<const CuboidLidarHandle &>(other);
        return m_cuboid == handle.m_cuboid && m_status == handle.m_status &&
               m_frameKey == handle.m_frameKey;
    }

private:
    kestrum::common::pointcloud::PointCloudCuboid m_cuboid;
    HandleStatusInSimilarHandlesGroup m_status;
    std::optional<kestrum::common::LidarFrameKey> m_frameKey;
};

template <typename Derived> class CuboidLidarHandleOf : public HandleOf<Derived, CuboidLidarHandle>
{
public:
    CuboidLidarHandleOf(kestrum::common::pointcloud::PointCloudCuboid cuboid,
                        HandleStatusInSimilarHandlesGroup status,
                        std::optional<kestrum::common::LidarFrameKey> frameKey = std::nullopt,
                        bool selected = false)
        : HandleOf<Derived, CuboidLidarHandle>(Derived::kName, std::move(cuboid), status,
                                               std::move(frameKey), selected)
    {}
};

#define ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE(ClassName)                                           \
    class ClassName final : public CuboidLidarHandleOf<ClassName>                                  \
    {                                                                                              \
    public:                                                                                        \
        using CuboidLidarHandleOf::CuboidLidarHandleOf;                                            \
        static inline const QString kName = QStringLiteral(#ClassName);                            \
    };
// Arrow pairs that move a cuboid along its forward, left or up axis.
ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE(MoveCuboidForward3dHandle)
ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE(MoveCuboidLeft3dHandle)
ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE(MoveCuboidUp3dHandle)
// Discs that move a cuboid in one plane of its axes.
ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE(MoveOnYZPlane3dHandle)
ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE(MoveOnXZPlane3dHandle)
ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE(MoveOnXYPlane3dHandle)
#undef ANNOTATION_EDITOR_CUBOID_LIDAR_HANDLE

// An invisible pick target on one vertex of a polyline; it belongs to no frame.
class InvisiblePolylineVertexHandle final : public HandleOf<InvisiblePolylineVertexHandle, Handle3d>
{
public:
    InvisiblePolylineVertexHandle(QString uid, QVector3D position, bool selected = false)
        : HandleOf(std::move(uid), selected), m_position(position)
    {}
    [[nodiscard]] QVector3D position() const { return m_position; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const Handle &other) const override
    {
        return static_cast<const InvisiblePolylineVertexHandle &>(other).m_position == m_position;
    }

private:
    QVector3D m_position;
};

} // namespace annotation_editor
