#include "halvane/datasets/sequences/view/listeners/sequence_secondary_listeners.h"

#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"
#include "halvane/datasets/sequences/view/listeners/sequence_listener_table.h"

#include <annotation_editor/editor_3d/visualization/visualization_mode.h>
#include <kestrum_api/models/user.h>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

namespace {

using annotation_editor::Viewer3dControllerCubitState;
using kestrum::common::FrameSelectionAndVisibilityControllerState;

// A NaN scale never equals anything, itself included.
bool samePointScale(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

} // namespace

SequenceSecondaryListeners::SequenceSecondaryListeners(kestrum::core::Clock &clock)
    : m_pointScaleDebouncer(clock, kReportDebounce), m_cameraStateDebouncer(clock, kReportDebounce),
      m_hiddenFramesDebouncer(clock, kReportDebounce)
{}

void SequenceSecondaryListeners::install(SequenceListenerTable &table,
                                         const SequenceSecondaryListenerSources &sources,
                                         const SequenceViewerCallbacks &callbacks,
                                         const SequenceSecondaryListenerActions &actions)
{
    const SequenceViewerCallbacks *host = &callbacks;
    table.listen(
        sources.viewer3d,
        [](const Viewer3dControllerCubitState &previous, const Viewer3dControllerCubitState &next) {
            return !annotation_editor::sameVisualizationMode(
                previous.visualizationSettings.visualizationMode,
                next.visualizationSettings.visualizationMode);
        },
        [host](const Viewer3dControllerCubitState &state) {
            if (host->onVisualizationModeChanged && state.visualizationSettings.visualizationMode)
                host->onVisualizationModeChanged(*state.visualizationSettings.visualizationMode);
        });
    table.listen(sources.frameSelection, SequenceListenEveryState{},
                 [host](const FrameSelectionAndVisibilityControllerState &state) {
                     if (host->onFrameChanged)
                         host->onFrameChanged(sequenceSelectedFrameIndex(state));
                 });
    table.listen(
        sources.viewer3d,
        [](const Viewer3dControllerCubitState &previous, const Viewer3dControllerCubitState &next) {
            return !samePointScale(previous.lidarPointScale, next.lidarPointScale);
        },
        [this, host](const Viewer3dControllerCubitState &state) {
            m_pointScaleDebouncer.call([host, scale = state.lidarPointScale] {
                if (host->onLidarPointScaleChanged)
                    host->onLidarPointScaleChanged(scale);
            });
        });
    if (sources.cuboidVisibility) {
        table.listen(*sources.cuboidVisibility,
                     whenChanged([](const CuboidVisiblityState &s) { return s.visible; }),
                     [host](const CuboidVisiblityState &state) {
                         if (host->onCuboidVisibilityChanged)
                             host->onCuboidVisibilityChanged(state.visible);
                     });
    }
    table.listen(sources.viewer3d,
                 whenChanged([](const Viewer3dControllerCubitState &s) { return s.cameraState; }),
                 [this, host](const Viewer3dControllerCubitState &state) {
                     m_cameraStateDebouncer.call([host, camera = state.cameraState] {
                         if (host->onCameraStateChanged)
                             host->onCameraStateChanged(camera);
                     });
                 });
    table.listen(sources.frameSelection,
                 whenChanged([](const FrameSelectionAndVisibilityControllerState &s) {
                     return s.selectedFrameState;
                 }),
                 [onChanged = actions.onSelectedFrameChanged](
                     const FrameSelectionAndVisibilityControllerState &state) {
                     if (onChanged)
                         onChanged(state.selectedFrameState.frame());
                 });
    table.listen(sources.frameSelection,
                 whenChanged([](const FrameSelectionAndVisibilityControllerState &s) {
                     return s.frameVisibilityState;
                 }),
                 [this, host](const FrameSelectionAndVisibilityControllerState &state) {
                     m_hiddenFramesDebouncer.call([host, hidden = sequenceHiddenFrameIds(state)] {
                         if (host->onHiddenFramesChanged)
                             host->onHiddenFramesChanged(hidden);
                     });
                 });
    table.listen(sources.viewer3d, SequenceListenEveryState{},
                 [onActivity = actions.onUserActivity](const Viewer3dControllerCubitState &) {
                     if (onActivity)
                         onActivity();
                 });
    if (sources.categoriesVisibility) {
        table.listen(*sources.categoriesVisibility, SequenceListenEveryState{},
                     [host](const annotation_editor::SegmentationCategoriesVisibilityState &state) {
                         if (!host->onLabelsVisibilityChanged)
                             return;
                         std::map<int, bool> visible;
                         for (const auto &[code, visibility] : state.visibilityByCategory)
                             visible[code] =
                                 visibility ==
                                 annotation_editor::SegmentationCategoryVisibility::visible;
                         host->onLabelsVisibilityChanged(visible);
                     });
    }
}

std::vector<int> sequenceHiddenFrameIds(const FrameSelectionAndVisibilityControllerState &state)
{
    return state.frameVisibilityState.list().sequenceIndicesWhere(
        [](kestrum::common::FrameVisibility visibility) {
            return visibility == kestrum::common::FrameVisibility::hidden;
        });
}

int sequenceSelectedFrameIndex(const FrameSelectionAndVisibilityControllerState &state)
{
    const auto &frame = state.selectedFrameState.frame();
    return frame ? int(frame->index) : -1;
}

bool shouldDisplaySequenceLabels(const kestrum::api::User *user,
                                 kestrum::common::SequenceStatus status)
{
    using kestrum::common::SequenceStatus;
    if (!user)
        return false;
    if (user->isStaff.value_or(false) || user->type == kestrum::api::UserType::coworker)
        return true;
    if (user->type != kestrum::api::UserType::customer)
        return false;
    switch (status) {
    case SequenceStatus::kestrumQcPassed:
    case SequenceStatus::exportInProgress:
    case SequenceStatus::exportBlocked:
    case SequenceStatus::exportDelivered:
    case SequenceStatus::customerReview:
    case SequenceStatus::reworkRequested:
    case SequenceStatus::customerApproved:
        return true;
    default:
        break;
    }
    return std::find(user->groups.begin(), user->groups.end(),
                     QStringLiteral("HV-LIDAR-EOL-labels")) != user->groups.end();
}

} // namespace halvane::sequences
