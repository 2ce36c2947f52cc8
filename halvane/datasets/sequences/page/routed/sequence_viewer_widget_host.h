#pragma once

#include "halvane/datasets/sequences/page/routed/sequence_viewer_page_regions.h"
#include "halvane/datasets/sequences/page/sequence_viewer_host.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_service_parts.h"

#include <QString>

#include <functional>

namespace kestrum::api {
class JsonObject;
}
namespace kestrum::common {
class DatasetBulkEditionRepository;
class DebugCubit;
}

namespace halvane::users {
class CurrentUserBloc;
}

namespace halvane::sequences {

class DatasetCameraCalibrationRepository;
class DatasetSequenceRepository;
class RelatedImageSpaceDatasetAnnotationsCubitProvider;

// The app-wide services the sequence page's viewer is made over. Not owned; the app root
// outlives its pages.
struct SequenceViewerWidgetHostServices
{
    SequenceViewerServices viewer;
    users::CurrentUserBloc *currentUser = nullptr;
    // The dataset's camera calibrations are saved through it.
    DatasetCameraCalibrationRepository *cameraCalibrationRepository = nullptr;
    DatasetSequenceRepository *sequenceRepository = nullptr;
    // With the sequence repository, saves the calibration editor's lidar calibration and its
    // reference polylines.
    kestrum::common::DatasetBulkEditionRepository *bulkEditionRepository = nullptr;
    RelatedImageSpaceDatasetAnnotationsCubitProvider *relatedAnnotations = nullptr;
    std::function<void(const QString &name, const kestrum::api::JsonObject &properties)> trackEvent;
    // The app's web origin that storage must allow (a deployment value).
    QString webOrigin;
    // Off only where no GL view may be shown (offscreen runs).
    bool with3dCanvas = true;
    // Opens the viewer's issue form; absent: the create-issue button opens nothing.
    SequenceIssueFormOpener openIssueForm;
    // The issue flows' deletion and addresses (absent parts are skipped).
    SequenceIssueHostServices issueServices;
    // The app's staff debug switches (the navigation approximation's boxes); none: off.
    const kestrum::common::DebugCubit *debug = nullptr;
};

// The page's viewer factory that makes the real sequence viewer from the app's services and the
// page's holders.
[[nodiscard]] SequenceViewerHostFactory
sequenceViewerWidgetHost(SequenceViewerWidgetHostServices services);

} // namespace halvane::sequences
