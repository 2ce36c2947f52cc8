#pragma once

#include "kestrum_api/runtime/api_json.h"

#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum::api {
class Swagger;
} // namespace kestrum::api

namespace halvane::sequences {

// The state of one lidar auto-calibration job.
struct AutoCalibrationJobResponse
{
    QString uid;
    // "completed" and "failed" end a job.
    QString status;
    std::int64_t totalFrames = 0;
    std::int64_t processedFrames = 0;
    std::vector<kestrum::api::JsonObject> calibrationResults;
    std::optional<QString> errorMessage;

    // Throws std::invalid_argument without a text uid or status, or for mistyped values.
    [[nodiscard]] static AutoCalibrationJobResponse fromJson(const kestrum::api::Json &object);
    [[nodiscard]] bool isFinished() const;
    bool operator==(const AutoCalibrationJobResponse &) const = default;
};

// Starts a sequence's lidar auto-calibration and reads its job.
class AutoCalibrationRepository
{
public:
    explicit AutoCalibrationRepository(kestrum::api::Swagger &swagger);

    [[nodiscard]] QCoro::Task<AutoCalibrationJobResponse>
    triggerAutoCalibration(QString sequenceUid);
    [[nodiscard]] QCoro::Task<AutoCalibrationJobResponse> getJobStatus(QString jobUid);

private:
    kestrum::api::Swagger &m_swagger;
};

} // namespace halvane::sequences
