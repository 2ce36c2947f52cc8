#pragma once

#include "annotation_editor/editor/figure_classification_configuration.h"

#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/records/small_records.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <vector>

namespace kestrum::api {
class Swagger;
struct Convert3DObjectsTo2DHistory;
struct DatasetSequenceItemSequenceResult;
enum class Convert3DObjectsTo2DInputResultType : std::uint8_t;
} // namespace kestrum::api

namespace halvane::sequences {

// The refinement of 2D annotations generated from 3D objects.
enum class RefinementModel { none, smart, yolo, sam3, kestrum };

// A sequence's stored annotation results and its 3D-to-2D conversion requests. Statuses
// outside 200-299 throw ApiHttpException.
class SequenceAnnotationsRepository
{
public:
    explicit SequenceAnnotationsRepository(kestrum::api::Swagger &swagger);

    // A slice throws NotSupportedYetError before any request.
    [[nodiscard]] QCoro::Task<std::vector<kestrum::api::DatasetSequenceItemSequenceResult>>
    getSequenceAnnotations(kestrum::common::DatasetOrSliceId datasetOrSliceId, QString sequenceUid);
    [[nodiscard]] QCoro::Task<std::vector<kestrum::api::Convert3DObjectsTo2DHistory>>
    getConversion3d2dHistory(kestrum::common::DatasetId datasetId, QString sequenceUid);
    // Camera images are their file names.
    [[nodiscard]] QCoro::Task<void> generate2dAnnotationsForSequence(
        QStringList cameraImages, kestrum::common::DatasetId datasetId,
        std::vector<std::int64_t> frameNumbers, std::optional<RefinementModel> refinementModel,
        kestrum::api::Convert3DObjectsTo2DInputResultType resultType, QString sequenceUid);
    [[nodiscard]] QCoro::Task<void>
    generate2dAnnotationsForObject(QStringList cameraImages, kestrum::common::DatasetId datasetId,
                                   bool forceCreation, std::vector<std::int64_t> frameNumbers,
                                   bool recreateIfDeleted,
                                   std::optional<RefinementModel> refinementModel,
                                   kestrum::api::Convert3DObjectsTo2DInputResultType resultType,
                                   QString sequenceUid, QString objectTrackingUid);

private:
    [[nodiscard]] QCoro::Task<void> postConversion(kestrum::common::DatasetId datasetId,
                                                   QString sequenceUid, kestrum::api::Json body);

    kestrum::api::Swagger &m_swagger;
};

// The object pipeline of a sequence: which object classes exist and what they carry.
class SequenceObjectPipelineRepository
{
public:
    explicit SequenceObjectPipelineRepository(kestrum::api::Swagger &swagger);

    // The configurations read from the pipeline's "config" object; none when the service
    // answers 204 (no pipeline). A config the reader refuses throws its error.
    [[nodiscard]] QCoro::Task<
        std::vector<annotation_editor::ObjectClassificationPipelineConfiguration>>
    getSequenceObjectPipeline(QString sequenceUid);

private:
    kestrum::api::Swagger &m_swagger;
};

} // namespace halvane::sequences
