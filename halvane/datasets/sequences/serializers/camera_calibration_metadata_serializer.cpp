#include "halvane/datasets/sequences/serializers/camera_calibration_metadata_serializer.h"

#include "kestrum_api/runtime/api_json.h"
#include "platform/console/console_print.h"

#include <nlohmann/json.hpp>

#include <QVariantMap>

#include <exception>

namespace halvane::sequences {

namespace {

// The numbers stay numbers; anything else becomes a text, which the calibration refuses.
QVariantMap calibrationValuesOf(const kestrum::api::Json &object)
{
    QVariantMap values;
    for (const auto &[key, value] : object.items()) {
        const QString name = QString::fromStdString(key);
        if (value.is_number())
            values.insert(name, value.get<double>());
        else
            values.insert(name, QString::fromStdString(value.dump()));
    }
    return values;
}

} // namespace

std::vector<CameraCalibration> CameraCalibrationSerializer::fromJsonMetadata(
    const std::optional<kestrum::api::JsonValue> &metadata)
{
    if (!metadata || metadata->json().is_null())
        return {};
    const kestrum::api::Json &root = metadata->json();
    if (!root.is_object()) {
        platform::debugPrint(QStringLiteral("Root JSON is not an object"));
        return {};
    }
    const auto found = root.find("camera_calibration");
    if (found == root.end() || !found->is_object() || found->empty()) {
        platform::debugPrint(
            QStringLiteral("No camera_calibration key found in JSON or it is empty"));
        return {};
    }
    std::vector<CameraCalibration> calibrations;
    for (const auto &[key, value] : found->items()) {
        const QString sensor = QString::fromStdString(key);
        if (!value.is_object()) {
            platform::debugPrint(
                QStringLiteral("Sensor \"%1\" value is not an object - skipped").arg(sensor));
            continue;
        }
        try {
            calibrations.push_back(
                CameraCalibration::fromSensorAndValues(sensor, calibrationValuesOf(value)));
        } catch (const std::exception &error) {
            platform::debugPrint(QStringLiteral("Sensor \"%1\" skipped - %2")
                                     .arg(sensor, QString::fromUtf8(error.what())));
        }
    }
    return calibrations;
}

} // namespace halvane::sequences
