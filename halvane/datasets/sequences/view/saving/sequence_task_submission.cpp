#include "halvane/datasets/sequences/view/saving/sequence_task_submission.h"

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/validation/polyline_colour_violation_dialog.h"
#include "halvane/datasets/sequences/view/saving/segmentation_submission.h"

#include "annotation_editor/editor/figure_classification_configuration.h"

#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QWidget>

namespace halvane::sequences {

SequenceTaskSubmission::SequenceTaskSubmission(SequenceTaskSubmissionInputs inputs,
                                               QWidget *context, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_context(context)
{
    if (!m_inputs.showViolations) {
        m_inputs.showViolations = [context = QPointer<QWidget>(context)](
                                      const std::vector<PolylineValidationViolation> &violations) {
            if (context)
                showPolylineColourViolationDialog(context, violations);
        };
    }
}

bool SequenceTaskSubmission::onSubmitTaskPressed()
{
    const bool polylinesEditor =
        m_inputs.pageMode && m_inputs.pageMode() == DatasetSequenceDetailPageMode::polylinesEditor;
    const auto pipeline =
        polylinesEditor && m_inputs.polylinePipeline ? m_inputs.polylinePipeline() : nullptr;
    if (pipeline) {
        const auto laneObjectNames = laneBevObjectNamesFromPipeline(*pipeline);
        if (!laneObjectNames.empty()) {
            const auto polylines = lanePolylinesToValidate(
                m_inputs.knownPolylines ? m_inputs.knownPolylines() : PolylineFigures{},
                laneObjectNames);
            const auto violations = validatePolylineColourRequired(polylines);
            if (!violations.empty()) {
                m_inputs.showViolations(violations);
                return false;
            }
        }
    }
    finalizeTask(LidarTaskFinishReason::resultSubmitted);
    return true;
}

void SequenceTaskSubmission::finalizeTask(std::optional<LidarTaskFinishReason> reason)
{
    if (m_inputs.timeTracking)
        m_inputs.timeTracking->onTaskFinished();
    if (reason && m_inputs.onTaskFinished)
        m_inputs.onTaskFinished(*reason);
}

QCoro::Task<bool> SequenceTaskSubmission::saveUnsavedSegmentation()
{
    if (!m_inputs.segmentation || !m_inputs.segmentation->canSave())
        co_return true;
    try {
        co_return co_await m_inputs.segmentation->sendSegmentationLabelsToServer();
    } catch (...) {
        kestrum::telemetry::debugPrintException(std::current_exception());
        co_return false;
    }
}

QCoro::Task<bool> SequenceTaskSubmission::onSubmitPressedOnTaskTimeoutPopup()
{
    QPointer<SequenceTaskSubmission> self(this);
    setSubmittingAfterTaskTimeout(true);
    const bool saved = co_await saveUnsavedSegmentation();
    if (!self)
        co_return false;
    bool finished = false;
    if (saved && m_context)
        finished = onSubmitTaskPressed();
    if (m_context)
        setSubmittingAfterTaskTimeout(false);
    co_return finished;
}

QCoro::Task<void> SequenceTaskSubmission::onSubmitPressedOnSessionExpiresSoonPopup()
{
    QPointer<SequenceTaskSubmission> self(this);
    setSubmittingAfterSessionExpiry(true);
    (void)co_await saveUnsavedSegmentation();
    if (!self)
        co_return;
    finalizeTask(LidarTaskFinishReason::abandonClicked);
    setSubmittingAfterSessionExpiry(false);
}

void SequenceTaskSubmission::setSubmittingAfterTaskTimeout(bool value)
{
    if (m_submittingAfterTaskTimeout == value)
        return;
    m_submittingAfterTaskTimeout = value;
    Q_EMIT submittingChanged();
}

void SequenceTaskSubmission::setSubmittingAfterSessionExpiry(bool value)
{
    if (m_submittingAfterSessionExpiry == value)
        return;
    m_submittingAfterSessionExpiry = value;
    Q_EMIT submittingChanged();
}

} // namespace halvane::sequences
