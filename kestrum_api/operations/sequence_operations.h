#pragma once

// Sequences of a dataset, annotation issues and reports, and direct edits of task results.
// One row per operation: method, path template, query keys in wire order (key=value: sent
// with that value unless the caller gives another), operation id; the answer and body types
// are the template arguments.

#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/operations/service_operation.h"

#include <vector>

namespace kestrum::api {

struct AnnotationIssueCreateRequest;
struct AnnotationIssueList;
struct AnnotationIssueToolList;
struct AnnotationIssueUpdate;
struct AnnotationReportCreate;
struct AnnotationReportsGet_Response;
struct Convert3DObjectsTo2DHistory;
struct Convert3DObjectsTo2DInput;
struct DatasetItemUploadPhase1FilesResponse;
struct DatasetSequenceItemAvailableStatusTransitions;
struct DatasetSequenceItemRetrieve;
struct DatasetSequenceItemSequenceResult;
struct DatasetsOwnerNameDatasetSlugSequencesGet_Response;
struct DatasetsOwnerNameDatasetSlugSequencesUidMetricsGet_Response;
struct DatasetsOwnerNameDatasetSlugSequencesUidPatch_Response;
struct LidarCalibrationData;
struct ObjectPipeline;
struct ResultForceAdd;
struct ResultForceEditBulk;
struct ResultReplace;
struct ResultUpdateObjectUid;
struct SequenceAnnotationUploaderInput;
struct SequenceStatusHistoryItem;
struct SequencesSequenceUidVersionsGet_Response;
struct UpdateLidarCalibrationPermissionInput;
struct UpdateResultQcStatus;

namespace operations {

inline constexpr ServiceOperation<DatasetsOwnerNameDatasetSlugSequencesGet_Response>
    datasetsOwnerNameDatasetSlugSequencesGet{{"datasetsOwnerNameDatasetSlugSequencesGet", "GET",
                                              "/datasets/{ownerName}/{datasetSlug}/sequences/",
                                              "ordering,cursor,limit=200,order,reverse",
                                              "datasets_sequences_list"}};
inline constexpr ServiceOperation<DatasetSequenceItemRetrieve>
    datasetsOwnerNameDatasetSlugSequencesUidGet{
        {"datasetsOwnerNameDatasetSlugSequencesUidGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{uid}/", "load",
         "datasets_sequences_read"}};
inline constexpr ServiceOperation<DatasetsOwnerNameDatasetSlugSequencesUidPatch_Response,
                                  JsonObject>
    datasetsOwnerNameDatasetSlugSequencesUidPatch{
        {"datasetsOwnerNameDatasetSlugSequencesUidPatch", "PATCH",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{uid}/", "",
         "datasets_sequences_partial_update"}};
inline constexpr ServiceOperation<DatasetSequenceItemAvailableStatusTransitions>
    datasetsOwnerNameDatasetSlugSequencesUidAvailableStatusTransitionsGet{
        {"datasetsOwnerNameDatasetSlugSequencesUidAvailableStatusTransitionsGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{uid}/available-status-transitions/",
         "ordering,cursor,limit", "datasets_sequences_get_available_status_transitions"}};
inline constexpr ServiceOperation<std::vector<SequenceStatusHistoryItem>>
    datasetsOwnerNameDatasetSlugSequencesUidStatusHistoryGet{
        {"datasetsOwnerNameDatasetSlugSequencesUidStatusHistoryGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{uid}/status-history/",
         "ordering,cursor,limit", "datasets_sequences_get_status_transition_history"}};
inline constexpr ServiceOperation<DatasetsOwnerNameDatasetSlugSequencesUidMetricsGet_Response>
    datasetsOwnerNameDatasetSlugSequencesUidMetricsGet{
        {"datasetsOwnerNameDatasetSlugSequencesUidMetricsGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{uid}/metrics/", "ordering,cursor,limit",
         "datasets_sequences_get_metrics"}};
inline constexpr ServiceOperation<std::vector<DatasetSequenceItemSequenceResult>>
    datasetsOwnerNameDatasetSlugSequencesUidAnnotationsGet{
        {"datasetsOwnerNameDatasetSlugSequencesUidAnnotationsGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{uid}/annotations/",
         "ordering,cursor,limit", "datasets_sequences_get_annotations"}};
inline constexpr ServiceOperation<UpdateLidarCalibrationPermissionInput,
                                  UpdateLidarCalibrationPermissionInput>
    datasetsOwnerNameDatasetSlugSequencesUidLidarCalibrationPermissionPatch{
        {"datasetsOwnerNameDatasetSlugSequencesUidLidarCalibrationPermissionPatch", "PATCH",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{uid}/lidar-calibration-permission/", "",
         "datasets_sequences_update_lidar_calibration_permission"}};
inline constexpr ServiceOperation<std::vector<Convert3DObjectsTo2DHistory>>
    datasetsOwnerNameDatasetSlugSequencesSequenceUid3dTo2dConversionHistoryGet{
        {"datasetsOwnerNameDatasetSlugSequencesSequenceUid3dTo2dConversionHistoryGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{sequenceUid}/3d-to-2d-conversion-history/",
         "", "datasets_sequences_3d-to-2d-conversion-history_list"}};
inline constexpr ServiceOperation<Convert3DObjectsTo2DInput, Convert3DObjectsTo2DInput>
    datasetsOwnerNameDatasetSlugSequencesSequenceUidConvert3dObjectsTo2dPost{
        {"datasetsOwnerNameDatasetSlugSequencesSequenceUidConvert3dObjectsTo2dPost", "POST",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{sequenceUid}/convert-3d-objects-to-2d/",
         "", "datasets_sequences_convert-3d-objects-to-2d_create"}};
inline constexpr ServiceOperation<std::vector<LidarCalibrationData>>
    datasetsOwnerNameDatasetSlugSequencesSequenceUidSiblingSequenceCalibrationGet{
        {"datasetsOwnerNameDatasetSlugSequencesSequenceUidSiblingSequenceCalibrationGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sequences/{sequenceUid}/"
         "sibling-sequence-calibration/",
         "", "datasets_sequences_sibling-sequence-calibration_list"}};
inline constexpr ServiceOperation<SequencesSequenceUidVersionsGet_Response>
    sequencesSequenceUidVersionsGet{
        {"sequencesSequenceUidVersionsGet", "GET", "/sequences/{sequenceUid}/versions/",
         "ordering,cursor,limit,order,reverse", "sequences_versions_list"}};
inline constexpr ServiceOperation<std::vector<DatasetItemUploadPhase1FilesResponse>,
                                  SequenceAnnotationUploaderInput>
    sequencesSequenceUidAnnotationUploaderPost{{"sequencesSequenceUidAnnotationUploaderPost",
                                                "POST",
                                                "/sequences/{sequenceUid}/annotation-uploader/", "",
                                                "sequences_annotation-uploader_create"}};
inline constexpr ServiceOperation<std::vector<LidarCalibrationData>,
                                  std::vector<LidarCalibrationData>>
    sequencesSequenceUidCalibrationDataPatch{{"sequencesSequenceUidCalibrationDataPatch", "PATCH",
                                              "/sequences/{sequenceUid}/calibration-data/", "",
                                              "sequences_calibration-data_partial_update"}};
inline constexpr ServiceOperation<ObjectPipeline> sequencesSequenceUidObjectPipelineGet{
    {"sequencesSequenceUidObjectPipelineGet", "GET", "/sequences/{sequenceUid}/object-pipeline/",
     "", "sequences_object-pipeline_list"}};
inline constexpr ServiceOperation<std::vector<AnnotationIssueList>>
    sequencesSequenceUidAnnotationIssuesGet{{"sequencesSequenceUidAnnotationIssuesGet", "GET",
                                             "/sequences/{sequenceUid}/annotation-issues/",
                                             "ordering,cursor,limit,dataset_item_uid,project_uid",
                                             "sequences_annotation-issues_list"}};
inline constexpr ServiceOperation<AnnotationIssueCreateRequest, AnnotationIssueCreateRequest>
    sequencesSequenceUidAnnotationIssuesPost{{"sequencesSequenceUidAnnotationIssuesPost", "POST",
                                              "/sequences/{sequenceUid}/annotation-issues/", "",
                                              "sequences_annotation-issues_create"}};
inline constexpr ServiceOperation<AnnotationIssueUpdate, AnnotationIssueUpdate>
    sequencesSequenceUidAnnotationIssuesUidPatch{
        {"sequencesSequenceUidAnnotationIssuesUidPatch", "PATCH",
         "/sequences/{sequenceUid}/annotation-issues/{uid}/", "",
         "sequences_annotation-issues_partial_update"}};
inline constexpr ServiceOperation<JsonValue> sequencesSequenceUidAnnotationIssuesUidDelete{
    {"sequencesSequenceUidAnnotationIssuesUidDelete", "DELETE",
     "/sequences/{sequenceUid}/annotation-issues/{uid}/", "",
     "sequences_annotation-issues_delete"}};
inline constexpr ServiceOperation<UpdateResultQcStatus, UpdateResultQcStatus>
    sequencesSequenceUidSequenceResultsObjectUidQcStatusPatch{
        {"sequencesSequenceUidSequenceResultsObjectUidQcStatusPatch", "PATCH",
         "/sequences/{sequenceUid}/sequence-results/{objectUid}/qc_status/", "",
         "sequences_sequence-results_update_qc_status"}};
inline constexpr ServiceOperation<std::vector<AnnotationIssueList>>
    datasetsOwnerNameDatasetSlugAnnotationIssuesGet{
        {"datasetsOwnerNameDatasetSlugAnnotationIssuesGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/annotation-issues/",
         "ordering,cursor,limit,reporter_type", "datasets_annotation-issues_list"}};
inline constexpr ServiceOperation<JsonValue> datasetsOwnerNameDatasetSlugAnnotationIssuesMetricsGet{
    {"datasetsOwnerNameDatasetSlugAnnotationIssuesMetricsGet", "GET",
     "/datasets/{ownerName}/{datasetSlug}/annotation-issues/metrics/",
     "ordering,cursor,limit,sequence_uid,reporter_type", "datasets_annotation-issues_get_metrics"}};
inline constexpr ServiceOperation<std::vector<AnnotationIssueToolList>> qcAvailableToolsGet{
    {"qcAvailableToolsGet", "GET", "/qc-available-tools/", "ordering,cursor,limit,dataset_type",
     "qc-available-tools_list"}};
inline constexpr ServiceOperation<AnnotationReportsGet_Response> annotationReportsGet{
    {"annotationReportsGet", "GET", "/annotation-reports/",
     "ordering,cursor,limit,project_uid,owner_name,dataset_slug", "annotation-reports_list"}};
inline constexpr ServiceOperation<AnnotationReportCreate, AnnotationReportCreate>
    annotationReportsPost{
        {"annotationReportsPost", "POST", "/annotation-reports/", "", "annotation-reports_create"}};
inline constexpr ServiceOperation<std::vector<ResultForceEditBulk>,
                                  std::vector<ResultForceEditBulk>>
    resultsForceEditBulkPost{{"resultsForceEditBulkPost", "POST", "/results/force-edit-bulk/", "",
                              "results_force_edit_bulk"}};
inline constexpr ServiceOperation<ResultReplace, ResultReplace> resultsUidReplacePost{
    {"resultsUidReplacePost", "POST", "/results/{uid}/replace/", "", "results_replace"}};
inline constexpr ServiceOperation<ResultUpdateObjectUid, ResultUpdateObjectUid>
    resultsUidUpdateObjectUidPost{{"resultsUidUpdateObjectUidPost", "POST",
                                   "/results/{uid}/update_object_uid/", "",
                                   "results_update_object_uid"}};
inline constexpr ServiceOperation<std::vector<ResultForceAdd>, std::vector<ResultForceAdd>>
    tasksUidResultsForceAddPost{{"tasksUidResultsForceAddPost", "POST",
                                 "/tasks/{uid}/results/force-add/", "", "tasks_results_force_add"}};
inline constexpr ServiceOperation<JsonValue> tasksUidForceResetRootPost{
    {"tasksUidForceResetRootPost", "POST", "/tasks/{uid}/force-reset-root/", "",
     "tasks_force_reset_root"}};

// Calls visit(operation) for every operation above, in table order.
template <typename Visit> void forEachSequenceOperation(Visit &&visit)
{
    visit(datasetsOwnerNameDatasetSlugSequencesGet);
    visit(datasetsOwnerNameDatasetSlugSequencesUidGet);
    visit(datasetsOwnerNameDatasetSlugSequencesUidPatch);
    visit(datasetsOwnerNameDatasetSlugSequencesUidAvailableStatusTransitionsGet);
    visit(datasetsOwnerNameDatasetSlugSequencesUidStatusHistoryGet);
    visit(datasetsOwnerNameDatasetSlugSequencesUidMetricsGet);
    visit(datasetsOwnerNameDatasetSlugSequencesUidAnnotationsGet);
    visit(datasetsOwnerNameDatasetSlugSequencesUidLidarCalibrationPermissionPatch);
    visit(datasetsOwnerNameDatasetSlugSequencesSequenceUid3dTo2dConversionHistoryGet);
    visit(datasetsOwnerNameDatasetSlugSequencesSequenceUidConvert3dObjectsTo2dPost);
    visit(datasetsOwnerNameDatasetSlugSequencesSequenceUidSiblingSequenceCalibrationGet);
    visit(sequencesSequenceUidVersionsGet);
    visit(sequencesSequenceUidAnnotationUploaderPost);
    visit(sequencesSequenceUidCalibrationDataPatch);
    visit(sequencesSequenceUidObjectPipelineGet);
    visit(sequencesSequenceUidAnnotationIssuesGet);
    visit(sequencesSequenceUidAnnotationIssuesPost);
    visit(sequencesSequenceUidAnnotationIssuesUidPatch);
    visit(sequencesSequenceUidAnnotationIssuesUidDelete);
    visit(sequencesSequenceUidSequenceResultsObjectUidQcStatusPatch);
    visit(datasetsOwnerNameDatasetSlugAnnotationIssuesGet);
    visit(datasetsOwnerNameDatasetSlugAnnotationIssuesMetricsGet);
    visit(qcAvailableToolsGet);
    visit(annotationReportsGet);
    visit(annotationReportsPost);
    visit(resultsForceEditBulkPost);
    visit(resultsUidReplacePost);
    visit(resultsUidUpdateObjectUidPost);
    visit(tasksUidResultsForceAddPost);
    visit(tasksUidForceResetRootPost);
}

} // namespace operations
} // namespace kestrum::api
