#include "halvane/services/usage_events/hv_analytics_events.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace halvane::services {
namespace {

using kestrum::api::Json;
using kestrum::api::JsonObject;

const char *statusName(PracticeTaskValidationStatus status)
{
    switch (status) {
    case PracticeTaskValidationStatus::idle:
        return "idle";
    case PracticeTaskValidationStatus::validating:
        return "validating";
    case PracticeTaskValidationStatus::passed:
        return "passed";
    case PracticeTaskValidationStatus::failed:
        return "failed";
    case PracticeTaskValidationStatus::error:
        break;
    }
    return "error";
}

Json textList(const QStringList &list)
{
    Json array = Json::array();
    for (const QString &text : list)
        array.push_back(text.toStdString());
    return array;
}

double roundToHundredths(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

Json classificationsJson(const std::vector<PracticeClassificationSummary> &results)
{
    Json array = Json::array();
    for (const auto &result : results)
        array.push_back(
            Json{{"label", result.label.toStdString()},
                 {"downstream_classifications", classificationsJson(result.downstream)}});
    return array;
}

} // namespace

PracticeTaskSubmitted::PracticeTaskSubmitted(PracticeTaskSubmission submission)
    : m_submission(std::move(submission))
{}

Json PracticeTaskSubmitted::practiceProperties() const
{
    Json json = Json::object();
    json["module_uid"] = m_submission.moduleUid.toStdString();
    json["lesson_uid"] = m_submission.lessonUid.toStdString();
    json["lesson_step_uid"] = m_submission.lessonStepUid.toStdString();
    json["status"] = statusName(m_submission.status);
    json["worked_time_sec"] = m_submission.workedTimeSec;
    json["failed_attempts"] = m_submission.failedAttempts;
    json["points_chunk_box"] = m_submission.pointsChunkBox.toText().toStdString();
    return json;
}

LidarPracticeSubmitted::LidarPracticeSubmitted(PracticeTaskSubmission submission,
                                               double agreementPercentage, QStringList labels)
    : PracticeTaskSubmitted(std::move(submission)), m_agreementPercentage(agreementPercentage),
      m_labels(std::move(labels))
{}

QString LidarPracticeSubmitted::name() const
{
    return QStringLiteral("semseg_practice_submitted");
}

JsonObject LidarPracticeSubmitted::properties() const
{
    Json json = practiceProperties();
    json["agreement_percentage"] = std::trunc(m_agreementPercentage * 10) / 10;
    json["labels"] = textList(m_labels);
    return JsonObject(std::move(json));
}

Cuboid3dPracticeSubmitted::Cuboid3dPracticeSubmitted(PracticeTaskSubmission submission,
                                                     int cuboidCount, int frameCount,
                                                     QStringList labels, double score)
    : PracticeTaskSubmitted(std::move(submission)), m_cuboidCount(cuboidCount),
      m_frameCount(frameCount), m_labels(std::move(labels)), m_score(score)
{}

QString Cuboid3dPracticeSubmitted::name() const
{
    return QStringLiteral("cuboid_3d_practice_submitted");
}

JsonObject Cuboid3dPracticeSubmitted::properties() const
{
    Json json = practiceProperties();
    json["cuboid_count"] = m_cuboidCount;
    json["frame_count"] = m_frameCount;
    json["labels"] = textList(m_labels);
    json["score"] = m_score;
    return JsonObject(std::move(json));
}

PointCloudPolylinePracticeSubmitted::PointCloudPolylinePracticeSubmitted(
    PracticeTaskSubmission submission, int polylineCount, int frameCount, QStringList labels,
    double score, std::vector<PracticePolylineAnnotation> annotations)
    : PracticeTaskSubmitted(std::move(submission)), m_polylineCount(polylineCount),
      m_frameCount(frameCount), m_labels(std::move(labels)), m_score(score),
      m_annotations(std::move(annotations))
{}

QString PointCloudPolylinePracticeSubmitted::name() const
{
    return QStringLiteral("point_cloud_polyline_practice_submitted");
}

JsonObject PointCloudPolylinePracticeSubmitted::properties() const
{
    Json json = practiceProperties();
    json["polyline_count"] = m_polylineCount;
    json["frame_count"] = m_frameCount;
    json["labels"] = textList(m_labels);
    json["score"] = m_score;
    Json annotations = Json::array();
    for (const auto &annotation : m_annotations) {
        Json points = Json::array();
        for (const auto &point : annotation.points) {
            for (double coordinate : point)
                points.push_back(roundToHundredths(coordinate));
        }
        annotations.push_back(
            Json{{"points", std::move(points)},
                 {"object", annotation.objectName ? Json(annotation.objectName->toStdString())
                                                  : Json(nullptr)},
                 {"classifications", classificationsJson(annotation.classifications)}});
    }
    json["annotations"] = std::move(annotations);
    return JsonObject(std::move(json));
}

SequenceLoadPerformanceCompleted::SequenceLoadPerformanceCompleted(QString sequenceUid,
                                                                   QString datasetId,
                                                                   JsonObject timingSummary)
    : m_sequenceUid(std::move(sequenceUid)), m_datasetId(std::move(datasetId)),
      m_timingSummary(std::move(timingSummary))
{}

QString SequenceLoadPerformanceCompleted::name() const
{
    return QStringLiteral("sequence_load_performance");
}

JsonObject SequenceLoadPerformanceCompleted::properties() const
{
    Json json = Json::object();
    json["sequence_uid"] = m_sequenceUid.toStdString();
    json["dataset_id"] = m_datasetId.toStdString();
    for (const auto &[key, value] : m_timingSummary.json().items())
        json[key] = value;
    return JsonObject(std::move(json));
}

ConnectionDiagnosticsCompleted::ConnectionDiagnosticsCompleted(int successCount, int failureCount,
                                                               qint64 totalDurationMs,
                                                               JsonObject checks)
    : m_successCount(successCount), m_failureCount(failureCount),
      m_totalDurationMs(totalDurationMs), m_checks(std::move(checks))
{}

QString ConnectionDiagnosticsCompleted::name() const
{
    return QStringLiteral("connection_diagnostics_completed");
}

JsonObject ConnectionDiagnosticsCompleted::properties() const
{
    Json json = Json::object();
    json["success_count"] = m_successCount;
    json["failure_count"] = m_failureCount;
    json["total_duration_ms"] = m_totalDurationMs;
    json["checks"] = m_checks.json();
    return JsonObject(std::move(json));
}

} // namespace halvane::services
