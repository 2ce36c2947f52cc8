#include "halvane/datasets/sequences/repository/auto_calibration_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/path_segment.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvane::sequences {

namespace {

using AutoCalibrationJson = kestrum::api::Json;

QString requiredJobText(const AutoCalibrationJson &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        throw std::invalid_argument(std::string("The calibration job's \"") + key +
                                    "\" is not text");
    return QString::fromStdString(found->get<std::string>());
}

std::int64_t jobCount(const AutoCalibrationJson &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return 0;
    if (!found->is_number_integer())
        throw std::invalid_argument(std::string("The calibration job's \"") + key +
                                    "\" is not an integer");
    return found->get<std::int64_t>();
}

QCoro::Task<AutoCalibrationJobResponse> sendJobRequest(kestrum::api::Swagger &swagger,
                                                       kestrum::api::ApiRequest request)
{
    auto sending = swagger.execute(std::move(request));
    const kestrum::api::ApiRawResponse raw = co_await std::move(sending);
    if (!raw.isSuccessful())
        throw kestrum::api::ApiHttpException(
            raw.statusCode, kestrum::api::ApiErrorBody(QString::fromUtf8(raw.body)));
    co_return AutoCalibrationJobResponse::fromJson(kestrum::core::parseOutsideJson(
        std::string_view(raw.body.constData(), static_cast<std::size_t>(raw.body.size()))));
}

} // namespace

AutoCalibrationJobResponse AutoCalibrationJobResponse::fromJson(const AutoCalibrationJson &object)
{
    if (!object.is_object())
        throw std::invalid_argument("The calibration job is not an object");
    AutoCalibrationJobResponse job;
    job.uid = requiredJobText(object, "uid");
    job.status = requiredJobText(object, "status");
    job.totalFrames = jobCount(object, "total_frames");
    job.processedFrames = jobCount(object, "processed_frames");
    if (const auto results = object.find("calibration_results");
        results != object.end() && !results->is_null()) {
        if (!results->is_array())
            throw std::invalid_argument("The calibration results are not a list");
        for (const auto &result : *results)
            job.calibrationResults.emplace_back(result); // throws for a non-object
    }
    if (const auto message = object.find("error_message");
        message != object.end() && message->is_string())
        job.errorMessage = QString::fromStdString(message->get<std::string>());
    return job;
}

bool AutoCalibrationJobResponse::isFinished() const
{
    return status == QLatin1String("completed") || status == QLatin1String("failed");
}

AutoCalibrationRepository::AutoCalibrationRepository(kestrum::api::Swagger &swagger)
    : m_swagger(swagger)
{}

QCoro::Task<AutoCalibrationJobResponse>
AutoCalibrationRepository::triggerAutoCalibration(QString sequenceUid)
{
    auto request = m_swagger.newRequest("POST", QStringLiteral("/sequences/%1/auto-calibrate/")
                                                    .arg(kestrum::api::pathSegment(sequenceUid)));
    kestrum::api::setHeader(request.headers, "Content-Type", "application/json");
    request.body = kestrum::api::ApiRequest::Body(QByteArray(R"({"algorithm":"learned"})"));
    auto sending = sendJobRequest(m_swagger, std::move(request));
    co_return co_await std::move(sending);
}

QCoro::Task<AutoCalibrationJobResponse> AutoCalibrationRepository::getJobStatus(QString jobUid)
{
    auto request = m_swagger.newRequest(
        "GET", QStringLiteral("/auto-calibration-jobs/%1/").arg(kestrum::api::pathSegment(jobUid)));
    auto sending = sendJobRequest(m_swagger, std::move(request));
    co_return co_await std::move(sending);
}

} // namespace halvane::sequences
