#pragma once

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/lidar/box3.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace halvane::services {

// An app usage event: a fixed name and a fresh property map on every read.
class HvAnalyticsEvent
{
public:
    virtual ~HvAnalyticsEvent() = default;
    [[nodiscard]] virtual QString name() const = 0;
    [[nodiscard]] virtual kestrum::api::JsonObject properties() const = 0;
};

enum class PracticeTaskValidationStatus { idle, validating, passed, failed, error };

// What every submitted practice task reports.
struct PracticeTaskSubmission
{
    QString moduleUid; // empty when unknown
    QString lessonUid;
    QString lessonStepUid;
    PracticeTaskValidationStatus status = PracticeTaskValidationStatus::idle;
    int workedTimeSec = 0;
    int failedAttempts = 0;
    kestrum::common::Box3 pointsChunkBox;
};

// The base of the three practice events: "module_uid", "lesson_uid", "lesson_step_uid",
// "status", "worked_time_sec", "failed_attempts", "points_chunk_box", then the event's own.
class PracticeTaskSubmitted : public HvAnalyticsEvent
{
public:
    explicit PracticeTaskSubmitted(PracticeTaskSubmission submission);

protected:
    [[nodiscard]] kestrum::api::Json practiceProperties() const;

private:
    PracticeTaskSubmission m_submission;
};

class LidarPracticeSubmitted final : public PracticeTaskSubmitted
{
public:
    LidarPracticeSubmitted(PracticeTaskSubmission submission, double agreementPercentage,
                           QStringList labels);
    [[nodiscard]] QString name() const override;
    // "agreement_percentage" keeps one decimal, truncated toward zero.
    [[nodiscard]] kestrum::api::JsonObject properties() const override;

private:
    double m_agreementPercentage;
    QStringList m_labels;
};

class Cuboid3dPracticeSubmitted final : public PracticeTaskSubmitted
{
public:
    Cuboid3dPracticeSubmitted(PracticeTaskSubmission submission, int cuboidCount, int frameCount,
                              QStringList labels, double score);
    [[nodiscard]] QString name() const override;
    [[nodiscard]] kestrum::api::JsonObject properties() const override;

private:
    int m_cuboidCount;
    int m_frameCount;
    QStringList m_labels;
    double m_score;
};

// One classification result of a submitted figure, with the results below it.
struct PracticeClassificationSummary
{
    QString label;
    std::vector<PracticeClassificationSummary> downstream;
};

// One submitted polyline figure.
struct PracticePolylineAnnotation
{
    std::vector<std::array<double, 3>> points;
    std::optional<QString> objectName;
    std::vector<PracticeClassificationSummary> classifications;
};

class PointCloudPolylinePracticeSubmitted final : public PracticeTaskSubmitted
{
public:
    PointCloudPolylinePracticeSubmitted(PracticeTaskSubmission submission, int polylineCount,
                                        int frameCount, QStringList labels, double score,
                                        std::vector<PracticePolylineAnnotation> annotations);
    [[nodiscard]] QString name() const override;
    // Point coordinates are rounded to two decimals.
    [[nodiscard]] kestrum::api::JsonObject properties() const override;

private:
    int m_polylineCount;
    int m_frameCount;
    QStringList m_labels;
    double m_score;
    std::vector<PracticePolylineAnnotation> m_annotations;
};

class SequenceLoadPerformanceCompleted final : public HvAnalyticsEvent
{
public:
    // The timing summary's entries follow the two ids unchanged.
    SequenceLoadPerformanceCompleted(QString sequenceUid, QString datasetId,
                                     kestrum::api::JsonObject timingSummary);
    [[nodiscard]] QString name() const override;
    [[nodiscard]] kestrum::api::JsonObject properties() const override;

private:
    QString m_sequenceUid;
    QString m_datasetId;
    kestrum::api::JsonObject m_timingSummary;
};

class ConnectionDiagnosticsCompleted final : public HvAnalyticsEvent
{
public:
    ConnectionDiagnosticsCompleted(int successCount, int failureCount, qint64 totalDurationMs,
                                   kestrum::api::JsonObject checks);
    [[nodiscard]] QString name() const override;
    [[nodiscard]] kestrum::api::JsonObject properties() const override;

private:
    int m_successCount;
    int m_failureCount;
    qint64 m_totalDurationMs;
    kestrum::api::JsonObject m_checks;
};

} // namespace halvane::services
