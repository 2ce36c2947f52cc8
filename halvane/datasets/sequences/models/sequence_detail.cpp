#include "halvane/datasets/sequences/models/sequence_detail.h"

#include <algorithm>
#include <stdexcept>

namespace halvane::sequences {

SequenceDetail::SequenceDetail(Fields fields) : m_fields(std::move(fields))
{
    if (!m_fields.allFrames)
        m_fields.allFrames = std::make_shared<const std::vector<Frame>>();
    if (m_fields.frames.empty())
        throw std::invalid_argument("A sequence detail needs at least one frame in view");
    int first = m_fields.frames.front().index();
    int last = first;
    for (const Frame &frame : m_fields.frames) {
        first = std::min(first, frame.index());
        last = std::max(last, frame.index());
    }
    m_indicesRangeInSequence = {first, last};
}

bool SequenceDetail::operator==(const SequenceDetail &other) const
{
    const Fields &a = m_fields;
    const Fields &b = other.m_fields;
    return a.uid == b.uid && a.key == b.key && a.status == b.status &&
           a.datasetUid == b.datasetUid && a.totalPoints == b.totalPoints &&
           a.allFrames == b.allFrames && *a.allFrames == *b.allFrames && a.frames == b.frames &&
           a.knownLabels == b.knownLabels &&
           m_indicesRangeInSequence == other.m_indicesRangeInSequence &&
           a.allowLidarCalibration == b.allowLidarCalibration && a.groundUrl == b.groundUrl &&
           a.groundVersion == b.groundVersion && a.metadata == b.metadata;
}

} // namespace halvane::sequences
