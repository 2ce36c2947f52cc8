#pragma once

#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/models/sequence_metrics.h"
#include "halvane/datasets/sequences/serializers/dataset_sequence_item_serializer.h"

#include "kestrum_common/lidar/lidar_frame_key.h"
#include "kestrum_common/mask/list_based_segmentation_data.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_common/sequences/sequence_meta.h"
#include "kestrum_common/sequences/sequence_status.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QUuid>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kestrum::api {
class ApiHttpException;
class Swagger;
struct DatasetItemUploadPhase1FilesResponse;
struct LidarCalibrationData;
struct SequenceStatusHistoryItem;
} // namespace kestrum::api

namespace kestrum::common {
class HttpClient;
class LabelsLoaderCubit;
} // namespace kestrum::common

namespace halvane::sequences {

struct LidarAnnotationHistoryItem;

// The per-frame segmentation of one figure: the frames it covers with their per-point data.
struct SegmentationFigureData
{
    std::vector<
        std::pair<kestrum::common::LidarFrameKey, kestrum::common::ListBasedSegmentationData>>
        frames;
};

// What one segmentation submit needs besides the figures.
struct SegmentationUploadRequest
{
    QString annotatorUid;
    QString sequenceUid;
    std::vector<SegmentationFigureData> figureDataList;
    // The frames to submit, in the order sent to the service.
    std::vector<kestrum::common::LidarFrameKey> updatedFrameKeys;
    // Whole seconds.
    std::int64_t durationSeconds = 0;
    QDateTime startTime;
    QUuid batchUid;
    std::optional<QMap<QString, QString>> instanceMetadataMap;
    std::function<void(int fileCount)> onFileCountCalculated;
    std::function<void()> onFileUploadError;
    std::function<void()> onFileUploadSuccess;
    bool panopticMode = false;
    std::optional<QString> sessionUid;
    std::optional<QString> taskUid;
};

// How a submit ended: nothing wrong, or the service's or storage's error. Points changed to
// category 0 cannot be carried by the diff (0 means "unchanged" there): they are not counted
// as saved, the loaded labels keep their old value and the warning says how many there were.
struct SegmentationUploadResult
{
    std::shared_ptr<const kestrum::api::ApiHttpException> error;
    std::int64_t unsavedClearedPoints = 0;
    std::optional<QString> warning;
};

// The sequence's service calls: the sequence read, its history, phase-1 files, the label
// upload, lists, statuses, metrics, calibration and the ground upload. Service statuses outside
// 200-299 throw ApiHttpException unless an operation says otherwise.
class DatasetSequenceRepository
{
public:
    // Storage posts of one submit that run at once.
    static constexpr int kMaxConcurrentUploads = 6;
    // The largest phase-1 file read into memory.
    static constexpr qint64 kMaxPhase1FileBytes = 256LL * 1024 * 1024;

    // The storage client carries no service credential: phase-1 reads and form posts go
    // through it.
    DatasetSequenceRepository(kestrum::api::Swagger &swagger, kestrum::common::HttpClient &storage);

    [[nodiscard]] QCoro::Task<SequenceDetail>
    getSequenceByUid(std::optional<QString> load, QString sequenceUid,
                     kestrum::common::DatasetId datasetId);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> fetchPhase1FileBytes(QString url);
    [[nodiscard]] QCoro::Task<std::vector<LidarAnnotationHistoryItem>>
    getAnnotationHistory(QString sequenceUid);

    [[nodiscard]] QCoro::Task<SegmentationUploadResult>
    uploadAnnotations(SegmentationUploadRequest request,
                      kestrum::common::LabelsLoaderCubit &labels);

    [[nodiscard]] QCoro::Task<std::vector<kestrum::common::SequenceMeta>>
    getSequences(kestrum::common::DatasetId datasetId);
    // The metrics body read by SequenceMetricsSerializer (ApiReadError when it does not fit).
    [[nodiscard]] QCoro::Task<SequenceMetrics> getMetrics(kestrum::common::DatasetId datasetId,
                                                          QString sequenceUid);
    [[nodiscard]] QCoro::Task<std::vector<kestrum::common::SequenceStatus>>
    getAvailableStatuses(kestrum::common::DatasetId datasetId, QString sequenceUid);
    [[nodiscard]] QCoro::Task<std::vector<kestrum::api::SequenceStatusHistoryItem>>
    getSequenceStatusHistory(kestrum::common::DatasetId datasetId, QString sequenceUid);
    [[nodiscard]] QCoro::Task<void> updateSequenceStatus(kestrum::common::DatasetId datasetId,
                                                         QString sequenceUid,
                                                         kestrum::common::SequenceStatus status);
    [[nodiscard]] QCoro::Task<bool>
    updateLidarCalibrationPermission(bool allow, kestrum::common::DatasetId datasetId,
                                     QString sequenceUid);
    [[nodiscard]] QCoro::Task<std::vector<kestrum::api::LidarCalibrationData>>
    getCalibrationDataFromSiblingSequence(kestrum::common::DatasetId datasetId,
                                          QString sequenceUid);
    [[nodiscard]] QCoro::Task<void>
    updateCalibrationData(std::vector<kestrum::api::LidarCalibrationData> calibrations,
                          QString sequenceUid);
    [[nodiscard]] QCoro::Task<kestrum::api::DatasetItemUploadPhase1FilesResponse>
    getPublicFileUploadUrl(kestrum::common::DatasetId datasetId, QString frameKey,
                           QString sequenceKey);
    // Posts the gzip-compressed ground file to the form; non-2xx throws ApiHttpException with
    // the reason phrase.
    [[nodiscard]] QCoro::Task<void> uploadGroundSurface(kestrum::common::DatasetId datasetId,
                                                        QString frameKey, QByteArray fileBytes,
                                                        QString sequenceKey);

    // The raw-answer readers of the sequence read; they never fail.
    [[nodiscard]] static FrameCacheVersions extractFrameCacheVersions(const QByteArray &rawText);
    [[nodiscard]] static std::pair<std::optional<QString>, std::optional<QString>>
    extractGroundArtifact(const QByteArray &rawText);

private:
    kestrum::api::Swagger &m_swagger;
    kestrum::common::HttpClient &m_storage;
};

} // namespace halvane::sequences
