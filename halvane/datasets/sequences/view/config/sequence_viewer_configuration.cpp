#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"

#include <annotation_editor/editor/figure.h>
#include <annotation_editor/editor/figure_classification_configuration.h>

namespace halvane::sequences {

EditorLayoutType SequenceViewerConfig::effectiveEditorLayoutType() const
{
    return editorLayoutType.value_or(EditorLayoutType::windows);
}

SequenceViewerConfig SequenceViewerConfig::practice()
{
    return SequenceViewerConfig{};
}

bool SequenceViewerInitialState::pointCloudOverlayShown(bool userIsCoworker) const
{
    return showPointCloudOverlay.value_or(!userIsCoworker);
}

SequenceViewerInitialState SequenceViewerInitialState::practice()
{
    SequenceViewerInitialState state;
    state.visualizationModeParams = kestrum::common::VisualizationModeQueryParamsDefinition{
        kestrum::common::VisualizationModeName::label, std::nullopt};
    return state;
}

SequenceViewerData SequenceViewerData::copyWith(const Changes &changes) const
{
    SequenceViewerData copy = *this;
    if (changes.assignableLabels)
        copy.assignableLabels = *changes.assignableLabels;
    if (changes.datasetOrSliceId)
        copy.datasetOrSliceId = changes.datasetOrSliceId;
    if (changes.lockedCategories)
        copy.lockedCategories = changes.lockedCategories;
    if (changes.objectPipeline)
        copy.objectPipeline = changes.objectPipeline;
    if (changes.practiceHelperFigures)
        copy.practiceHelperFigures = changes.practiceHelperFigures;
    return copy;
}

SequenceViewerData
SequenceViewerData::forPracticeTask(std::optional<kestrum::common::Box3> pointsChunkBox,
                                    bool downloadCuboidsFromS3)
{
    SequenceViewerData data;
    data.pointsChunkBox = std::move(pointsChunkBox);
    data.downloadCuboidsFromS3 = downloadCuboidsFromS3;
    data.loadSequenceAnnotations = false;
    data.ownerFromLegacyHandle = false;
    return data;
}

SequenceViewerConfiguration
SequenceViewerConfiguration::copyWith(SequenceViewerData newData,
                                      std::optional<SequenceViewerConfig> newConfig) const
{
    SequenceViewerConfiguration copy = *this;
    copy.data = std::move(newData);
    if (newConfig)
        copy.config = *newConfig;
    return copy;
}

SequenceViewerConfiguration
SequenceViewerConfiguration::forPracticeTask(std::optional<kestrum::common::Box3> pointsChunkBox,
                                             std::optional<SequenceViewerCallbacks> callbacks,
                                             bool downloadCuboidsFromS3)
{
    return SequenceViewerConfiguration{
        SequenceViewerConfig::practice(), SequenceViewerInitialState::practice(),
        SequenceViewerData::forPracticeTask(std::move(pointsChunkBox), downloadCuboidsFromS3),
        callbacks.value_or(SequenceViewerCallbacks{})};
}

} // namespace halvane::sequences
