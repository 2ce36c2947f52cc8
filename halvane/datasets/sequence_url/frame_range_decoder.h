#pragma once

#include "kestrum_common/frames/frame_load_spec.h"

#include <QList>
#include <QString>

#include <optional>

namespace halvane {

// The frame-range records are the shared ones: a decoded text only holds ranges whose step is
// at least 1 and whose start is not after their end, so expanding them never throws.
using kestrum::common::FrameLoadSpec;
using kestrum::common::FrameRangeSpec;

// The frame-range text: "3", "5-7", "0-10/3", joined by ","; blanks around parts ignored.
// Reading never fails outward: a bad text gives nothing.
class FrameRangeDecoder
{
public:
    // Most indices one text may expand to. A larger text reads as nothing rather than
    // allocating without bound (a sequence has far fewer frames than this).
    static constexpr qint64 kMaxExpandedIndices = 10'000'000;

    [[nodiscard]] static std::optional<FrameLoadSpec> tryDecodeSpec(const QString &text);
    // Also accepts "/N": every N-th frame from 0 to `maxIndex`, ending with `maxIndex`; no
    // range at all when `maxIndex` is negative.
    [[nodiscard]] static std::optional<FrameLoadSpec> tryDecodeSpecWithMaxIndex(const QString &text,
                                                                                qint64 maxIndex);
    [[nodiscard]] static std::optional<QList<qint64>> tryDecode(const QString &text);
    // Runs of consecutive indices as "a-b" or "a", ascending, joined by ","; nothing when an
    // index repeats.
    [[nodiscard]] static std::optional<QString> tryEncode(const QList<qint64> &indices);
};

} // namespace halvane
