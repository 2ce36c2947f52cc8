#pragma once

#include <QPointF>

namespace annotation_editor {

class Viewer3dControllerCubit;

// What the viewer's on-screen joysticks do per report. The joystick reports its direction d
// (|d| <= 1) and how many reports d has stayed the same, at once and then every 33 ms.
namespace viewer_3d_joysticks {

inline constexpr double kBoostTicksCount = 1000.0 / 33;
inline constexpr double kNormalSpeed = 3;
inline constexpr double kBoostSpeed = 16;
// Radians per report of the rotation joystick at full deflection.
inline constexpr double kRotationPerTick = 0.0055 * 3.141592653589793;
// World units per report of the up and down buttons.
inline constexpr double kVerticalStep = 0.099;

// 16 from report 31 of a full deflection held still, else 3 (world units per second).
[[nodiscard]] double movementSpeed(QPointF direction, int tick);
void applyMovement(Viewer3dControllerCubit &controller, QPointF direction, int tick);
void applyRotation(Viewer3dControllerCubit &controller, QPointF direction);

} // namespace viewer_3d_joysticks
} // namespace annotation_editor
