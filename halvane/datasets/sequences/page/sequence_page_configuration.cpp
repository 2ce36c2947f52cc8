#include "halvane/datasets/sequences/page/sequence_page_configuration.h"

#include "halvane/datasets/sequence_url/dataset_sequence_load_resolution.h"
#include "halvane/datasets/sequence_url/dataset_sequence_param_readers.h"
#include "halvane/datasets/sequence_url/dataset_sequence_structured_param_readers.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/page/sequence_page_access.h"
#include "halvane/datasets/sequences/serializers/camera_calibration_metadata_serializer.h"

#include "annotation_editor/editor_3d/settings/intensity_mode_user_setting_serializer.h"
#include "annotation_editor/editor_3d/visualization/visualization_mode.h"
#include "kestrum_api/models/dataset.h"

#include <algorithm>

namespace halvane::sequences {

namespace {

namespace readers = sequence_param_readers;
using P = DatasetSequenceQueryParam;
using Params = DatasetSequenceQueryParams;

constexpr double kSequencePageDefaultPointScale = 50.0;

// The reader's result through parseQueryParam (default on no map, no value or failure).
template <typename T, typename Reader>
T readSequenceParam(const std::optional<Params> &params, Reader reader, T fallback)
{
    return readers::parseQueryParam<T>(
        params, [&reader](const Params &map) -> std::optional<T> { return reader(map); },
        std::move(fallback));
}

template <typename T, typename Reader>
std::optional<T> readOptionalSequenceParam(const std::optional<Params> &params, Reader reader)
{
    return readers::parseQueryParam<std::optional<T>>(
        params,
        [&reader](const Params &map) -> std::optional<std::optional<T>> {
            auto value = reader(map);
            if (!value)
                return std::nullopt;
            return std::optional<T>(std::move(*value));
        },
        std::nullopt);
}

std::optional<QString> rawSequenceParam(const std::optional<Params> &params, P param)
{
    return params ? params->value(param) : std::nullopt;
}

SequenceViewerConfig sequencePageConfig(const std::optional<Params> &params)
{
    SequenceViewerConfig config;
    config.useGpuTextures = rawSequenceParam(params, P::useGpuTextures) != QStringLiteral("false");
    config.lockCameraToFrame =
        readSequenceParam<bool>(params, readers::parseLockFrameCameraFromQueryParams, false);
    config.qcEnabled = true;
    config.sequenceToolsEnabled = true;
    config.hidePointsOutsideChunk =
        !readSequenceParam<bool>(params, readers::parseShowPointOutsideChunkFromQueryParams, false);
    config.segmentationImagePreviews = true;
    config.startWithEmptyLabels = false;
    config.hideLoadedCuboids = false;
    config.loadingIndicatorType = LoadingIndicatorType::progress;
    config.annotationsColorMode = readSequenceParam<kestrum::common::AnnotationColorMode>(
        params, readers::parseAnnotationsColorModeFromQueryParams,
        kestrum::common::AnnotationColorMode::trackingUid);
    config.editorLayoutType = readOptionalSequenceParam<EditorLayoutType>(
        params, readers::parseEditorLayoutTypeFromQueryParams);
    config.perfLogEnabled =
        readSequenceParam<bool>(params, readers::parsePerfLogFromQueryParams, false);
    config.debugRotationEnabled =
        readSequenceParam<bool>(params, readers::parseDebugRotationFromQueryParams, false);
    config.debugPerfEnabled =
        readSequenceParam<bool>(params, readers::parseDebugPerfFromQueryParams, false);
    config.synthFramesCount = static_cast<int>(std::clamp<qint64>(
        readSequenceParam<qint64>(params, readers::parseSynthFramesFromQueryParams, 0), 0,
        std::numeric_limits<int>::max()));
    return config;
}

SequenceViewerInitialState sequencePageInitialState(const SequencePageConfigurationInputs &inputs)
{
    const auto &params = inputs.params;
    SequenceViewerInitialState state;
    for (const qint64 frame : readSequenceParam<QList<qint64>>(
             params, readers::parseHiddenFramesFromQueryParams, QList<qint64>{})) {
        if (frame >= 0 && frame <= std::numeric_limits<int>::max())
            state.hiddenFrames.push_back(static_cast<int>(frame));
    }
    state.visualizationModeParams =
        readOptionalSequenceParam<kestrum::common::VisualizationModeQueryParamsDefinition>(
            params, readers::parseVisualizationModeFromQueryParams)
            .value_or(kestrum::common::VisualizationModeQueryParamsDefinition{
                kestrum::common::VisualizationModeName::intensity, std::nullopt});
    state.lidarPointScale = readSequenceParam<double>(
        params, readers::parseLidarPointScaleFromQueryParams, kSequencePageDefaultPointScale);
    state.frameIndex = sequencePageInitialFrame(params);
    if (const auto position = readOptionalSequenceParam<std::array<double, 3>>(
            params, readers::parseCameraPositionFromQueryParams))
        state.cameraPosition =
            QVector3D(static_cast<float>((*position)[0]), static_cast<float>((*position)[1]),
                      static_cast<float>((*position)[2]));
    if (const auto rotation = readOptionalSequenceParam<std::array<double, 3>>(
            params, readers::parseCameraRotationFromQueryParams))
        state.cameraRotation = sequencePageCameraAngles(*rotation);
    state.cuboidVisibility =
        readSequenceParam<bool>(params, readers::parseCuboidVisibilityFromQueryParams, true);
    state.imageSpaceViewports = inputs.imageSpaceViewports;
    state.cuboidTrackingUid =
        readOptionalSequenceParam<QUuid>(params, readers::parseCuboidTrackingUidFromQueryParams);
    state.cuboidGridColumnVisibility = readOptionalSequenceParam<std::set<CuboidGridViewColumn>>(
        params, readers::parseCuboidGridColumnVisibilityFromQueryParams);
    state.issueUid =
        readOptionalSequenceParam<QUuid>(params, readers::parseIssueUidFromQueryParams);
    state.showPointCloudOverlay =
        readOptionalSequenceParam<bool>(params, readers::parseShowPointCloudOverlayFromQueryParams);
    state.imagePanelsVisible =
        readOptionalSequenceParam<bool>(params, readers::parseImagePanelsVisibleFromQueryParams);
    state.imagePanelDistance =
        readOptionalSequenceParam<double>(params, readers::parseImagePanelsDistanceFromQueryParams);
    state.imagePanelOpacity =
        readOptionalSequenceParam<double>(params, readers::parseImagePanelsOpacityFromQueryParams);
    return state;
}

SequenceViewerData sequencePageData(const SequencePageConfigurationInputs &inputs)
{
    const auto &params = inputs.params;
    SequenceViewerData data;
    const kestrum::common::DatasetId datasetId{inputs.profileHandle, inputs.datasetSlug};
    data.datasetId = datasetId;
    data.datasetOrSliceId = datasetId;
    if (inputs.dataset && inputs.dataset->relatedDatasets &&
        !inputs.dataset->relatedDatasets->empty()) {
        const auto &related = inputs.dataset->relatedDatasets->front();
        data.relatedImageDatasetId =
            kestrum::common::DatasetId{related.ownerName.value_or(QString()), related.slug};
    }
    data.pointsChunkBox = inputs.chunkBox;
    data.loadSequenceAnnotations = true;
    data.downloadCuboidsFromS3 = false;
    if (inputs.sequence) {
        const ResolvedFrameLoad load = resolveFrameLoad(
            rawSequenceParam(params, P::load), sequenceLargestFrameIndex(*inputs.sequence));
        data.loadQueryParam = load.text;
        data.frameLoadSpec = load.spec;
    }
    if (const auto sensors =
            readOptionalSequenceParam<QStringList>(params, readers::parseShowSensorFromQueryParams))
        data.showSensors = std::vector<QString>(sensors->begin(), sensors->end());
    data.layoutDefinition =
        readOptionalSequenceParam<kestrum::common::SequenceWindowsLayoutDefinition>(
            params, readers::parseLayoutFromQueryParams);
    if (inputs.dataset)
        data.cameraCalibrations =
            CameraCalibrationSerializer::fromJsonMetadata(inputs.dataset->metadata);
    const QList<int> assignable = readSequenceParam<QList<int>>(
        params, readers::parseAssignableLabelsFromQueryParams, QList<int>{});
    data.assignableLabels = std::vector<int>(assignable.begin(), assignable.end());
    data.visibleLabels = rawSequenceParam(params, P::visibleClasses);
    const QSet<int> locked = readSequenceParam<QSet<int>>(
        params, readers::parseLockedLabelsFromQueryParams, QSet<int>{});
    data.lockedCategories = lockedCategoriesTable(
        inputs.sequence ? inputs.sequence->knownLabels() : std::vector<SequenceKnownLabel>{},
        locked);
    data.ownerName = inputs.dataset && inputs.dataset->ownerName ? *inputs.dataset->ownerName
                                                                 : inputs.profileHandle;
    data.ownerFromLegacyHandle = inputs.profileFromLegacyHandle;
    return data;
}

} // namespace

int sequencePageInitialFrame(const std::optional<DatasetSequenceQueryParams> &params)
{
    const qint64 frame =
        readSequenceParam<qint64>(params, readers::parseFrameFromQueryParams, qint64{0});
    return frame >= 0 && frame <= std::numeric_limits<int>::max() ? static_cast<int>(frame) : 0;
}

qint64 sequenceLargestFrameIndex(const SequenceDetail &sequence)
{
    qint64 largest = 0;
    for (const auto &frame : sequence.allFrames())
        largest = std::max<qint64>(largest, frame.index());
    return largest;
}

QQuaternion sequencePageCameraAngles(const std::array<double, 3> &pitchYawRoll)
{
    return QQuaternion(0.0f, static_cast<float>(pitchYawRoll[0]),
                       static_cast<float>(pitchYawRoll[1]), static_cast<float>(pitchYawRoll[2]));
}

kestrum::common::VisualizationModeQueryParamsDefinition
sequencePageVisualizationMode(const annotation_editor::VisualizationMode &mode)
{
    kestrum::common::VisualizationModeQueryParamsDefinition definition{mode.modeName(),
                                                                       std::nullopt};
    if (const auto *ranges = dynamic_cast<const annotation_editor::UsesIntensityRanges *>(&mode))
        definition.settings = annotation_editor::IntensityModeUserSettingSerializer::encodeToString(
            ranges->intensityRanges());
    return definition;
}

SequenceViewerConfiguration
buildSequencePageViewerConfiguration(const SequencePageConfigurationInputs &inputs)
{
    SequenceViewerConfiguration configuration;
    configuration.config = sequencePageConfig(inputs.params);
    configuration.initialState = sequencePageInitialState(inputs);
    configuration.data = sequencePageData(inputs);
    return configuration;
}

} // namespace halvane::sequences
