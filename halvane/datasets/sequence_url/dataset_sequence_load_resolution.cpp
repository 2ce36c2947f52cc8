#include "halvane/datasets/sequence_url/dataset_sequence_load_resolution.h"

namespace halvane {

ResolvedFrameLoad resolveFrameLoad(const std::optional<QString> &rawLoad, qint64 largestFrameIndex)
{
    if (!rawLoad)
        return {};
    auto spec = FrameRangeDecoder::tryDecodeSpecWithMaxIndex(*rawLoad, largestFrameIndex);
    if (!spec)
        return {};
    ResolvedFrameLoad resolved;
    resolved.text = FrameRangeDecoder::tryEncode(spec->frameIndices());
    resolved.spec = std::move(spec);
    return resolved;
}

} // namespace halvane
