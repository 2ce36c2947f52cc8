#pragma once

#include <QString>
#include <QUuid>

#include <Eigen/Geometry>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The 3D box annotation. It is the one PointCloudCuboid; the cuboid loader keeps a file's
// JSON as PointCloudCuboidJson until it can build these.
namespace kestrum::common::pointcloud {

// A single-precision vector as the 3D scene holds it; a double quaternion (Eigen stores
// x, y, z, w, but its four-argument constructor takes w first).
using SceneVector3 = Eigen::Vector3f;
using SceneQuaternion = Eigen::Quaterniond;

enum class PointCloudCuboidReferenceSystem { frame, world };

[[nodiscard]] PointCloudCuboidReferenceSystem
referenceSystemFromServerCode(const std::optional<QString> &code);
[[nodiscard]] QString serverCode(PointCloudCuboidReferenceSystem system);
[[nodiscard]] QString toString(PointCloudCuboidReferenceSystem system);

// The UUID an integer "object_id" stands for: the same integer gives the same UUID on every
// run (a fixed SplitMix64 stream seeded with the integer fills a version-4 layout).
[[nodiscard]] QUuid uuidFromObjectIdInteger(std::int64_t objectId);

// An oriented box of one object in one lidar frame, stored relative to the frame's lidar
// sensor. Immutable: every change builds a new cuboid. World values derive from the sensor
// pose (origin and identity when absent) once, on first use.
class PointCloudCuboid
{
public:
    struct Fields
    {
        std::optional<QUuid> resultUid;
        std::optional<QString> label;
        QUuid trackingUid;
        double px = 0, py = 0, pz = 0;
        double dx = 0, dy = 0, dz = 0;
        double qx = 0, qy = 0, qz = 0, qw = 1;
        std::optional<SceneQuaternion> sensorWorldHeading;
        std::optional<SceneVector3> sensorWorldPosition;
        bool offsetFace = false;
        bool uniqueSize = false;
    };

    // Stores the fields unchanged (px..qw frame-based); nothing is validated.
    explicit PointCloudCuboid(const Fields &fields);

    // px..qw of the fields are a world centre and rotation; they are turned into the sensor
    // frame (the sensor heading is expected to be of unit length).
    [[nodiscard]] static PointCloudCuboid fromWorldSpacePositionAndRotation(const Fields &world);

    // Reads the JSON form. Throws std::invalid_argument for a frame-based cuboid without both
    // sensor pose parts, TypeError / FormatException for malformed values.
    [[nodiscard]] static PointCloudCuboid
    fromJson(const nlohmann::ordered_json &json,
             const std::optional<SceneQuaternion> &sensorWorldHeading = std::nullopt,
             const std::optional<SceneVector3> &sensorWorldPosition = std::nullopt);

    struct CopyArgs
    {
        std::optional<double> dx, dy, dz, frameBasedQw, frameBasedQz;
        std::optional<QString> label;
        // Present: replace resultUid by the inner value (which may clear it).
        std::optional<std::optional<QUuid>> resultUid;
        std::optional<QUuid> trackingUid;
        std::optional<bool> uniqueSize;
    };
    [[nodiscard]] PointCloudCuboid copyWith(const CopyArgs &args) const;

    struct WorldCopyArgs
    {
        std::optional<double> dx, dy, dz;
        std::optional<SceneVector3> position;
        std::optional<SceneQuaternion> rotation;
    };
    [[nodiscard]] PointCloudCuboid copyWithNewWorldBasedParams(const WorldCopyArgs &args) const;

    const std::optional<QUuid> &resultUid() const { return m_f.resultUid; }
    const std::optional<QString> &label() const { return m_f.label; }
    const QUuid &trackingUid() const { return m_f.trackingUid; }
    double frameBasedPx() const { return m_f.px; }
    double frameBasedPy() const { return m_f.py; }
    double frameBasedPz() const { return m_f.pz; }
    double frameBasedQx() const { return m_f.qx; }
    double frameBasedQy() const { return m_f.qy; }
    double frameBasedQz() const { return m_f.qz; }
    double frameBasedQw() const { return m_f.qw; }
    double dx() const { return m_f.dx; }
    double dy() const { return m_f.dy; }
    double dz() const { return m_f.dz; }
    double length() const { return m_f.dx; }
    double width() const { return m_f.dy; }
    double height() const { return m_f.dz; }
    const std::optional<SceneQuaternion> &sensorWorldHeading() const
    {
        return m_f.sensorWorldHeading;
    }
    const std::optional<SceneVector3> &sensorWorldPosition() const
    {
        return m_f.sensorWorldPosition;
    }
    bool offsetFace() const { return m_f.offsetFace; }
    bool uniqueSize() const { return m_f.uniqueSize; }

    // With writeTo the value is copied there and writeTo is returned; otherwise the kept value
    // (returnCached) or a copy of it.
    SceneVector3 getWorldThreePosition(bool returnCached = false,
                                       SceneVector3 *writeTo = nullptr) const;
    SceneQuaternion getWorldThreeQuaternion(bool returnCached = false,
                                            SceneQuaternion *writeTo = nullptr) const;
    double worldPx() const { return worldPosition().x(); }
    double worldPy() const { return worldPosition().y(); }
    double worldPz() const { return worldPosition().z(); }
    double worldQx() const { return worldRotation().x(); }
    double worldQy() const { return worldRotation().y(); }
    double worldQz() const { return worldRotation().z(); }
    double worldQw() const { return worldRotation().w(); }
    const SceneVector3 &worldForwardVector() const;
    const SceneVector3 &worldLeftVector() const;
    const SceneVector3 &worldTopVector() const;
    SceneVector3 frameBasedPosition() const;

    // c ± forward·dx/2 ± left·dy/2 ± top·dz/2, + where the flag is true.
    SceneVector3 getPoint(bool forwardSide, bool leftSide, bool topSide) const;
    // The eight corners: (+,+,+), (+,+,-), (+,-,+), (+,-,-), (-,+,+), ... (-,-,-).
    void forEachPoint(const std::function<void(const SceneVector3 &)> &function) const;

    // Diagonal of the largest face.
    double biggestDiagonal() const;
    // Angle between the two world rotations, radians in [0, π].
    double quaternionAngleDiff(const PointCloudCuboid &other) const;
    std::array<double, 3> dimensionDifference(const PointCloudCuboid &other) const;
    double euclideanDistanceTo(const PointCloudCuboid &other) const;

    [[nodiscard]] nlohmann::ordered_json toJson() const;

    // Label, tracking uid, frame-based pose, dimensions, offsetFace, sensor heading and
    // uniqueSize; resultUid and the sensor position take no part.
    bool operator==(const PointCloudCuboid &other) const;

private:
    const SceneVector3 &worldPosition() const;
    const SceneQuaternion &worldRotation() const;
    void initWorldDirectionVectors() const;

    Fields m_f;
    mutable std::optional<SceneVector3> m_worldPosition;
    mutable std::optional<SceneQuaternion> m_worldRotation;
    mutable std::optional<std::array<SceneVector3, 3>> m_directions;
    mutable std::optional<double> m_biggestDiagonal;
};

size_t qHash(const PointCloudCuboid &cuboid, size_t seed = 0);

} // namespace kestrum::common::pointcloud
