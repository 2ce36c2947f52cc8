#include "annotation_editor/editor_3d/views/viewer_3d_joysticks.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"

namespace annotation_editor::viewer_3d_joysticks {

double movementSpeed(QPointF direction, int tick)
{
    const double squared = direction.x() * direction.x() + direction.y() * direction.y();
    return squared >= 0.9 && tick >= kBoostTicksCount ? kBoostSpeed : kNormalSpeed;
}

void applyMovement(Viewer3dControllerCubit &controller, QPointF direction, int tick)
{
    const double step = movementSpeed(direction, tick) * 33 / 1000;
    controller.moveCamera(-direction.y() * step, -direction.x() * step);
}

void applyRotation(Viewer3dControllerCubit &controller, QPointF direction)
{
    controller.rotateCamera(-direction.y() * kRotationPerTick, -direction.x() * kRotationPerTick);
}

} // namespace annotation_editor::viewer_3d_joysticks
