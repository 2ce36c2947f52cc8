#include "halvane/datasets/sequences/view/widgets/annotation_data_gate_state.h"

#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"

#include <kestrum_api/models/dataset_sequence_item_sequence_result.h>
#include <kestrum_common/segmentation/cuboids_loader_cubit.h>
#include <kestrum_common/segmentation/labels_loader_state.h>

#include <algorithm>

namespace halvane::sequences {

namespace {

bool dataGateSequenceHasCuboidResults(const SequenceAnnotationsLoaderCubitState &annotations)
{
    if (!annotations.sequenceResults.data)
        return false;
    const auto &results = *annotations.sequenceResults.data;
    return std::any_of(results.begin(), results.end(), [](const auto &result) {
        return result.taskName == kestrum::api::DatasetSequenceItemSequenceResultTaskName::cuboid3d;
    });
}

} // namespace

AnnotationDataGateViewState
annotationDataGateViewState(const SequenceAnnotationsLoaderCubitState &annotations,
                            const kestrum::common::LabelsLoaderState &labels,
                            const kestrum::common::CuboidsLoaderState *cuboids)
{
    if (annotations.objectPipelineRes.hasError() || annotations.sequenceResults.hasError() ||
        labels.labels.hasError())
        return AnnotationDataGateViewState::error;
    if (annotations.sequenceResults.inProgress || annotations.objectPipelineRes.inProgress ||
        !labels.labels.hasData())
        return AnnotationDataGateViewState::loading;
    if (!cuboids)
        return AnnotationDataGateViewState::ready;
    if (dataGateSequenceHasCuboidResults(annotations) && cuboids->kestrumCuboids.empty() &&
        !cuboids->sensorDataComplete)
        return AnnotationDataGateViewState::loading;
    return AnnotationDataGateViewState::ready;
}

QString annotationDataGateErrorMessage(const SequenceAnnotationsLoaderCubitState &annotations,
                                       const kestrum::common::LabelsLoaderState &labels)
{
    if (annotations.objectPipelineRes.hasError())
        return QStringLiteral("Pipeline load failed: ") +
               ErrorSanitizer::sanitize(annotations.objectPipelineRes.error);
    if (annotations.sequenceResults.hasError())
        return QStringLiteral("Classifications load failed: ") +
               ErrorSanitizer::sanitize(annotations.sequenceResults.error);
    if (labels.labels.hasError())
        return QStringLiteral("Failed to load label data: ") +
               ErrorSanitizer::sanitize(labels.labels.error);
    return QStringLiteral("An error occurred while loading data");
}

QString loadingNetworkErrorText(int networkErrorCount)
{
    if (networkErrorCount <= 0)
        return {};
    return QStringLiteral("%1 network error%2 (CORS)")
        .arg(networkErrorCount)
        .arg(networkErrorCount >= 2 ? QStringLiteral("s") : QString());
}

} // namespace halvane::sequences
