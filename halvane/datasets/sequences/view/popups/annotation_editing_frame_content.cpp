#include "halvane/datasets/sequences/view/popups/annotation_editing_frame_content.h"

namespace halvane::sequences {

AnnotationEditMatch matchAnnotationToEdit(const std::optional<EditableAnnotationRef> &wanted,
                                          const std::vector<EditableAnnotationRef> &annotations)
{
    AnnotationEditMatch match;
    if (!wanted)
        return match;
    for (const EditableAnnotationRef &candidate : annotations) {
        const bool sameUid = candidate.uid == wanted->uid;
        const bool sameObject = wanted->trackingUid && candidate.trackingUid &&
                                *candidate.trackingUid == *wanted->trackingUid;
        if (sameUid || sameObject) {
            match.annotation = candidate;
            match.exact = true;
        } else if (!match.annotation && candidate.kind == wanted->kind) {
            match.annotation = candidate;
        }
    }
    return match;
}

QString editingPopupCameraNotFoundText(std::optional<int> timelineIndex, int frameIndexInSequence,
                                       const QString &sensorId)
{
    return QStringLiteral("Camera image info not found.\n\tFrame index in timeline: %1.\n\tFrame "
                          "index in sequence: %2.\n\tSensor id: %3")
        .arg(timelineIndex ? QString::number(*timelineIndex) : QStringLiteral("-"))
        .arg(frameIndexInSequence)
        .arg(sensorId);
}

void AnnotationPopupFrameTracker::onFrameShown(const kestrum::common::LidarFrameKey &key)
{
    if (!m_initial)
        m_initial = key;
    else if (key != *m_initial)
        m_navigatedAway = true;
}

} // namespace halvane::sequences
