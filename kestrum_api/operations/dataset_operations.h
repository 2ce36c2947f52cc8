#pragma once

// Datasets, their items, collaborators and calibration, and slices.
// One row per operation: method, path template, query keys in wire order (key=value: sent
// with that value unless the caller gives another), operation id; the answer and body types
// are the template arguments.

#include "kestrum_api/extensions/api_response.h"
#include "kestrum_api/operations/service_operation.h"

#include <vector>

namespace kestrum::api {

struct CameraCalibrationData;
struct Confidence;
struct CustomerSearch;
struct Dataset;
struct DatasetItem;
struct DatasetItemCrop;
struct DatasetItemUploadPhase1FilesInput;
struct DatasetItemUploadPhase1FilesResponse;
struct DatasetNameValidation;
struct DatasetObjectEdition;
struct DatasetsDatasetUidCollaboratorsGet_Response;
struct DatasetsDatasetUidRelatedDatasetsGet_Response;
struct DatasetsPublicFeaturedGet_Response;
struct FeaturedCategory;
struct Project;
struct SiblingDataset;
struct Slice;
struct SliceCreate;
struct SliceNameValidation;

namespace operations {

inline constexpr ServiceOperation<Dataset, Dataset> datasetsPost{
    {"datasetsPost", "POST", "/datasets/", "", "datasets_create"}};
inline constexpr ServiceOperation<Dataset> datasetsOwnerNameSlugGet{
    {"datasetsOwnerNameSlugGet", "GET", "/datasets/{ownerName}/{slug}/", "", "datasets_read"}};
inline constexpr ServiceOperation<DatasetNameValidation, DatasetNameValidation>
    datasetsValidateNamePost{{"datasetsValidateNamePost", "POST", "/datasets/validate/name", "",
                              "datasets_validate_validate_name"}};
inline constexpr ServiceOperation<DatasetsPublicFeaturedGet_Response> datasetsPublicFeaturedGet{
    {"datasetsPublicFeaturedGet", "GET", "/datasets/public/featured",
     "ordering,cursor,limit,order,reverse", "datasets_public_featured_list"}};
inline constexpr ServiceOperation<std::vector<FeaturedCategory>>
    datasetsPublicFeaturedCategoriesGet{
        {"datasetsPublicFeaturedCategoriesGet", "GET", "/datasets/public/featured/categories",
         "ordering,cursor,limit", "datasets_public_featured_get_featured_dataset_categories"}};
inline constexpr ServiceOperation<Dataset> datasetsUidLikePost{
    {"datasetsUidLikePost", "POST", "/datasets/{uid}/like", "", "datasets_like"}};
inline constexpr ServiceOperation<Dataset> datasetsUidUnlikePost{
    {"datasetsUidUnlikePost", "POST", "/datasets/{uid}/unlike", "", "datasets_unlike"}};
inline constexpr ServiceOperation<DatasetsDatasetUidRelatedDatasetsGet_Response>
    datasetsDatasetUidRelatedDatasetsGet{
        {"datasetsDatasetUidRelatedDatasetsGet", "GET", "/datasets/{datasetUid}/related-datasets/",
         "ordering,cursor,limit=3,order,reverse", "datasets_related-datasets_list"}};
inline constexpr ServiceOperation<DatasetsDatasetUidCollaboratorsGet_Response>
    datasetsDatasetUidCollaboratorsGet{
        {"datasetsDatasetUidCollaboratorsGet", "GET", "/datasets/{datasetUid}/collaborators/",
         "ordering,cursor,limit,order,reverse", "datasets_collaborators_list"}};
inline constexpr ServiceOperation<CustomerSearch, CustomerSearch>
    datasetsDatasetUidCollaboratorsPost{{"datasetsDatasetUidCollaboratorsPost", "POST",
                                         "/datasets/{datasetUid}/collaborators/", "",
                                         "datasets_collaborators_create"}};
inline constexpr ServiceOperation<JsonValue> datasetsDatasetUidCollaboratorsCollaboratorUidDelete{
    {"datasetsDatasetUidCollaboratorsCollaboratorUidDelete", "DELETE",
     "/datasets/{datasetUid}/collaborators/{collaboratorUid}", "", "datasets_remove"}};
inline constexpr ServiceOperation<Confidence> datasetsOwnerNameSlugConfidenceGet{
    {"datasetsOwnerNameSlugConfidenceGet", "GET", "/datasets/{ownerName}/{slug}/confidence/",
     "name,data_type,status,visibility,industry,is_sequence,ordering,page,limit",
     "datasets_get_confidence"}};
inline constexpr ServiceOperation<std::vector<Project>> datasetsOwnerNameSlugConnectedProjectsGet{
    {"datasetsOwnerNameSlugConnectedProjectsGet", "GET",
     "/datasets/{ownerName}/{slug}/connected-projects/",
     "name,data_type,status,visibility,industry,is_sequence,ordering,page,limit",
     "datasets_list_connected_projects"}};
inline constexpr ServiceOperation<std::vector<DatasetObjectEdition>,
                                  std::vector<DatasetObjectEdition>>
    datasetsOwnerNameSlugBulkEditionPost{{"datasetsOwnerNameSlugBulkEditionPost", "POST",
                                          "/datasets/{ownerName}/{slug}/bulk-edition/", "",
                                          "datasets_bulk_edition"}};
inline constexpr ServiceOperation<DatasetItemUploadPhase1FilesResponse,
                                  DatasetItemUploadPhase1FilesInput>
    datasetsOwnerNameDatasetSlugPhase1FilesUploadPost{
        {"datasetsOwnerNameDatasetSlugPhase1FilesUploadPost", "POST",
         "/datasets/{ownerName}/{datasetSlug}/phase_1_files_upload", "",
         "datasets_phase_1_files_upload_create"}};
inline constexpr ServiceOperation<SiblingDataset> datasetsOwnerNameDatasetSlugSiblingGet{
    {"datasetsOwnerNameDatasetSlugSiblingGet", "GET",
     "/datasets/{ownerName}/{datasetSlug}/sibling/", "", "datasets_sibling_list"}};
inline constexpr ServiceOperation<std::vector<CameraCalibrationData>>
    datasetsOwnerNameDatasetSlugSiblingDatasetCameraCalibrationGet{
        {"datasetsOwnerNameDatasetSlugSiblingDatasetCameraCalibrationGet", "GET",
         "/datasets/{ownerName}/{datasetSlug}/sibling-dataset-camera-calibration/", "",
         "datasets_sibling-dataset-camera-calibration_list"}};
inline constexpr ServiceOperation<CameraCalibrationData, CameraCalibrationData>
    datasetsOwnerNameDatasetSlugCameraCalibrationPatch{
        {"datasetsOwnerNameDatasetSlugCameraCalibrationPatch", "PATCH",
         "/datasets/{ownerName}/{datasetSlug}/camera-calibration/", "",
         "datasets_camera-calibration_partial_update"}};
inline constexpr ServiceOperation<DatasetItem> datasetsOwnerNameDatasetSlugItemsUidGet{
    {"datasetsOwnerNameDatasetSlugItemsUidGet", "GET",
     "/datasets/{ownerName}/{datasetSlug}/items/{uid}/", "project_id,status",
     "datasets_items_read"}};
inline constexpr ServiceOperation<DatasetItemCrop, DatasetItemCrop>
    datasetsOwnerNameDatasetSlugItemsUidCropPost{
        {"datasetsOwnerNameDatasetSlugItemsUidCropPost", "POST",
         "/datasets/{ownerName}/{datasetSlug}/items/{uid}/crop/", "",
         "datasets_items_crop_create"}};
inline constexpr ServiceOperation<DatasetItem> datasetsOwnerNameDatasetSlugTileGet{
    {"datasetsOwnerNameDatasetSlugTileGet", "GET", "/datasets/{ownerName}/{datasetSlug}/tile/",
     "ordering,x,y,tileset", "datasets_get_tile"}};
inline constexpr ServiceOperation<Slice, SliceCreate> slicesPost{
    {"slicesPost", "POST", "/slices/", "", "slices_create"}};
inline constexpr ServiceOperation<SliceNameValidation, SliceNameValidation> sliceValidateNamePost{
    {"sliceValidateNamePost", "POST", "/slice/validate/name", "", "slice_validate_validate_name"}};
inline constexpr ServiceOperation<Slice> slicesOwnerNameSliceSlugGet{
    {"slicesOwnerNameSliceSlugGet", "GET", "/slices/{ownerName}/{sliceSlug}/", "", "slices_read"}};
inline constexpr ServiceOperation<DatasetItem> slicesOwnerNameSliceSlugItemsItemUidGet{
    {"slicesOwnerNameSliceSlugItemsItemUidGet", "GET",
     "/slices/{ownerName}/{sliceSlug}/items/{itemUid}/", "project_id,status", "slices_items_read"}};
inline constexpr ServiceOperation<DatasetItem> slicesOwnerNameSliceSlugTileGet{
    {"slicesOwnerNameSliceSlugTileGet", "GET", "/slices/{ownerName}/{sliceSlug}/tile/",
     "ordering,x,y,tileset", "slices_get_tile"}};

// Calls visit(operation) for every operation above, in table order.
template <typename Visit> void forEachDatasetOperation(Visit &&visit)
{
    visit(datasetsPost);
    visit(datasetsOwnerNameSlugGet);
    visit(datasetsValidateNamePost);
    visit(datasetsPublicFeaturedGet);
    visit(datasetsPublicFeaturedCategoriesGet);
    visit(datasetsUidLikePost);
    visit(datasetsUidUnlikePost);
    visit(datasetsDatasetUidRelatedDatasetsGet);
    visit(datasetsDatasetUidCollaboratorsGet);
    visit(datasetsDatasetUidCollaboratorsPost);
    visit(datasetsDatasetUidCollaboratorsCollaboratorUidDelete);
    visit(datasetsOwnerNameSlugConfidenceGet);
    visit(datasetsOwnerNameSlugConnectedProjectsGet);
    visit(datasetsOwnerNameSlugBulkEditionPost);
    visit(datasetsOwnerNameDatasetSlugPhase1FilesUploadPost);
    visit(datasetsOwnerNameDatasetSlugSiblingGet);
    visit(datasetsOwnerNameDatasetSlugSiblingDatasetCameraCalibrationGet);
    visit(datasetsOwnerNameDatasetSlugCameraCalibrationPatch);
    visit(datasetsOwnerNameDatasetSlugItemsUidGet);
    visit(datasetsOwnerNameDatasetSlugItemsUidCropPost);
    visit(datasetsOwnerNameDatasetSlugTileGet);
    visit(slicesPost);
    visit(sliceValidateNamePost);
    visit(slicesOwnerNameSliceSlugGet);
    visit(slicesOwnerNameSliceSlugItemsItemUidGet);
    visit(slicesOwnerNameSliceSlugTileGet);
}

} // namespace operations
} // namespace kestrum::api
