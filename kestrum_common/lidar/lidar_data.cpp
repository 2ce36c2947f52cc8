#include "kestrum_common/lidar/lidar_data.h"

#include "kestrum_binary/kestrum_binary.h"
#include "kestrum_binary/typed_array.h"
#include "kestrum_common/annotations/double_parser.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/camera/lidar_calibration.h"
#include "kestrum_api/models/lidar_calibration_data.h"
#include "kestrum_core/settings/env.h"

#include <QCoroFuture>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestrum::common {

using Json = nlohmann::ordered_json;

QString toString(const CameraSensorId &id)
{
    if (const auto *index = std::get_if<IndexCameraSensorId>(&id))
        return QStringLiteral("Camera ") + QString::number(index->index);
    return std::get<StringCodeCameraSensorId>(id).code;
}

QString strUid(const CameraSensorId &id)
{
    if (const auto *index = std::get_if<IndexCameraSensorId>(&id))
        return QString::number(index->index);
    return std::get<StringCodeCameraSensorId>(id).code;
}

CameraModel cameraModelFromString(const std::optional<QString> &text)
{
    return text && *text == QLatin1String("doublesphere") ? CameraModel::doubleSphere
                                                          : CameraModel::pinhole;
}

QString toString(CameraModel model)
{
    return model == CameraModel::doubleSphere ? QStringLiteral("CameraModel.doubleSphere")
                                              : QStringLiteral("CameraModel.pinhole");
}

QString LidarCameraImage::fileName() const
{
    const QString path = QUrl(imageUrl).path();
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        throw StateError("No element: the image address has no path segment");
    return segments.back();
}

bool LidarCameraImage::operator==(const LidarCameraImage &o) const
{
    return imageUrl == o.imageUrl && gpuImageUrl == o.gpuImageUrl && fx == o.fx && fy == o.fy &&
           cx == o.cx && cy == o.cy && k1 == o.k1 && k2 == o.k2 && p1 == o.p1 && p2 == o.p2 &&
           k3 == o.k3 && k4 == o.k4 && position == o.position &&
           heading.coeffs() == o.heading.coeffs() && sensorId == o.sensorId && model == o.model &&
           xi == o.xi && alpha == o.alpha;
}

LidarSensor::LidarSensor(const Eigen::Vector3d &position, const Eigen::Vector3d &calibratedPosition,
                         const Eigen::Quaterniond &heading,
                         const Eigen::Quaterniond &calibratedHeading)
    : position(position), heading(heading.normalized()),
      positionWithCalibrationDelta(calibratedPosition),
      headingWithCalibrationDelta(calibratedHeading.normalized())
{}

LidarSensor LidarSensor::withCalibrationData(const api::LidarCalibrationData *calibration,
                                             const Eigen::Vector3d &position,
                                             const Eigen::Quaterniond &heading)
{
    // Through the scene's single precision, as the scene applies the same delta.
    const Eigen::Vector3d scenePosition = fromSceneVector(toSceneVector(position));
    const Eigen::Quaterniond sceneHeading = fromSceneQuaternion(toSceneQuaternion(heading));
    const auto [calibratedHeading, calibratedPosition] = applyCalibrationDataToPositionAndHeading(
        calibration, sceneHeading, scenePosition, Eigen::Vector3d::Zero());
    return LidarSensor(position, calibratedPosition, heading, calibratedHeading);
}

bool LidarSensor::operator==(const LidarSensor &o) const
{
    return position == o.position && heading.coeffs() == o.heading.coeffs() &&
           positionWithCalibrationDelta == o.positionWithCalibrationDelta &&
           headingWithCalibrationDelta.coeffs() == o.headingWithCalibrationDelta.coeffs();
}

LidarData LidarData::applySensorCalibrationToImages(const api::LidarCalibrationData *calibration,
                                                    std::vector<LidarCameraImage> images,
                                                    const QDateTime &timestamp,
                                                    std::shared_ptr<binary::TypedArray> points,
                                                    const LidarSensor &sensor)
{
    if (calibration && !isIdentity(*calibration)) {
        const Eigen::Quaterniond r = fromSceneQuaternion(calibrationQuaternion(*calibration));
        for (auto &image : images) {
            image.position =
                sensor.positionWithCalibrationDelta + r * (image.position - sensor.position);
            image.heading = r * image.heading.normalized();
        }
    }
    LidarData data;
    data.points = std::move(points);
    data.sensor = sensor;
    data.cameraImages = std::move(images);
    data.timestamp = timestamp;
    return data;
}

bool LidarData::operator==(const LidarData &o) const
{
    return points == o.points && sensor == o.sensor && cameraImages == o.cameraImages &&
           timestamp == o.timestamp && allCameraImages == o.allCameraImages;
}

namespace lidar_data_serializer {

namespace {

const Json &requireMember(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end())
        throw TypeError(std::string("Point-file metadata lacks \"") + key + "\"");
    return *it;
}

double requireLidarFloat(const Json &map, const char *key)
{
    const Json &value = requireMember(map, key);
    if (!value.is_number_float())
        throw TypeError(std::string("Device pose \"") + key + "\" is not a floating-point number");
    return value.get<double>();
}

double lenient(const Json &map, const char *key)
{
    const Json &value = requireMember(map, key);
    if (value.is_null())
        throw TypeError(std::string("Image \"") + key + "\" is null");
    return double_parser::toDoubleTypeSafe(value);
}

const Json &requireObject(const Json &map, const char *key)
{
    const Json &value = requireMember(map, key);
    if (!value.is_object())
        throw TypeError(std::string("\"") + key + "\" is not a map");
    return value;
}

std::optional<QString> optionalLidarText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return std::nullopt;
    if (!it->is_string())
        throw TypeError(std::string("Image \"") + key + "\" is not a text");
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

double convertTimestampToSeconds(const Json &value)
{
    if (!value.is_number())
        throw FormatException("Unknown timestamp type");
    const double v = value.get<double>();
    if (!std::isfinite(v))
        throw FormatException("Unknown timestamp type");
    std::size_t digits = 0;
    if (value.is_number_integer()) {
        digits = (value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                             : std::to_string(value.get<std::int64_t>()))
                     .size();
    } else {
        const double whole = std::trunc(v);
        char buffer[400];
        const int n = std::snprintf(buffer, sizeof buffer, "%.0f", whole == 0 ? 0.0 : whole);
        digits = n > 0 ? std::size_t(n) : 0;
    }
    switch (digits) {
    case 13:
        return v / 1000;
    case 16:
        return v / 1000000;
    case 19:
        return v / 1000000000;
    default:
        return v;
    }
}

QDateTime timeFromSeconds(double seconds)
{
    const double ms = std::trunc(seconds * 1000);
    if (!std::isfinite(ms) || std::abs(ms) > 8.64e15)
        throw RangeError("Timestamp outside the representable range");
    return QDateTime::fromMSecsSinceEpoch(qint64(ms));
}

LidarCameraImage parseImageJson(const Json &image, std::int64_t positionInList,
                                std::int64_t frameIndex)
{
    if (!image.is_object())
        throw TypeError("An image entry is not a map");
    LidarCameraImage result;
    if (const auto it = image.find("timestamp"); it != image.end() && !it->is_null()) {
        const double seconds = convertTimestampToSeconds(*it);
        if (seconds != 0)
            result.timestamp = timeFromSeconds(seconds);
    }
    const auto url = image.find("image_url");
    const QString path = url == image.end() ? QStringLiteral("null")
                         : url->is_string() ? QString::fromStdString(url->get<std::string>())
                                            : QString::fromStdString(url->dump());
    result.imageUrl = demoMediaBaseUrl() + QStringLiteral("3d_demo/") + path;
    result.fx = lenient(image, "fx");
    result.fy = lenient(image, "fy");
    result.cx = lenient(image, "cx");
    result.cy = lenient(image, "cy");
    result.k1 = lenient(image, "k1");
    result.k2 = lenient(image, "k2");
    result.p1 = lenient(image, "p1");
    result.p2 = lenient(image, "p2");
    result.k3 = lenient(image, "k3");
    result.k4 = lenient(image, "k4");
    const Json &position = requireObject(image, "position");
    result.position = {lenient(position, "x"), lenient(position, "y"), lenient(position, "z")};
    const Json &heading = requireObject(image, "heading");
    result.heading = Eigen::Quaterniond(lenient(heading, "w"), lenient(heading, "x"),
                                        lenient(heading, "y"), lenient(heading, "z"));
    if (const auto code = optionalLidarText(image, "sensor_id"))
        result.sensorId = StringCodeCameraSensorId{*code};
    else
        result.sensorId = IndexCameraSensorId{positionInList};
    result.model = cameraModelFromString(optionalLidarText(image, "model"));
    result.xi = image.contains("xi") ? lenient(image, "xi") : 0.0;
    result.alpha = image.contains("alpha") ? lenient(image, "alpha") : 0.0;
    result.frameIndex = frameIndex;
    return result;
}

namespace {

QCoro::Task<LidarData> readKlp(QFuture<binary::KestrumBinary::Metadata> metadataFuture,
                               QFuture<binary::KestrumBinary::Array> pointsFuture,
                               std::optional<api::LidarCalibrationData> calibrationCopy,
                               std::int64_t frameIndex)
{
    const binary::KestrumBinary::Metadata metadata = co_await metadataFuture;
    if (!metadata || !metadata->is_object())
        throw TypeError("Point-file metadata is not a map");
    const Json &meta = *metadata;
    const api::LidarCalibrationData *calibration = calibrationCopy ? &*calibrationCopy : nullptr;

    Eigen::Vector3d position = Eigen::Vector3d::Zero();
    const auto devicePosition = meta.find("device_position");
    if (devicePosition != meta.end()) {
        if (!devicePosition->is_object())
            throw TypeError("\"device_position\" is not a map");
        position = {requireLidarFloat(*devicePosition, "x"),
                    requireLidarFloat(*devicePosition, "y"),
                    requireLidarFloat(*devicePosition, "z")};
    }
    Eigen::Quaterniond heading = Eigen::Quaterniond::Identity();
    const auto deviceHeading = meta.find("device_heading");
    if (deviceHeading != meta.end()) {
        if (!deviceHeading->is_object())
            throw TypeError("\"device_heading\" is not a map");
        heading = Eigen::Quaterniond(
            requireLidarFloat(*deviceHeading, "w"), requireLidarFloat(*deviceHeading, "x"),
            requireLidarFloat(*deviceHeading, "y"), requireLidarFloat(*deviceHeading, "z"));
    }
    const LidarSensor sensor = LidarSensor::withCalibrationData(calibration, position, heading);

    std::vector<LidarCameraImage> images;
    const auto imageList = meta.find("images");
    if (imageList != meta.end() && !imageList->is_null()) {
        if (!imageList->is_array())
            throw TypeError("\"images\" is not a list");
        images.reserve(imageList->size());
        for (std::size_t i = 0; i < imageList->size(); ++i)
            images.push_back(parseImageJson((*imageList)[i], std::int64_t(i), frameIndex));
    }
    const auto ts = meta.find("timestamp");
    if (ts == meta.end())
        throw FormatException("Unknown timestamp type");
    const QDateTime time = timeFromSeconds(convertTimestampToSeconds(*ts));

    binary::KestrumBinary::Array points = co_await pointsFuture;
    if (!points || points->type() != binary::KestrumBinaryType::float16LikeArray)
        throw TypeError("Point-file payload is not a half-precision point array");
    co_return LidarData::applySensorCalibrationToImages(calibration, std::move(images), time,
                                                        std::move(points), sensor);
}

} // namespace

QCoro::Task<LidarData> fromKlp(const binary::KestrumBinary &file,
                               const api::LidarCalibrationData *calibration,
                               std::int64_t frameIndex)
{
    std::optional<api::LidarCalibrationData> calibrationCopy;
    if (calibration)
        calibrationCopy = *calibration;
    return readKlp(file.metadata(), file.byteArray(), std::move(calibrationCopy), frameIndex);
}

} // namespace lidar_data_serializer

QString demoMediaBaseUrl()
{
    return kestrum::core::Env::demoMediaBaseUrl();
}

} // namespace kestrum::common
