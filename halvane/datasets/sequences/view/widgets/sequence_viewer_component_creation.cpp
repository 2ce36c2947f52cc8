#include "halvane/datasets/sequences/view/widgets/sequence_viewer_component_creation.h"

#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_loader_inputs.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <array>
#include <exception>
#include <string_view>

namespace halvane::sequences {

namespace {

const QString kViewerComponentsStep = QStringLiteral("initializeComponents");
const QString kViewerDataLoadingStep = QStringLiteral("dataLoading");

struct ViewerComponentSlot
{
    const char *name;
    SequenceViewerOwnedPart *field;
    bool followsStagedFrames;
};

// The creation steps in their order; the scene managers from the cuboids on follow the
// staged frames, after the car path.
std::array<ViewerComponentSlot, 16> viewerComponentSlotsOf(SequenceViewerState &state)
{
    auto &meshes = state.meshManagers;
    auto &loaders = state.dataLoaders;
    return {{
        {"viewer3dControllerCubit", &state.viewer3dControllerCubit, false},
        {"lidarDataMeshManager", &meshes.lidarDataMeshManager, false},
        {"top2DViewController", &state.top2DViewController, false},
        {"intensitiesLoaderCubit", &loaders.intensitiesLoaderCubit, false},
        {"imageProjectionLoaderCubit", &loaders.imageProjectionLoaderCubit, false},
        {"cuboidsLoaderCubit", &loaders.cuboidsLoaderCubit, false},
        {"lidarSequenceDataLoaderCubit", &loaders.lidarSequenceDataLoaderCubit, false},
        {"sequenceAnnotationsLoaderCubit", &loaders.sequenceAnnotationsLoaderCubit, false},
        {"polylineAnnotations3dObjectsManager", &meshes.polylineAnnotations3dObjectsManager, false},
        {"cuboidAnnotationsMeshManager", &meshes.cuboidAnnotationsMeshManager, true},
        {"polyline3dAnnotationsMeshManager", &meshes.polyline3dAnnotationsMeshManager, true},
        {"calibrationReferenceObjectsManager", &meshes.calibrationReferenceObjectsManager, true},
        {"planeAnnotationsMeshManager", &meshes.planeAnnotationsMeshManager, true},
        {"editorHandlesMeshManager", &meshes.editorHandlesMeshManager, true},
        {"distanceFromEgoBarrierManager", &meshes.distanceFromEgoBarrierManager, true},
        {"cameraImagePanelsMeshManager", &meshes.cameraImagePanelsMeshManager, true},
    }};
}

} // namespace

std::optional<QString> initializeSequenceViewerComponentsIfNeeded(SequenceViewerState &state,
                                                                  bool userSignedIn)
{
    if (state.initialComponentsInitializationDone)
        return std::nullopt;
    state.initialComponentsInitializationDone = true;

    auto *parts = state.environment().parts;
    auto &perfLogger = *state.perfLogger;
    perfLogger.logStart(kViewerComponentsStep);
    const auto componentSlots = viewerComponentSlotsOf(state);
    const auto reactorsBefore = state.stagedFramesReactors.size();
    try {
        const auto inputs =
            sequenceViewerLoaderInputs(state.sequence(), state.configuration(), userSignedIn);
        for (const auto &slot : componentSlots) {
            if (std::string_view(slot.name) == "lidarSequenceDataLoaderCubit")
                perfLogger.logStart(kViewerDataLoadingStep);
            if (*slot.field)
                continue;
            if (parts) {
                const auto name = QString::fromLatin1(slot.name);
                *slot.field = parts->createComponent(name, inputs);
                state.notePartAsk(name, *slot.field != nullptr);
            }
            if (slot.followsStagedFrames && *slot.field)
                state.stagedFramesReactors.push_back(slot.field->get());
        }
    } catch (...) {
        const auto error = std::current_exception();
        state.stagedFramesReactors.resize(reactorsBefore);
        for (auto it = componentSlots.rbegin(); it != componentSlots.rend(); ++it)
            releaseSequenceViewerPart(*it->field, QString::fromLatin1(it->name),
                                      state.environment().releaseTrace);
        return ErrorSanitizer::forLoading(error);
    }
    perfLogger.logEnd(kViewerComponentsStep,
                      QStringLiteral("%1 frames").arg(state.sequence().frames().size()));
    return std::nullopt;
}

} // namespace halvane::sequences
