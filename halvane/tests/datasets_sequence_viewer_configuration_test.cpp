#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using kestrum::common::Box3;
using kestrum::common::DatasetId;
using kestrum::common::SliceId;

Box3 configurationTestChunkBox()
{
    return Box3::fromCorners({0.0, 0.0, 0.0}, {10.0, 20.0, 5.0});
}

TEST(SequenceViewerConfiguration, PracticeConfigurationReportsNothingAndLoadsNoAnnotations)
{
    const auto configuration =
        SequenceViewerConfiguration::forPracticeTask(configurationTestChunkBox());

    EXPECT_FALSE(configuration.callbacks.onTaskFinished);
    EXPECT_FALSE(configuration.callbacks.onFrameChanged);
    EXPECT_FALSE(configuration.callbacks.currentQueryParams);
    EXPECT_EQ(configuration.data.pointsChunkBox, configurationTestChunkBox());
    EXPECT_TRUE(configuration.data.downloadCuboidsFromS3);
    EXPECT_FALSE(configuration.data.loadSequenceAnnotations);
    EXPECT_FALSE(configuration.data.datasetId);
    EXPECT_FALSE(configuration.data.datasetOrSliceId);
    EXPECT_TRUE(configuration.data.assignableLabels.empty());
    EXPECT_TRUE(configuration.config.startWithEmptyLabels);
    EXPECT_TRUE(configuration.config.hideLoadedCuboids);
    EXPECT_FALSE(configuration.config.qcEnabled);
    EXPECT_EQ(configuration.config.loadingIndicatorType, LoadingIndicatorType::indeterminate);
    EXPECT_EQ(configuration.config.annotationsColorMode,
              kestrum::common::AnnotationColorMode::label);
    ASSERT_TRUE(configuration.initialState.visualizationModeParams);
    EXPECT_EQ(configuration.initialState.visualizationModeParams->modeName,
              kestrum::common::VisualizationModeName::label);
    EXPECT_DOUBLE_EQ(configuration.initialState.lidarPointScale, 2.0);
    EXPECT_TRUE(configuration.initialState.hiddenFrames.empty());

    const auto withoutDownload = SequenceViewerConfiguration::forPracticeTask(
        std::nullopt, SequenceViewerCallbacks{.onFrameChanged = [](int) {}}, false);
    EXPECT_FALSE(withoutDownload.data.downloadCuboidsFromS3);
    EXPECT_TRUE(withoutDownload.callbacks.onFrameChanged);
}

TEST(SequenceViewerConfiguration, DataCopyReplacesOnlyGivenFieldsAndCannotClearOne)
{
    auto data = SequenceViewerData::forPracticeTask(configurationTestChunkBox(), false);
    data.lockedCategories = QByteArray("\x01\x02", 2);
    data.assignableLabels = {3, 4};

    const auto copy = data.copyWith({.datasetOrSliceId = SliceId{"owner", "slice"}});
    EXPECT_EQ(copy.datasetOrSliceId, kestrum::common::DatasetOrSliceId(SliceId{"owner", "slice"}));
    EXPECT_EQ(copy.pointsChunkBox, configurationTestChunkBox());
    EXPECT_FALSE(copy.downloadCuboidsFromS3);
    EXPECT_EQ(copy.lockedCategories, data.lockedCategories);
    EXPECT_EQ(copy.assignableLabels, (std::vector<int>{3, 4}));

    const auto unchanged = copy.copyWith({});
    EXPECT_EQ(unchanged.datasetOrSliceId, copy.datasetOrSliceId);
    EXPECT_EQ(unchanged.lockedCategories, copy.lockedCategories);

    const auto relabelled = copy.copyWith({.assignableLabels = std::vector<int>{}});
    EXPECT_TRUE(relabelled.assignableLabels.empty());
}

TEST(SequenceViewerConfiguration, ConfigurationCopyKeepsInitialStateAndCallbacks)
{
    int reported = 0;
    auto configuration = SequenceViewerConfiguration::forPracticeTask(
        configurationTestChunkBox(),
        SequenceViewerCallbacks{.onFrameChanged = [&reported](int frame) { reported = frame; }});
    configuration.initialState.frameIndex = 7;

    auto newData = configuration.data;
    newData.datasetId = DatasetId{"owner", "slug"};
    auto taskConfig = configuration.config;
    taskConfig.startWithEmptyLabels = false;
    taskConfig.hideLoadedCuboids = false;

    const auto keptConfig = configuration.copyWith(newData);
    EXPECT_EQ(keptConfig.config, configuration.config);
    EXPECT_EQ(keptConfig.data.datasetId, newData.datasetId);

    const auto changed = configuration.copyWith(newData, taskConfig);
    EXPECT_FALSE(changed.config.startWithEmptyLabels);
    EXPECT_FALSE(changed.config.hideLoadedCuboids);
    EXPECT_EQ(changed.initialState.frameIndex, 7);
    ASSERT_TRUE(changed.callbacks.onFrameChanged);
    changed.callbacks.onFrameChanged(-1);
    EXPECT_EQ(reported, -1);
}

TEST(SequenceViewerConfiguration, AbsentValuesGiveTheViewerDefaults)
{
    SequenceViewerConfig config;
    EXPECT_EQ(config.effectiveEditorLayoutType(), EditorLayoutType::windows);
    config.editorLayoutType = EditorLayoutType::cuboidsGrid;
    EXPECT_EQ(config.effectiveEditorLayoutType(), EditorLayoutType::cuboidsGrid);

    struct OverlayCase
    {
        const char *name;
        std::optional<bool> parameter;
        bool coworker;
        bool shown;
    };
    const OverlayCase cases[] = {
        {"absent, coworker", std::nullopt, true, false},
        {"absent, other user", std::nullopt, false, true},
        {"on, coworker", true, true, true},
        {"off, other user", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SequenceViewerInitialState state;
        state.showPointCloudOverlay = c.parameter;
        EXPECT_EQ(state.pointCloudOverlayShown(c.coworker), c.shown);
    }
}

} // namespace
} // namespace halvane::sequences
