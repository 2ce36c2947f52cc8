#include "halvane/datasets/sequences/view/widgets/sequence_viewer_release_trace.h"

namespace halvane::sequences {

Q_LOGGING_CATEGORY(sequenceViewerLifecycleLog, "halvane.sequences.viewer.lifecycle", QtInfoMsg)

void SequenceViewerReleaseTrace::released(const QString &part) const
{
    qCDebug(sequenceViewerLifecycleLog) << "released" << part;
    if (m_observer)
        m_observer(part);
}

} // namespace halvane::sequences
