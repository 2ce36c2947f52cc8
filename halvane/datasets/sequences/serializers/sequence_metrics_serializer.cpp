#include "halvane/datasets/sequences/serializers/sequence_metrics_serializer.h"

#include "kestrum_api/runtime/api_read_error.h"
#include "kestrum_common/annotations/double_parser.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace halvane::sequences {

namespace {

using MetricsJson = nlohmann::ordered_json;
using kestrum::api::ApiReadError;

constexpr const char *kMetricsRecord = "SequenceMetrics";
constexpr const char *kMetricsInnerRecord = "SequenceMetrics.sequence_metrics";
constexpr const char *kMetricsPerLabelRecord =
    "SequenceMetrics.sequence_metrics.annotated_points_per_label";
constexpr const char *kMetricsRelabelRecord = "SequenceMetrics.relabel_frequency";
// Seconds since the epoch beyond which a start time is not a date (about year 292000).
constexpr double kMaxMetricsStartSeconds = 9.0e12;

[[noreturn]] void throwMetricsReadError(ApiReadError::Kind kind, const char *record,
                                        const char *key, const std::string &problem)
{
    throw ApiReadError(kind, ApiReadError::Step{record, key, -1}, problem);
}

const MetricsJson &requiredMetricsValue(const MetricsJson &object, const char *record,
                                        const char *key)
{
    const auto found = object.find(key);
    if (found == object.end())
        throwMetricsReadError(ApiReadError::Kind::type, record, key, "missing");
    return *found;
}

const MetricsJson &requiredMetricsObject(const MetricsJson &object, const char *record,
                                         const char *key)
{
    const MetricsJson &value = requiredMetricsValue(object, record, key);
    if (!value.is_object())
        throwMetricsReadError(ApiReadError::Kind::type, record, key, "expected an object");
    return value;
}

std::int64_t metricsInteger(const MetricsJson &value, const char *record, const char *key)
{
    if (!value.is_number_integer())
        throwMetricsReadError(ApiReadError::Kind::type, record, key, "expected an integer");
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        throwMetricsReadError(ApiReadError::Kind::range, record, key, "integer too large");
    return value.get<std::int64_t>();
}

double metricsNumber(const MetricsJson &value, const char *record, const char *key)
{
    if (!value.is_number())
        throwMetricsReadError(ApiReadError::Kind::type, record, key, "expected a number");
    return value.get<double>();
}

QDateTime metricsStartTime(const MetricsJson &value)
{
    const double seconds = metricsNumber(value, kMetricsRecord, "start_time");
    if (!std::isfinite(seconds) || std::abs(seconds) > kMaxMetricsStartSeconds)
        throwMetricsReadError(ApiReadError::Kind::range, kMetricsRecord, "start_time",
                              "not a time");
    const auto milliseconds = static_cast<qint64>(std::trunc(seconds * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
}

std::int64_t metricsLenientInteger(const MetricsJson &value, const char *key)
{
    try {
        return kestrum::common::double_parser::toIntTypeSafe(value);
    } catch (const std::exception &) {
        // The parser's text quotes the value; the read error names the key instead.
        throwMetricsReadError(ApiReadError::Kind::type, kMetricsRecord, key,
                              "expected a number or numeric text");
    }
}

std::map<QString, std::int64_t> metricsPerLabel(const MetricsJson &sequenceMetrics)
{
    std::map<QString, std::int64_t> perLabel;
    const auto found = sequenceMetrics.find("annotated_points_per_label");
    if (found == sequenceMetrics.end())
        return perLabel;
    if (!found->is_object())
        throwMetricsReadError(ApiReadError::Kind::type, kMetricsInnerRecord,
                              "annotated_points_per_label", "expected an object");
    for (const auto &[label, count] : found->items())
        perLabel[QString::fromStdString(label)] =
            metricsInteger(count, kMetricsPerLabelRecord, label.c_str());
    return perLabel;
}

} // namespace

SequenceMetrics SequenceMetricsSerializer::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throwMetricsReadError(ApiReadError::Kind::type, kMetricsRecord, "", "expected an object");
    const MetricsJson &sequenceMetrics =
        requiredMetricsObject(json, kMetricsRecord, "sequence_metrics");
    const MetricsJson &relabel = requiredMetricsObject(json, kMetricsRecord, "relabel_frequency");

    SequenceMetrics metrics;
    metrics.startTime = metricsStartTime(requiredMetricsValue(json, kMetricsRecord, "start_time"));
    metrics.totalWorkTime = metricsLenientInteger(
        requiredMetricsValue(json, kMetricsRecord, "total_work_time"), "total_work_time");
    const auto annotated = sequenceMetrics.find("annotated_points");
    if (annotated != sequenceMetrics.end())
        metrics.annotatedPoints =
            metricsInteger(*annotated, kMetricsInnerRecord, "annotated_points");
    metrics.totalPoints = metricsInteger(requiredMetricsValue(json, kMetricsRecord, "total_points"),
                                         kMetricsRecord, "total_points");
    metrics.totalAnnotatedPointsAcrossResults =
        metricsInteger(requiredMetricsValue(relabel, kMetricsRelabelRecord,
                                            "total_annotated_points_across_results"),
                       kMetricsRelabelRecord, "total_annotated_points_across_results");
    metrics.meanWorkTimePerSubmission =
        metricsNumber(requiredMetricsValue(json, kMetricsRecord, "mean_work_time_per_submission"),
                      kMetricsRecord, "mean_work_time_per_submission");
    metrics.meanWorkTimePerPoint =
        metricsNumber(requiredMetricsValue(json, kMetricsRecord, "mean_work_time_per_point"),
                      kMetricsRecord, "mean_work_time_per_point");
    metrics.annotatedPointsPerLabel = metricsPerLabel(sequenceMetrics);
    return metrics;
}

} // namespace halvane::sequences
