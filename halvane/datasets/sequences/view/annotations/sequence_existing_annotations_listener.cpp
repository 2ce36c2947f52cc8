#include "halvane/datasets/sequences/view/annotations/sequence_existing_annotations_listener.h"

#include "halvane/datasets/sequences/models/sequence_detail.h"

#include <kestrum_common/lidar/lidar_sequence.h>
#include <kestrum_common/segmentation/cuboids_loader_cubit.h>

namespace halvane::sequences {

namespace {

const SequenceResultList &resultsOrNone(const SequenceAnnotationsLoaderCubitState &state)
{
    static const SequenceResultList kNoResults;
    return state.sequenceResults.data ? *state.sequenceResults.data : kNoResults;
}

} // namespace

std::vector<annotation_editor::LidarCuboidTrack>
toSceneCuboidTracks(const std::vector<SequenceCuboidTrack> &tracks)
{
    std::vector<annotation_editor::LidarCuboidTrack> scene;
    scene.reserve(tracks.size());
    for (const auto &track : tracks) {
        annotation_editor::LidarCuboidTrack converted;
        converted.annotationObject = track.object;
        converted.classifications = track.classifications;
        for (const auto &[key, cuboid] : track.cuboidsByFrame)
            converted.frames.push_back({key, cuboid});
        scene.push_back(std::move(converted));
    }
    return scene;
}

std::vector<annotation_editor::Polyline3dTrackPtr>
toScenePolyline3dTracks(const std::vector<SequencePolyline3dTrack> &tracks)
{
    std::vector<annotation_editor::Polyline3dTrackPtr> scene;
    scene.reserve(tracks.size());
    for (const auto &track : tracks) {
        auto converted = std::make_shared<annotation_editor::Polyline3dTrack>();
        converted->classifications = track.classifications;
        for (const auto &[key, polyline] : track.polylinesByFrame)
            converted->frames.emplace_back(key, polyline);
        scene.push_back(std::move(converted));
    }
    return scene;
}

SequenceExistingAnnotationsListener::SequenceExistingAnnotationsListener(Inputs inputs)
    : m_inputs(std::move(inputs))
{}

void SequenceExistingAnnotationsListener::initialize(
    const SequenceAnnotationsLoaderCubitState &state)
{
    if (m_initialized)
        return;
    m_initialized = true;
    applyCommonSteps(state);
    if (state.objectPipelineRes.data)
        m_inputs.sink.metricsLoadClassificationConfig(*state.objectPipelineRes.data);
}

void SequenceExistingAnnotationsListener::onState(
    const SequenceAnnotationsLoaderCubitState &previous,
    const SequenceAnnotationsLoaderCubitState &next)
{
    // The figures are rebuilt on every load, so a new list counts as a change.
    const bool changed = previous.polylineFigures != next.polylineFigures ||
                         !(previous.sequenceResults == next.sequenceResults) ||
                         !(previous.objectPipelineRes == next.objectPipelineRes);
    if (!changed)
        return;
    applyCommonSteps(next);
    m_inputs.sink.metricsLoadPolylineFigures(next.polylineFigures);
    if (next.objectPipelineRes.data)
        m_inputs.sink.metricsLoadClassificationConfig(*next.objectPipelineRes.data);
    m_inputs.sink.metricsOnSequenceAnnotationsLoaded();
}

void SequenceExistingAnnotationsListener::applyCommonSteps(
    const SequenceAnnotationsLoaderCubitState &state)
{
    showPolylines(state);
    const auto &results = resultsOrNone(state);
    if (!results.empty() && m_inputs.sink.hasCuboidMeshManager()) {
        const auto cuboids = m_inputs.sequenceCuboids ? m_inputs.sequenceCuboids() : nullptr;
        const auto tracks =
            m_inputs.tracks.cuboidTracks(cuboids, results, state.objectPipelineRes.data);
        m_inputs.sink.setCuboidTracks(toSceneCuboidTracks(*tracks));
    }
    parseEarlyCuboidsIfNeeded(state);
}

void SequenceExistingAnnotationsListener::showPolylines(
    const SequenceAnnotationsLoaderCubitState &state)
{
    m_existingPointCloudPolylines = state.polylineFigures;
    m_inputs.sink.showPointCloudPolylines(m_existingPointCloudPolylines);
    if (m_inputs.polylinesEditorActive && m_inputs.polylinesEditorActive())
        return;
    const auto sequence = m_inputs.sequence ? m_inputs.sequence() : nullptr;
    const auto tracks = m_inputs.tracks.polyline3dTracks(sequence, resultsOrNone(state),
                                                         state.objectPipelineRes.data);
    if (tracks == m_shownPolylines3d)
        return;
    m_shownPolylines3d = tracks;
    m_inputs.sink.replace3dPolylines(toScenePolyline3dTracks(*tracks));
}

void SequenceExistingAnnotationsListener::parseEarlyCuboidsIfNeeded(
    const SequenceAnnotationsLoaderCubitState &state)
{
    auto *loader = m_inputs.cuboidsLoader;
    if (m_earlyCuboidsParsed || !loader || loader->state().sensorDataComplete ||
        resultsOrNone(state).empty())
        return;
    const auto sequence = m_inputs.sequence ? m_inputs.sequence() : nullptr;
    if (!sequence)
        return;
    m_earlyCuboidsParsed = true;
    // No loaded frames: every frame falls back to the pose carried in the sequence record.
    const kestrum::common::LidarSequence noFrames({}, kestrum::common::IndicesInclusiveRange{0, 0});
    const auto cuboids = parseCuboidsFromExportSnippets(*sequence, noFrames);
    loader->onKestrumCuboidsLoaded(toCuboidsLoaderForm(cuboids), false);
    if (!(m_inputs.cuboidEditorActive && m_inputs.cuboidEditorActive()) &&
        m_inputs.sink.hasCuboidMeshManager())
        m_inputs.sink.loadFrameCuboids(cuboids);
    m_inputs.sink.metricsOnKestrumCuboidsLoaded();
}

} // namespace halvane::sequences
