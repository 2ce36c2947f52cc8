#pragma once

#include "kestrum_api/models/user.h"

namespace kestrum::common::user_access {

// What a signed-in user may open, decided from the staff flag, the user type and exact
// (case-sensitive) membership of server groups. Staff ("isStaff" present and true) has every
// right; the staff flag is tested before the groups.

[[nodiscard]] bool isStaff(const api::User &user);
[[nodiscard]] bool hasAccessToCuboidEditor(const api::User &user);
[[nodiscard]] bool hasAccessToPolylineEditor(const api::User &user);
[[nodiscard]] bool hasAccessTo3dPolylineEditor(const api::User &user);
[[nodiscard]] bool hasAccessToSegmsegEditor(const api::User &user);
// Needs both the lidar-calibration and the polyline editor groups.
[[nodiscard]] bool hasAccessToLidarCalibrationEditor(const api::User &user);
// Customers too.
[[nodiscard]] bool hasAccessToSequenceStatusEditor(const api::User &user);
// Whoever may edit cuboids, and customers.
[[nodiscard]] bool hasAccessToCuboidGridView(const api::User &user);
[[nodiscard]] bool hasAccessToPolylineCropEditor(const api::User &user);
[[nodiscard]] bool hasAccessTo3d2dConversion(const api::User &user);
[[nodiscard]] bool isStaffOrHvQcReviewer(const api::User &user);

} // namespace kestrum::common::user_access
