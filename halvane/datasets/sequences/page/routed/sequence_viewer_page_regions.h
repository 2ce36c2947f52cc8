#pragma once

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/view/ground/ground_surface_submission.h"
#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_request.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_regions.h"

#include <annotation_editor/editor/figure.h>

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace halvane::users {
class CurrentUserBloc;
}
namespace kestrum::common {
class DatasetBulkEditionRepository;
class PooledTexture;
} // namespace kestrum::common
namespace scene {
class Texture;
}

namespace halvane::sequences {

class SequenceViewerWidget;
class TimeTrackingCubit;
struct SequenceViewerCalibrationSaving;
struct SequenceViewerHostInputs;

// Opens the viewer's issue form for a request; absent: the create-issue button opens nothing.
using SequenceIssueFormOpener =
    std::function<void(SequenceViewerWidget &viewer, const SequenceIssueFormRequest &request)>;

// The regions the sequence page puts around its viewer: the page's mode, right panel, time
// tracking and signed-in user, the right toolbar's switches from the viewer configuration, the
// create-issue action, the segmentation save behind the Save button, the issue flows' services
// and the object-mask popup of a cuboid. The panel views and the navigation tips are the
// viewer's own. `viewer` is set once the viewer is made; the actions
// that need it do nothing before.
[[nodiscard]] SequenceViewerRegionInputs sequencePageViewerRegions(
    const SequenceViewerHostInputs &inputs, users::CurrentUserBloc *currentUser,
    std::shared_ptr<QPointer<SequenceViewerWidget>> viewer, SequenceIssueFormOpener openIssueForm,
    SequenceIssueHostServices issueServices = {});

// What a segmentation save of the page's viewer reads: the editor's segmentation figures, the
// viewer's changed frames, chunk points and submission status, the page's time tracking and its
// upload through the sequence repository.
[[nodiscard]] SegmentationSubmissionInputs
sequencePageSegmentationSubmissionInputs(SequenceViewerWidget &viewer,
                                         TimeTrackingCubit *timeTracking,
                                         UploadAnnotationsFunction upload);

// The per-frame data of the segmentation figures among the given ones, in their order.
[[nodiscard]] std::vector<SegmentationFigureData>
segmentationFigureDataOf(const std::vector<annotation_editor::FigurePtr> &figures);

// The request of the create-issue button: a new issue for the page mode's tool over the
// sequence's frames, at the selected frame when one is selected.
[[nodiscard]] SequenceIssueFormRequest sequencePageCreateIssueRequest(SequenceViewerWidget &viewer);

// What saving the ground of the page's viewer reads: the viewer's ground reconstruction and
// loader, the dataset, the first frame and the sensors of the frames in view, and the upload
// through the sequence repository (none: the save says its context is missing).
[[nodiscard]] GroundSurfaceSubmissionInputs
sequencePageGroundSubmissionInputs(SequenceViewerWidget &viewer,
                                   DatasetSequenceRepository *repository);

// The ground editor's submission: saves the viewer's reconstructed surface when the figures
// hold a ground figure (none: the save refuses the missing surface). The save is made on the
// first submission, over the viewer set once it is made.
[[nodiscard]] std::function<void(const std::vector<annotation_editor::FigurePtr> &)>
sequencePageGroundSubmitted(std::shared_ptr<QPointer<SequenceViewerWidget>> viewer,
                            DatasetSequenceRepository *repository);

// The lidar calibration save of the page's viewer: the submissions' state holder over the
// sequence and bulk-edition repositories for the viewer's dataset or slice, and the submission
// comparing the frames of the sequence; the reference polylines are the ones the viewer's
// calibration polyline modifier moves. Nothing without both repositories or without a dataset
// or slice.
[[nodiscard]] std::function<SequenceViewerCalibrationSaving(SequenceViewerWidget &viewer)>
sequencePageCalibrationSaving(DatasetSequenceRepository *sequences,
                              kestrum::common::DatasetBulkEditionRepository *bulkEditions);

// Opens the viewer's issue form at the left centre for the request's tool; nothing without the
// viewer's regions.
void openSequencePageIssueForm(SequenceViewerWidget &viewer,
                               const SequenceIssueFormRequest &request);

// The renderer's texture of a camera image the app's texture pool gave: the uploaded texture
// of a KTX image, null for anything else (and before the upload).
[[nodiscard]] std::shared_ptr<scene::Texture>
sequencePageSceneTextureOf(const kestrum::common::PooledTexture &pooled);

} // namespace halvane::sequences
