#include "halvane/datasets/sequences/view/right_panel/editor_right_toolbar_tabs.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"

#include "kestrum_common/users/user_access_rights.h"

namespace halvane::sequences {

namespace access = kestrum::common::user_access;
using View = RightPanelSelectedView;

std::vector<EditorRightToolbarTab>
editorRightToolbarTabs(const kestrum::api::User &user, DatasetSequenceDetailPageMode mode,
                       const std::optional<SequenceMetricsState> &metrics,
                       const EditorRightToolbarFlags &flags)
{
    std::vector<EditorRightToolbarTab> tabs;
    tabs.push_back({QStringLiteral("Labels"), View::sequenceDetails});
    tabs.push_back({QStringLiteral("Metadata"), View::metadata});
    if (flags.qcEnabled)
        tabs.push_back({QStringLiteral("Issues"), View::issues});
    if (access::isStaff(user) && mode == DatasetSequenceDetailPageMode::editorSegmentation)
        tabs.push_back({QStringLiteral("SemSeg History"), View::history});
    if (metrics && metrics->ready) {
        const bool warning = metrics->has3dWarnings() || metrics->has2dWarnings() ||
                             metrics->hasIou2dWarnings() || metrics->hasPolyline2dWarnings();
        tabs.push_back({QStringLiteral("Metrics"), View::metrics, warning});
    }
    tabs.push_back({QStringLiteral("Settings"), View::settings});
    if (flags.sequenceToolsEnabled && access::hasAccessTo3d2dConversion(user))
        tabs.push_back({QStringLiteral("Convert 3D to 2D"), View::convert3dTo2d});
    if (flags.sequenceToolsEnabled && access::hasAccessToLidarCalibrationEditor(user))
        tabs.push_back({QStringLiteral("Calibration"), View::calibration});
    if (flags.hasCocEvents)
        tabs.push_back({QStringLiteral("CoC"), View::cocTimeline});
    if (flags.sequenceToolsEnabled)
        tabs.push_back({QStringLiteral("Sequence Status History"), View::sequenceStatusHistory});
    if (flags.showMissingCropData)
        tabs.push_back({QStringLiteral("Missing Crop Data"), std::nullopt, true});
    return tabs;
}

void selectRightPanelTabOrClosePanel(RightPanelSelectedViewCubit &selectedView,
                                     halvane::RightPanelCubit *panel, RightPanelSelectedView view)
{
    const bool open = panel && !panel->state().isClosed;
    if (open && selectedView.state().selectedView == view) {
        panel->onClosed();
        return;
    }
    if (panel && !open)
        panel->onOpened();
    selectedView.selectView(view);
}

} // namespace halvane::sequences
