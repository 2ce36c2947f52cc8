#include "halvane/datasets/sequences/view/toolbar/sequence_toolbar_access.h"

#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"

#include "kestrum_common/users/user_access_rights.h"

#include <algorithm>

namespace halvane::sequences {

namespace access = kestrum::common::user_access;
using Mode = DatasetSequenceDetailPageMode;

bool sequenceToolbarStaffOrInGroup(const std::optional<kestrum::api::User> &user, const char *group)
{
    if (!user)
        return false;
    if (access::isStaff(*user))
        return true;
    const QString name = QString::fromUtf8(group);
    return std::any_of(user->groups.begin(), user->groups.end(),
                       [&name](const QString &member) { return member == name; });
}

SequenceAnnotateControl
sequenceAnnotateControlFor(const std::optional<kestrum::api::User> &user,
                           const SequenceDetailsPageModeCubitState &pageMode)
{
    if (!sequenceToolbarStaffOrInGroup(user, kSequenceToolbarLabelsGroup))
        return SequenceAnnotateControl::none;
    switch (pageMode.currentMode) {
    case Mode::viewer:
        return SequenceAnnotateControl::editDropdown;
    case Mode::viewerCuboid:
        return sequenceToolbarStaffOrInGroup(user, kSequenceToolbarRelabelGroup)
                   ? SequenceAnnotateControl::editDropdown
                   : SequenceAnnotateControl::none;
    case Mode::polylinesEditor:
    case Mode::editorSegmentation:
    case Mode::calibrationEditor:
    case Mode::groundEditor:
        return SequenceAnnotateControl::exitAnnotationMode;
    case Mode::editorCuboid:
        return pageMode.initialMode == Mode::editorCuboid
                   ? SequenceAnnotateControl::none
                   : SequenceAnnotateControl::exitAnnotationMode;
    }
    return SequenceAnnotateControl::none;
}

std::vector<SequenceEditEntry> sequenceEditEntries(const kestrum::api::User &user)
{
    std::vector<SequenceEditEntry> entries;
    entries.push_back({QStringLiteral("4D Segmentation"), Mode::editorSegmentation,
                       access::hasAccessToSegmsegEditor(user)});
    entries.push_back(
        {QStringLiteral("3D Cuboids"), Mode::editorCuboid, access::hasAccessToCuboidEditor(user)});
    entries.push_back(
        {QStringLiteral("4D Polylines"), Mode::polylinesEditor,
         access::hasAccessToPolylineEditor(user) || access::hasAccessTo3dPolylineEditor(user)});
    if (access::hasAccessToLidarCalibrationEditor(user))
        entries.push_back({QStringLiteral("4D Calibration"), Mode::calibrationEditor, true});
    entries.push_back({QStringLiteral("Ground"), Mode::groundEditor, access::isStaff(user)});
    return entries;
}

} // namespace halvane::sequences
