#include "halvane/datasets/sequences/view/saving/lidar_calibration_submission.h"

#include "halvane/i18n/s.h"

#include <kestrum_ui_kit/dialogs/ks_snackbar.h>

#include <QWidget>

#include <algorithm>

namespace halvane::sequences {

namespace {

template <typename Value>
std::optional<Value> lidarCalibrationValueAt(const std::map<int, Value> &values, int frameIndex)
{
    const auto found = values.find(frameIndex);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

} // namespace

bool lidarCalibrationValuesDiffer(
    const std::optional<annotation_editor::LidarToLidarFrameCalibrationParams> &first,
    const std::optional<annotation_editor::LidarToLidarFrameCalibrationParams> &second)
{
    if (!first || !second)
        return first.has_value() != second.has_value();
    return first->positionDelta != second->positionDelta ||
           first->rotation.coeffs() != second->rotation.coeffs();
}

bool lidarCalibrationPlanesDiffer(const std::optional<annotation_editor::Plane3dData> &first,
                                  const std::optional<annotation_editor::Plane3dData> &second)
{
    if (!first || !second)
        return first.has_value() != second.has_value();
    return first->normal != second->normal ||
           first->rotation.coeffs() != second->rotation.coeffs() ||
           first->centroid != second->centroid;
}

bool isAnyReferenceFigureInTargetChangedComparedToBase(int frameIndex,
                                                       const LidarCalibrationEdit &base,
                                                       const LidarCalibrationEdit &target)
{
    for (const auto &figure : target.referenceFigures) {
        const auto match = std::find_if(base.referenceFigures.begin(), base.referenceFigures.end(),
                                        [&figure](const LidarCalibrationReferenceFigure &other) {
                                            return other.uid == figure.uid;
                                        });
        if (match == base.referenceFigures.end())
            return true;
        if (lidarCalibrationPlanesDiffer(lidarCalibrationValueAt(match->planesByFrame, frameIndex),
                                         lidarCalibrationValueAt(figure.planesByFrame, frameIndex)))
            return true;
    }
    return false;
}

bool checkForReferenceFiguresChange(int frameIndex, const LidarCalibrationEdit &reference,
                                    const LidarCalibrationEdit &edited)
{
    return isAnyReferenceFigureInTargetChangedComparedToBase(frameIndex, reference, edited) ||
           isAnyReferenceFigureInTargetChangedComparedToBase(frameIndex, edited, reference);
}

LidarCalibrationSubmission::LidarCalibrationSubmission(LidarCalibrationSubmissionInputs inputs,
                                                       QWidget *context, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_context(context)
{
    if (!m_inputs.showSnackbar) {
        m_inputs.showSnackbar =
            [context = QPointer<QWidget>(context)](const QString &message,
                                                   kestrum::ui_kit::KsFeedbackVariant kind) {
                if (context)
                    kestrum::ui_kit::showKsSnackbar(context, message, kind);
            };
    }
}

void LidarCalibrationSubmission::setReferenceSnapshot(std::optional<LidarCalibrationEdit> snapshot)
{
    m_referenceSnapshot = std::move(snapshot);
}

void LidarCalibrationSubmission::onSubmissionSucceeded()
{
    if (!m_lastSubmitted)
        return;
    m_referenceSnapshot = std::move(m_lastSubmitted);
    m_lastSubmitted.reset();
}

void LidarCalibrationSubmission::onUserSubmitsLidarCalibrationData(
    const std::vector<LidarCalibrationEdit> &figures)
{
    using kestrum::ui_kit::KsFeedbackVariant;
    if (!m_context)
        return;
    const auto texts = S::of(m_context);
    if (m_inputs.submitter && m_inputs.submitter->inProgress()) {
        m_inputs.showSnackbar(texts.feedback_sequenceViewer_previousRequestPending(),
                              KsFeedbackVariant::warning);
        return;
    }
    if (figures.empty()) {
        m_inputs.showSnackbar(texts.feedback_sequenceViewer_calibrationNotFound(),
                              KsFeedbackVariant::error);
        return;
    }
    if (figures.size() > 1) {
        m_inputs.showSnackbar(texts.feedback_sequenceViewer_tooManyCalibrationParams(),
                              KsFeedbackVariant::error);
        return;
    }
    const LidarCalibrationEdit &edited = figures.front();
    // Without a snapshot the editing started from nothing saved: every value counts as new.
    const LidarCalibrationEdit reference = m_referenceSnapshot.value_or(LidarCalibrationEdit{});
    std::set<std::int64_t> changed;
    for (const int index :
         m_inputs.frameIndicesInView ? m_inputs.frameIndicesInView() : std::vector<int>{}) {
        if (lidarCalibrationValuesDiffer(
                lidarCalibrationValueAt(edited.parametersByFrame, index),
                lidarCalibrationValueAt(reference.parametersByFrame, index)) ||
            checkForReferenceFiguresChange(index, reference, edited))
            changed.insert(index);
    }
    if (changed.empty()) {
        m_inputs.showSnackbar(texts.feedback_sequenceViewer_noChangesToSubmit(),
                              KsFeedbackVariant::error);
        return;
    }
    if (!m_inputs.submitter)
        return;
    m_lastSubmitted = edited;
    m_inputs.submitter->submit(changed, edited);
}

} // namespace halvane::sequences
