#include "halvane/datasets/sequences/models/sequence_metrics.h"

#include <tuple>

namespace halvane::sequences {

bool SequenceId::operator<(const SequenceId &other) const
{
    return std::tie(datasetId.ownerName, datasetId.slug, sequenceUid) <
           std::tie(other.datasetId.ownerName, other.datasetId.slug, other.sequenceUid);
}

} // namespace halvane::sequences
