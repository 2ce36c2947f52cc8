#include "halvane/datasets/sequences/view/annotations/sequence_polyline_objects_manager.h"

#include "halvane/datasets/sequences/cubit/sequence_visibility_state_holders.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor_3d/interactions/editor_3d_content_interactions_cubit.h>
#include <annotation_editor/lidar/bloc/point_cloud_polyline_rendering_settings_cubit.h>
#include <annotation_editor/lidar/utils/lidar_data_mesh_manager.h>
#include <annotation_editor/lidar/utils/polyline_annotations_3d_objects_manager.h>

#include <QPointer>

namespace halvane::sequences {

namespace {

// Where the manager publishes the polylines open to the pointer: the viewer's interactions
// holder, while it takes lists.
annotation_editor::PolylineInteractionSubjectsSink
polylineObjectsInteractionSink(annotation_editor::Editor3dContentInteractionsCubit *interactions)
{
    annotation_editor::PolylineInteractionSubjectsSink sink;
    if (!interactions)
        return sink;
    QPointer<annotation_editor::Editor3dContentInteractionsCubit> guard(interactions);
    sink.replace = [guard](const annotation_editor::SceneObjects &objects) {
        if (guard)
            guard->replacePolylinesInteractionSubjects(objects);
    };
    sink.isOpen = [guard] { return guard && !guard->isClosed(); };
    return sink;
}

void polylineObjectsApplyStencil(SequenceViewerState &state, bool enabled)
{
    if (auto *points = sequenceViewerPart<annotation_editor::LidarDataMeshManager>(
            state.meshManagers.lidarDataMeshManager))
        points->setPointCloudStencilTestEnabled(enabled);
}

} // namespace

std::unique_ptr<annotation_editor::PolylineAnnotations3dObjectsManager>
createSequencePolylineObjectsManager(
    SequenceViewerState &state,
    annotation_editor::PointCloudPolylineRenderingSettingsCubit &settings)
{
    using annotation_editor::PolylineAnnotations3dObjectsManager;
    const auto &visibility = state.visibility;
    const bool visible = !visibility.polylines4DVisibilityCubit ||
                         visibility.polylines4DVisibilityCubit->state().visible;
    PolylineAnnotations3dObjectsManager::Callbacks callbacks;
    QPointer<IndividualAnnotationsVisibilityCubit> individual(
        visibility.individualAnnotationsVisibilityCubit.get());
    callbacks.onHiddenPolylineObjects3dChange =
        [individual](
            const std::vector<std::shared_ptr<annotation_editor::PolylineObject3d>> &hidden) {
            if (!individual)
                return;
            std::vector<QUuid> uids;
            uids.reserve(hidden.size());
            for (const auto &object : hidden)
                uids.push_back(object->trackingUid());
            individual->setHiddenPolylineUids(uids);
        };
    QPointer<SequenceViewerState> guard(&state);
    callbacks.onHidePointsUnderPolylinesChanged = [guard](bool hide) {
        if (guard)
            polylineObjectsApplyStencil(*guard, hide);
    };
    auto *interactions = sequenceViewerPart<annotation_editor::Editor3dContentInteractionsCubit>(
        state.editor3dContentInteractionsCubit);
    auto manager = std::make_unique<PolylineAnnotations3dObjectsManager>(
        state.configuration().config.annotationsColorMode,
        polylineObjectsInteractionSink(interactions), settings, visible, std::move(callbacks));
    if (settings.state().wallConfig.hidePointsUnderPolylines)
        polylineObjectsApplyStencil(state, true);
    if (const auto &created = state.configuration().callbacks.onPolylineObjectsManagerCreated)
        created(*manager);
    return manager;
}

} // namespace halvane::sequences
