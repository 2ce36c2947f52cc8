#include "halvane/datasets/sequences/view/navigation/focus_on_cuboid.h"

#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include <annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h>
#include <kestrum_common/cuboid/point_cloud_cuboid.h>

#include <QPointer>

#include <algorithm>

namespace halvane::sequences {

annotation_editor::CameraPose
cameraPoseFocusingOnCuboid(const kestrum::common::pointcloud::PointCloudCuboid &cuboid)
{
    const Eigen::Vector3d target(cuboid.worldPx(), cuboid.worldPy(), cuboid.worldPz());
    const double largestSide = std::max({cuboid.dx(), cuboid.dy(), cuboid.dz()});
    return annotation_editor::getCameraPositionAndRotationToLookAtCenter(target, 2 * largestSide);
}

void focusOnCuboidWithCubit(const kestrum::common::pointcloud::PointCloudCuboid &cuboid,
                            annotation_editor::Viewer3dControllerCubit &controller)
{
    const auto pose = cameraPoseFocusingOnCuboid(cuboid);
    controller.setCameraPositionFromVector(pose.position);
    controller.setCameraRotationFromRotation(pose.rotation);
}

std::function<bool(const kestrum::common::pointcloud::PointCloudCuboid &)>
focusOnCuboidInViewer(SequenceViewerState &state)
{
    QPointer<SequenceViewerState> guard(&state);
    return [guard](const kestrum::common::pointcloud::PointCloudCuboid &cuboid) {
        auto *controller = guard && !guard->released()
                               ? sequenceViewerPart<annotation_editor::Viewer3dControllerCubit>(
                                     guard->viewer3dControllerCubit)
                               : nullptr;
        if (!controller)
            return false;
        focusOnCuboidWithCubit(cuboid, *controller);
        return true;
    };
}

} // namespace halvane::sequences
