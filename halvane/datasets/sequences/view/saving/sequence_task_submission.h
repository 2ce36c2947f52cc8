#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"
#include "halvane/datasets/sequences/validation/polyline_colour_validator.h"
#include "halvane/datasets/sequences/view/config/sequence_viewer_configuration.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace halvane::sequences {

class SegmentationSubmission;
class TimeTrackingCubit;

// What finishing a task reads from the viewer.
struct SequenceTaskSubmissionInputs
{
    std::function<DatasetSequenceDetailPageMode()> pageMode;
    // The object pipeline of the point-cloud polyline task; null when the annotations loader or
    // its pipeline is absent.
    std::function<std::shared_ptr<const SequenceViewerData::ObjectPipeline>()> polylinePipeline;
    // The polylines the polyline objects manager knows, else the sequence's stored polylines.
    std::function<PolylineFigures()> knownPolylines;
    SegmentationSubmission *segmentation = nullptr;
    TimeTrackingCubit *timeTracking = nullptr;
    std::function<void(LidarTaskFinishReason)> onTaskFinished;
    // Shows the lane violations; by default the violation dialog over the context.
    std::function<void(const std::vector<PolylineValidationViolation> &)> showViolations;
};

// How the viewer ends a task: the finish-task button (with the lane colour check in the
// polylines editor), and the submits of the task timeout and session-expiry popups. While a popup
// submit runs, its flag is set and the page lays the "Submitting..." overlay over its content.
class SequenceTaskSubmission final : public QObject
{
    Q_OBJECT

public:
    SequenceTaskSubmission(SequenceTaskSubmissionInputs inputs, QWidget *context,
                           QObject *parent = nullptr);

    [[nodiscard]] bool submittingAfterTaskTimeout() const { return m_submittingAfterTaskTimeout; }
    [[nodiscard]] bool submittingAfterSessionExpiry() const
    {
        return m_submittingAfterSessionExpiry;
    }

    // Finishes as submitted unless the lane check of the polylines editor finds violations.
    // Returns whether the task was finished.
    bool onSubmitTaskPressed();
    void finalizeTask(std::optional<LidarTaskFinishReason> reason);
    // Saves unsaved segmentation work first. A failed save leaves the page open with the work
    // (its notification tells why) instead of finishing the task as submitted. Returns whether
    // the task was finished.
    QCoro::Task<bool> onSubmitPressedOnTaskTimeoutPopup();
    // Saves unsaved segmentation work, then finishes as abandoned whatever the save's outcome:
    // the session is over and its tasks go to another coworker.
    QCoro::Task<void> onSubmitPressedOnSessionExpiresSoonPopup();

signals:
    void submittingChanged();

private:
    void setSubmittingAfterTaskTimeout(bool value);
    void setSubmittingAfterSessionExpiry(bool value);
    [[nodiscard]] QCoro::Task<bool> saveUnsavedSegmentation();

    SequenceTaskSubmissionInputs m_inputs;
    QPointer<QWidget> m_context;
    bool m_submittingAfterTaskTimeout = false;
    bool m_submittingAfterSessionExpiry = false;
};

} // namespace halvane::sequences
