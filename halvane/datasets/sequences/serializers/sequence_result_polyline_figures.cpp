#include "halvane/datasets/sequences/serializers/sequence_result_polyline_figures.h"

#include "annotation_editor/editor/figure_classification_result.h"
#include "annotation_editor/editor/uid_generator.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include "kestrum_api/models/dataset_sequence_item_sequence_result.h"
#include "kestrum_common/polyline/point_cloud_polyline_serializer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace halvane::sequences {

namespace {

namespace api = kestrum::api;
using annotation_editor::ObjectClassificationPipelineConfiguration;

const ObjectClassificationPipelineConfiguration *
pipelineForPolylineObject(const kestrum::common::pointcloud::PointCloudPolyline &polyline,
                          const std::vector<ObjectClassificationPipelineConfiguration> &pipeline)
{
    if (!polyline.object())
        return nullptr;
    for (const auto &configuration : pipeline) {
        if (configuration.object.objectName.compare(polyline.object()->objectName,
                                                    Qt::CaseInsensitive) == 0)
            return &configuration;
    }
    return nullptr;
}

annotation_editor::FigurePtr polylineFigureFromSequenceResult(
    const api::DatasetSequenceItemSequenceResult &result,
    const std::vector<ObjectClassificationPipelineConfiguration> &pipeline)
{
    api::Json data = result.data.json();
    if (!data.is_object())
        throw std::invalid_argument("A point cloud polyline result's data is not an object");
    // The polyline reader takes the status by its member name.
    if (result.qcStatus)
        data["qc_status"] = std::string(api::enumMemberName(*result.qcStatus));
    else
        data["qc_status"] = nullptr;
    const auto polyline =
        kestrum::common::pointcloud::point_cloud_polyline_serializer::fromJson(data).withFrameIndex(
            result.frameIndex);
    const ObjectClassificationPipelineConfiguration *configuration =
        pipelineForPolylineObject(polyline, pipeline);
    const auto classifications = data.find("classifications");
    annotation_editor::FigureClassificationForest forest =
        annotation_editor::figure_classification_result_serializer::fromJson(
            classifications == data.end() || classifications->is_null() ? api::Json::array()
                                                                        : *classifications,
            configuration);
    return annotation_editor::FigurePtr(
        std::make_shared<annotation_editor::PointCloudPolylineFigure>(
            annotation_editor::UidGenerator::getUid(),
            annotation_editor::PointCloudPolylineFigureData{polyline, std::nullopt},
            annotation_editor::PointCloudPolylineFigureAttributes{}, std::move(forest)));
}

} // namespace

std::vector<annotation_editor::FigurePtr> polylineFiguresFromSequenceResults(
    const std::vector<api::DatasetSequenceItemSequenceResult> &results,
    const std::vector<ObjectClassificationPipelineConfiguration> &pipeline)
{
    std::vector<annotation_editor::FigurePtr> figures;
    for (const api::DatasetSequenceItemSequenceResult &result : results) {
        if (result.taskName == api::DatasetSequenceItemSequenceResultTaskName::pointCloudPolyline)
            figures.push_back(polylineFigureFromSequenceResult(result, pipeline));
    }
    return figures;
}

} // namespace halvane::sequences
