#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QString>

#include <optional>
#include <vector>

namespace kestrum::api {
struct User;
}
namespace halvane {
class RightPanelCubit;
}

namespace halvane::sequences {

enum class RightPanelSelectedView;
class RightPanelSelectedViewCubit;
struct SequenceMetricsState;

// The switches of the right toolbar that the viewer decides.
struct EditorRightToolbarFlags
{
    bool qcEnabled = false;
    bool showMissingCropData = false;
    bool sequenceToolsEnabled = false;
    bool hasCocEvents = false;
};

// One tab: its label, the view it selects (none for the warning-only tab) and whether it is
// drawn in the warning colour.
struct EditorRightToolbarTab
{
    QString label;
    std::optional<RightPanelSelectedView> view;
    bool warning = false;
    bool operator==(const EditorRightToolbarTab &) const = default;
};

// The tabs in strip order for the user, the page mode, the metrics state (none while the
// metrics holder is absent) and the flags.
[[nodiscard]] std::vector<EditorRightToolbarTab>
editorRightToolbarTabs(const kestrum::api::User &user, DatasetSequenceDetailPageMode mode,
                       const std::optional<SequenceMetricsState> &metrics,
                       const EditorRightToolbarFlags &flags);

// A tab tap: the open panel's selected view closes the panel; another view only changes the
// view; a closed panel (or none) opens and then shows the view.
void selectRightPanelTabOrClosePanel(RightPanelSelectedViewCubit &selectedView,
                                     halvane::RightPanelCubit *panel, RightPanelSelectedView view);

} // namespace halvane::sequences
