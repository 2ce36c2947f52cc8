#include "kestrum_common/cuboid/point_cloud_cuboid.h"

#include "kestrum_common/annotations/double_parser.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/uuid_parser.h"

#include <QHashFunctions>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kestrum::common::pointcloud {

using Json = nlohmann::ordered_json;

namespace {

const Json &requireMap(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object())
        throw TypeError(std::string("Cuboid JSON needs a map \"") + key + "\"");
    return *it;
}

double requireNumber(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        throw TypeError(std::string("Cuboid JSON lacks \"") + key + "\"");
    return double_parser::toDoubleTypeSafe(*it);
}

std::optional<QString> optionalCuboidText(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw TypeError(std::string("Cuboid JSON \"") + key + "\" is not a text");
    return QString::fromStdString(it->get<std::string>());
}

bool optionalFlag(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end())
        return false;
    if (!it->is_boolean())
        throw TypeError(std::string("Cuboid JSON \"") + key + "\" is not a boolean");
    return it->get<bool>();
}

QUuid parseUuid(const std::string &text)
{
    return *uuid_parser::parseNullable(text);
}

std::uint64_t splitMix64(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

SceneVector3 roundToScene(const Eigen::Vector3d &v)
{
    return v.cast<float>();
}

} // namespace

PointCloudCuboidReferenceSystem referenceSystemFromServerCode(const std::optional<QString> &code)
{
    return code && *code == QLatin1String("frame") ? PointCloudCuboidReferenceSystem::frame
                                                   : PointCloudCuboidReferenceSystem::world;
}

QString serverCode(PointCloudCuboidReferenceSystem system)
{
    return system == PointCloudCuboidReferenceSystem::frame ? QStringLiteral("frame")
                                                            : QStringLiteral("world");
}

QString toString(PointCloudCuboidReferenceSystem system)
{
    return QStringLiteral("PointCloudCuboidReferenceSystem.") + serverCode(system);
}

QUuid uuidFromObjectIdInteger(std::int64_t objectId)
{
    std::uint64_t state = static_cast<std::uint64_t>(objectId);
    std::array<unsigned char, 16> bytes{};
    for (int draw = 0; draw < 4; ++draw) {
        const auto value = static_cast<std::uint32_t>(splitMix64(state) % 0xFFFFFFFFull);
        bytes[draw * 4 + 0] = static_cast<unsigned char>(value >> 24);
        bytes[draw * 4 + 1] = static_cast<unsigned char>(value >> 16);
        bytes[draw * 4 + 2] = static_cast<unsigned char>(value >> 8);
        bytes[draw * 4 + 3] = static_cast<unsigned char>(value);
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(
        QByteArrayView(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

PointCloudCuboid::PointCloudCuboid(const Fields &fields) : m_f(fields) {}

PointCloudCuboid PointCloudCuboid::fromWorldSpacePositionAndRotation(const Fields &world)
{
    const Eigen::Vector3d sensorPosition =
        world.sensorWorldPosition.value_or(SceneVector3::Zero()).cast<double>();
    const SceneQuaternion heading = world.sensorWorldHeading.value_or(SceneQuaternion::Identity());
    const SceneQuaternion conjugate = heading.conjugate();

    // Difference and rotation pass through the scene's single-precision vector.
    const SceneVector3 offset =
        roundToScene(Eigen::Vector3d(world.px, world.py, world.pz).cast<float>().cast<double>() -
                     sensorPosition);
    const SceneVector3 local = roundToScene(conjugate * offset.cast<double>());
    const SceneQuaternion rotation =
        conjugate * SceneQuaternion(world.qw, world.qx, world.qy, world.qz);

    Fields f = world;
    f.px = local.x();
    f.py = local.y();
    f.pz = local.z();
    f.qx = rotation.x();
    f.qy = rotation.y();
    f.qz = rotation.z();
    f.qw = rotation.w();
    return PointCloudCuboid(f);
}

PointCloudCuboid PointCloudCuboid::fromJson(const Json &json,
                                            const std::optional<SceneQuaternion> &heading,
                                            const std::optional<SceneVector3> &position)
{
    if (!json.is_object())
        throw TypeError("Cuboid JSON is not a map");
    const auto system =
        referenceSystemFromServerCode(optionalCuboidText(json, "coordinate_system"));
    if (system == PointCloudCuboidReferenceSystem::frame && (!position || !heading))
        throw std::invalid_argument("sensorWorldPosition and sensorWorldHeading must be supplied");

    Fields f;
    if (const auto uid = optionalCuboidText(json, "uid"))
        f.resultUid = parseUuid(uid->toStdString());
    f.label = optionalCuboidText(json, "label");

    const auto objectId = json.find("object_id");
    if (objectId == json.end() || objectId->is_null())
        throw TypeError("Cuboid JSON lacks \"object_id\"");
    if (objectId->is_number_integer())
        f.trackingUid = uuidFromObjectIdInteger(objectId->get<std::int64_t>());
    else if (objectId->is_string())
        f.trackingUid = parseUuid(objectId->get<std::string>());
    else
        throw TypeError("Cuboid JSON \"object_id\" is neither an integer nor a text");

    const Json &p = requireMap(json, "position");
    const Json &d = requireMap(json, "dimensions");
    const Json &r = requireMap(json, "rotation");
    f.px = requireNumber(p, "px");
    f.py = requireNumber(p, "py");
    f.pz = requireNumber(p, "pz");
    f.dx = requireNumber(d, "dx");
    f.dy = requireNumber(d, "dy");
    f.dz = requireNumber(d, "dz");
    f.qx = requireNumber(r, "qx");
    f.qy = requireNumber(r, "qy");
    f.qz = requireNumber(r, "qz");
    f.qw = requireNumber(r, "qw");

    // Peers write the flag as "offsetFace" (our own writer too) and older stores as
    // "offset_face"; either spelling is honoured so a round trip keeps it.
    f.offsetFace = optionalFlag(json, "offset_face") || optionalFlag(json, "offsetFace");
    f.uniqueSize = optionalFlag(json, "unique_size");
    f.sensorWorldHeading = heading;
    f.sensorWorldPosition = position;

    if (system == PointCloudCuboidReferenceSystem::frame)
        return PointCloudCuboid(f);
    return fromWorldSpacePositionAndRotation(f);
}

PointCloudCuboid PointCloudCuboid::copyWith(const CopyArgs &args) const
{
    Fields f = m_f;
    if (args.dx)
        f.dx = *args.dx;
    if (args.dy)
        f.dy = *args.dy;
    if (args.dz)
        f.dz = *args.dz;
    if (args.frameBasedQw)
        f.qw = *args.frameBasedQw;
    if (args.frameBasedQz)
        f.qz = *args.frameBasedQz;
    if (args.label)
        f.label = *args.label;
    if (args.resultUid)
        f.resultUid = *args.resultUid;
    if (args.trackingUid)
        f.trackingUid = *args.trackingUid;
    if (args.uniqueSize)
        f.uniqueSize = *args.uniqueSize;
    return PointCloudCuboid(f);
}

PointCloudCuboid PointCloudCuboid::copyWithNewWorldBasedParams(const WorldCopyArgs &args) const
{
    Fields f = m_f;
    f.dx = args.dx.value_or(m_f.dx);
    f.dy = args.dy.value_or(m_f.dy);
    f.dz = args.dz.value_or(m_f.dz);
    const SceneVector3 position = args.position.value_or(worldPosition());
    const SceneQuaternion rotation = args.rotation.value_or(worldRotation());
    f.px = position.x();
    f.py = position.y();
    f.pz = position.z();
    f.qx = rotation.x();
    f.qy = rotation.y();
    f.qz = rotation.z();
    f.qw = rotation.w();
    return fromWorldSpacePositionAndRotation(f);
}

const SceneVector3 &PointCloudCuboid::worldPosition() const
{
    if (!m_worldPosition) {
        const SceneQuaternion heading =
            m_f.sensorWorldHeading.value_or(SceneQuaternion::Identity());
        const SceneVector3 rotated = roundToScene(heading * frameBasedPosition().cast<double>());
        const SceneVector3 sensor = m_f.sensorWorldPosition.value_or(SceneVector3::Zero());
        m_worldPosition = roundToScene(rotated.cast<double>() + sensor.cast<double>());
    }
    return *m_worldPosition;
}

const SceneQuaternion &PointCloudCuboid::worldRotation() const
{
    if (!m_worldRotation) {
        const SceneQuaternion heading =
            m_f.sensorWorldHeading.value_or(SceneQuaternion::Identity());
        m_worldRotation = heading * SceneQuaternion(m_f.qw, m_f.qx, m_f.qy, m_f.qz);
    }
    return *m_worldRotation;
}

SceneVector3 PointCloudCuboid::getWorldThreePosition(bool, SceneVector3 *writeTo) const
{
    // Values are returned by copy, so returnCached and a plain call read the same kept value.
    if (writeTo) {
        *writeTo = worldPosition();
        return *writeTo;
    }
    return worldPosition();
}

SceneQuaternion PointCloudCuboid::getWorldThreeQuaternion(bool, SceneQuaternion *writeTo) const
{
    if (writeTo) {
        *writeTo = worldRotation();
        return *writeTo;
    }
    return worldRotation();
}

void PointCloudCuboid::initWorldDirectionVectors() const
{
    if (m_directions)
        return;
    // Rotation part of the single-precision pose matrix; w = 0 directions ignore translation.
    const Eigen::Matrix3f rotation = worldRotation().cast<float>().toRotationMatrix();
    std::array<SceneVector3, 3> axes;
    for (int i = 0; i < 3; ++i)
        axes[std::size_t(i)] = rotation.col(i).normalized();
    m_directions = axes;
}

const SceneVector3 &PointCloudCuboid::worldForwardVector() const
{
    initWorldDirectionVectors();
    return (*m_directions)[0];
}

const SceneVector3 &PointCloudCuboid::worldLeftVector() const
{
    initWorldDirectionVectors();
    return (*m_directions)[1];
}

const SceneVector3 &PointCloudCuboid::worldTopVector() const
{
    initWorldDirectionVectors();
    return (*m_directions)[2];
}

SceneVector3 PointCloudCuboid::frameBasedPosition() const
{
    return SceneVector3(float(m_f.px), float(m_f.py), float(m_f.pz));
}

SceneVector3 PointCloudCuboid::getPoint(bool forwardSide, bool leftSide, bool topSide) const
{
    const SceneVector3 f = worldForwardVector() * float(m_f.dx / 2);
    const SceneVector3 l = worldLeftVector() * float(m_f.dy / 2);
    const SceneVector3 t = worldTopVector() * float(m_f.dz / 2);
    return worldPosition() + (forwardSide ? f : SceneVector3(-f)) +
           (leftSide ? l : SceneVector3(-l)) + (topSide ? t : SceneVector3(-t));
}

void PointCloudCuboid::forEachPoint(const std::function<void(const SceneVector3 &)> &function) const
{
    for (int i = 0; i < 8; ++i)
        function(getPoint((i & 4) == 0, (i & 2) == 0, (i & 1) == 0));
}

double PointCloudCuboid::biggestDiagonal() const
{
    if (!m_biggestDiagonal) {
        double a = 0;
        double b = 0;
        if (m_f.dx > m_f.dy) {
            a = m_f.dx;
            b = std::max(m_f.dy, m_f.dz);
        } else {
            a = m_f.dy;
            b = std::max(m_f.dx, m_f.dz);
        }
        m_biggestDiagonal = std::sqrt(a * a + b * b);
    }
    return *m_biggestDiagonal;
}

double PointCloudCuboid::quaternionAngleDiff(const PointCloudCuboid &other) const
{
    const SceneQuaternion &a = worldRotation();
    const SceneQuaternion &b = other.worldRotation();
    const double dot =
        std::clamp(a.x() * b.x() + a.y() * b.y() + a.z() * b.z() + a.w() * b.w(), -1.0, 1.0);
    return 2.0 * std::acos(std::abs(dot));
}

std::array<double, 3> PointCloudCuboid::dimensionDifference(const PointCloudCuboid &other) const
{
    return {std::abs(m_f.dx - other.m_f.dx), std::abs(m_f.dy - other.m_f.dy),
            std::abs(m_f.dz - other.m_f.dz)};
}

double PointCloudCuboid::euclideanDistanceTo(const PointCloudCuboid &other) const
{
    const double x = worldPx() - other.worldPx();
    const double y = worldPy() - other.worldPy();
    const double z = worldPz() - other.worldPz();
    return std::sqrt(x * x + y * y + z * z);
}

Json PointCloudCuboid::toJson() const
{
    const bool frame = m_f.sensorWorldPosition.has_value();
    Json json = Json::object();
    json["coordinate_system"] = frame ? "frame" : "world";
    json["label"] = m_f.label ? Json(m_f.label->toStdString()) : Json(nullptr);
    json["object_id"] = uuid_parser::toText(m_f.trackingUid);
    Json position = Json::object();
    position["px"] = frame ? m_f.px : worldPx();
    position["py"] = frame ? m_f.py : worldPy();
    position["pz"] = frame ? m_f.pz : worldPz();
    json["position"] = std::move(position);
    Json dimensions = Json::object();
    dimensions["dx"] = m_f.dx;
    dimensions["dy"] = m_f.dy;
    dimensions["dz"] = m_f.dz;
    json["dimensions"] = std::move(dimensions);
    Json rotation = Json::object();
    rotation["qx"] = frame ? m_f.qx : worldQx();
    rotation["qy"] = frame ? m_f.qy : worldQy();
    rotation["qz"] = frame ? m_f.qz : worldQz();
    rotation["qw"] = frame ? m_f.qw : worldQw();
    json["rotation"] = std::move(rotation);
    // Peers receive this spelling; the reader accepts it as well as "offset_face".
    json["offsetFace"] = m_f.offsetFace;
    json["unique_size"] = m_f.uniqueSize;
    return json;
}

bool PointCloudCuboid::operator==(const PointCloudCuboid &o) const
{
    const auto headingEqual = [&] {
        if (m_f.sensorWorldHeading.has_value() != o.m_f.sensorWorldHeading.has_value())
            return false;
        if (!m_f.sensorWorldHeading)
            return true;
        return m_f.sensorWorldHeading->coeffs() == o.m_f.sensorWorldHeading->coeffs();
    };
    return m_f.label == o.m_f.label && m_f.trackingUid == o.m_f.trackingUid && m_f.px == o.m_f.px &&
           m_f.py == o.m_f.py && m_f.pz == o.m_f.pz && m_f.dx == o.m_f.dx && m_f.dy == o.m_f.dy &&
           m_f.dz == o.m_f.dz && m_f.qx == o.m_f.qx && m_f.qy == o.m_f.qy && m_f.qz == o.m_f.qz &&
           m_f.qw == o.m_f.qw && m_f.offsetFace == o.m_f.offsetFace && headingEqual() &&
           m_f.uniqueSize == o.m_f.uniqueSize;
}

size_t qHash(const PointCloudCuboid &c, size_t seed)
{
    seed = qHashMulti(seed, c.label().value_or(QString()), c.trackingUid(), c.frameBasedPx(),
                      c.frameBasedPy(), c.frameBasedPz(), c.dx(), c.dy(), c.dz());
    seed = qHashMulti(seed, c.frameBasedQx(), c.frameBasedQy(), c.frameBasedQz(), c.frameBasedQw(),
                      c.offsetFace(), c.uniqueSize());
    if (const auto &h = c.sensorWorldHeading())
        seed = qHashMulti(seed, h->x(), h->y(), h->z(), h->w());
    return seed;
}

} // namespace kestrum::common::pointcloud
