#pragma once

#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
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

namespace halvane::sequences {

class SequenceViewerWidget;
class TimeTrackingCubit;
struct SequenceViewerHostInputs;

// Opens the viewer's issue form for a request; absent: the create-issue button opens nothing.
using SequenceIssueFormOpener =
    std::function<void(SequenceViewerWidget &viewer, const SequenceIssueFormRequest &request)>;

// The regions the sequence page puts around its viewer: the page's mode, right panel, time
// tracking and signed-in user, the right toolbar's switches from the viewer configuration, the
// create-issue action and the segmentation save behind the Save button. The panel views and the
// navigation tips are the viewer's own. `viewer` is set once the viewer is made; the actions
// that need it do nothing before.
[[nodiscard]] SequenceViewerRegionInputs sequencePageViewerRegions(
    const SequenceViewerHostInputs &inputs, users::CurrentUserBloc *currentUser,
    std::shared_ptr<QPointer<SequenceViewerWidget>> viewer, SequenceIssueFormOpener openIssueForm);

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

} // namespace halvane::sequences
