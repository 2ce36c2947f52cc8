#pragma once

#include "halvane/datasets/sequence_url/frame_range_decoder.h"

#include <QString>

#include <optional>

namespace halvane {

// The "load" parameter resolved against a loaded sequence: the frames to load and their text
// written back in the frame-range grammar (distinct indices, ascending, runs as "a-b").
struct ResolvedFrameLoad
{
    std::optional<FrameLoadSpec> spec;
    std::optional<QString> text;

    bool operator==(const ResolvedFrameLoad &) const = default;
};

// Nothing for no text or an unreadable one; "/N" steps through 0..largestFrameIndex.
[[nodiscard]] ResolvedFrameLoad resolveFrameLoad(const std::optional<QString> &rawLoad,
                                                 qint64 largestFrameIndex);

} // namespace halvane
