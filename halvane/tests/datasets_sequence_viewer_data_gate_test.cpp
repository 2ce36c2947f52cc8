#include "halvane/datasets/sequences/view/widgets/annotation_data_gate_state.h"

#include "halvane/datasets/sequences/cubit/sequence_annotations_loader_cubit.h"

#include <kestrum_api/models/dataset_sequence_item_sequence_result.h>
#include <kestrum_common/segmentation/cuboids_loader_cubit.h>
#include <kestrum_common/segmentation/labels_loader_state.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvane::sequences {
namespace {

using Gate = AnnotationDataGateViewState;
using kestrum::api::DatasetSequenceItemSequenceResult;
using kestrum::api::DatasetSequenceItemSequenceResultTaskName;

std::exception_ptr dataGateTestError(const char *text)
{
    return std::make_exception_ptr(std::runtime_error(text));
}

SequenceAnnotationsLoaderCubitState dataGateLoadedAnnotations(bool withCuboidResults)
{
    SequenceAnnotationsLoaderCubitState state;
    std::vector<DatasetSequenceItemSequenceResult> results(1);
    results[0].taskName = withCuboidResults
                              ? DatasetSequenceItemSequenceResultTaskName::cuboid3d
                              : DatasetSequenceItemSequenceResultTaskName::pointCloudSegmentation;
    state.sequenceResults.data = results;
    state.objectPipelineRes.data = ObjectPipeline{};
    return state;
}

kestrum::common::LabelsLoaderState dataGateLoadedLabels()
{
    kestrum::common::LabelsLoaderState state;
    state.labels.data = kestrum::common::LabelsByFrameKey{};
    return state;
}

TEST(AnnotationDataGate, ErrorBeatsTheSkeletonAndReadinessWaitsForEveryInput)
{
    auto resultsLoading = dataGateLoadedAnnotations(false);
    resultsLoading.sequenceResults.data.reset();
    resultsLoading.sequenceResults.inProgress = true;
    auto labelsFailed = dataGateLoadedLabels();
    labelsFailed.labels.data.reset();
    labelsFailed.labels.error = dataGateTestError("labels broken");

    EXPECT_EQ(annotationDataGateViewState(resultsLoading, labelsFailed, nullptr), Gate::error);
    EXPECT_EQ(annotationDataGateViewState(resultsLoading, dataGateLoadedLabels(), nullptr),
              Gate::loading);
    EXPECT_EQ(annotationDataGateViewState(dataGateLoadedAnnotations(false),
                                          kestrum::common::LabelsLoaderState{}, nullptr),
              Gate::loading);
    EXPECT_EQ(annotationDataGateViewState(dataGateLoadedAnnotations(false), dataGateLoadedLabels(),
                                          nullptr),
              Gate::ready);
}

TEST(AnnotationDataGate, WaitsForCuboidsOnlyWhenTheSequenceHasCuboidResults)
{
    struct Case
    {
        const char *name;
        bool cuboidResults;
        bool withCuboidsLoader;
        bool cuboidsArrived;
        bool sensorDataComplete;
        Gate expected;
    };
    const Case cases[] = {
        {"no cuboids loader", true, false, false, false, Gate::ready},
        {"no cuboid results", false, true, false, false, Gate::ready},
        {"cuboid results, nothing yet", true, true, false, false, Gate::loading},
        {"cuboid results, cuboids in", true, true, true, false, Gate::ready},
        {"cuboid results, data complete", true, true, false, true, Gate::ready},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kestrum::common::CuboidsLoaderState cuboids;
        cuboids.sensorDataComplete = c.sensorDataComplete;
        if (c.cuboidsArrived)
            cuboids.kestrumCuboids[{"f", 0}] = {};
        EXPECT_EQ(annotationDataGateViewState(dataGateLoadedAnnotations(c.cuboidResults),
                                              dataGateLoadedLabels(),
                                              c.withCuboidsLoader ? &cuboids : nullptr),
                  c.expected);
    }
}

TEST(AnnotationDataGate, ErrorMessageNamesTheFirstFailureWithoutStorageLinks)
{
    auto annotations = dataGateLoadedAnnotations(false);
    auto labels = dataGateLoadedLabels();
    EXPECT_EQ(annotationDataGateErrorMessage(annotations, labels),
              "An error occurred while loading data");

    labels.labels.error = dataGateTestError("labels broken");
    EXPECT_TRUE(annotationDataGateErrorMessage(annotations, labels)
                    .startsWith("Failed to load label data: "));

    annotations.sequenceResults.error = dataGateTestError("results broken");
    EXPECT_TRUE(annotationDataGateErrorMessage(annotations, labels)
                    .startsWith("Classifications load failed: "));

    annotations.objectPipelineRes.error = dataGateTestError(
        "GET https://bucket.s3.amazonaws.com/private/pipeline.json?X-Amz-Signature=abc failed");
    const auto message = annotationDataGateErrorMessage(annotations, labels);
    EXPECT_TRUE(message.startsWith("Pipeline load failed: "));
    EXPECT_FALSE(message.contains("amazonaws")) << message.toStdString();
    EXPECT_FALSE(message.contains("Signature")) << message.toStdString();
}

TEST(AnnotationDataGate, NetworkErrorTextIsSingularOrPlural)
{
    EXPECT_EQ(loadingNetworkErrorText(0), QString());
    EXPECT_EQ(loadingNetworkErrorText(1), "1 network error (CORS)");
    EXPECT_EQ(loadingNetworkErrorText(3), "3 network errors (CORS)");
}

} // namespace
} // namespace halvane::sequences
