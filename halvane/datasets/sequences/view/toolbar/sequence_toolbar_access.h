#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QString>

#include <optional>
#include <vector>

namespace kestrum::api {
struct User;
}

namespace halvane::sequences {

struct SequenceDetailsPageModeCubitState;

// The group whose members (with staff) see the annotate control of the sequence toolbar.
inline constexpr const char *kSequenceToolbarLabelsGroup = "HV-LIDAR-EOL-labels";
// The group that may start editing from the cuboid viewer.
inline constexpr const char *kSequenceToolbarRelabelGroup = "feature: relabel";

// What the annotate slot at the top of the sequence toolbar shows.
enum class SequenceAnnotateControl { none, editDropdown, exitAnnotationMode };

// Staff or an exact member of the group (false without a user).
[[nodiscard]] bool sequenceToolbarStaffOrInGroup(const std::optional<kestrum::api::User> &user,
                                                 const char *group);

// The annotate control for the user in the page mode: nothing for users outside the labels
// group; the edit drop-down in the viewer (and in the cuboid viewer for relabel members); the
// exit toggle in the editors, except in a cuboid editor the page was opened in.
[[nodiscard]] SequenceAnnotateControl
sequenceAnnotateControlFor(const std::optional<kestrum::api::User> &user,
                           const SequenceDetailsPageModeCubitState &pageMode);

// One entry of the edit drop-down.
struct SequenceEditEntry
{
    QString label;
    DatasetSequenceDetailPageMode mode = DatasetSequenceDetailPageMode::viewer;
    bool enabled = false;
    bool operator==(const SequenceEditEntry &) const = default;
};

// The editors in menu order: segmentation, cuboids, polylines, calibration (only listed with
// access), ground (staff only, otherwise shown disabled).
[[nodiscard]] std::vector<SequenceEditEntry> sequenceEditEntries(const kestrum::api::User &user);

} // namespace halvane::sequences
