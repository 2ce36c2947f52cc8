#include "kestrum_common/users/user_access_rights.h"

#include "kestrum_api/models/user_type.h"

#include <algorithm>

namespace kestrum::common::user_access {

namespace {

bool inGroup(const api::User &user, QLatin1String group)
{
    return std::any_of(user.groups.begin(), user.groups.end(),
                       [group](const QString &name) { return name == group; });
}

bool isCustomer(const api::User &user)
{
    return user.type == api::UserType::customer;
}

bool staffOr(const api::User &user, QLatin1String group)
{
    return isStaff(user) || inGroup(user, group);
}

} // namespace

bool isStaff(const api::User &user)
{
    return user.isStaff.value_or(false);
}

bool hasAccessToCuboidEditor(const api::User &user)
{
    return staffOr(user, QLatin1String("HV-cuboid-editor"));
}

bool hasAccessToPolylineEditor(const api::User &user)
{
    return staffOr(user, QLatin1String("HV-polyline-editor"));
}

bool hasAccessTo3dPolylineEditor(const api::User &user)
{
    return staffOr(user, QLatin1String("HV-3d-polyline-editor"));
}

bool hasAccessToSegmsegEditor(const api::User &user)
{
    return staffOr(user, QLatin1String("HV-semseg-editor"));
}

bool hasAccessToLidarCalibrationEditor(const api::User &user)
{
    return isStaff(user) || (inGroup(user, QLatin1String("HV-lidar-calibration-editor")) &&
                             hasAccessToPolylineEditor(user));
}

bool hasAccessToSequenceStatusEditor(const api::User &user)
{
    return isCustomer(user) || staffOr(user, QLatin1String("HV-sequence-status-edit"));
}

bool hasAccessToCuboidGridView(const api::User &user)
{
    return hasAccessToCuboidEditor(user) || isCustomer(user);
}

bool hasAccessToPolylineCropEditor(const api::User &user)
{
    return staffOr(user, QLatin1String("HV-polyline-crop"));
}

bool hasAccessTo3d2dConversion(const api::User &user)
{
    return staffOr(user, QLatin1String("HV-cuboid-sequence-generation"));
}

bool isStaffOrHvQcReviewer(const api::User &user)
{
    return staffOr(user, QLatin1String("HV-QC-review"));
}

} // namespace kestrum::common::user_access
