#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kestrum::common {
class GroundSurface;
}

namespace halvane::sequences {

// A ground surface read back from its saved file, with the calibration stamp it was saved with.
struct DecodedGroundSurface
{
    QString calibrationStamp;
    std::shared_ptr<const kestrum::common::GroundSurface> surface;
};

// The saved ground-surface file ("ground.klg"): one gzip member holding a little-endian body
// of magic "KLG1", version 1, flags, the calibration stamp, the grid header, the heights as
// float 32 and, when flag bit 1 is set, one unsigned 32-bit support count per cell.
namespace ground_klg {

// Inflated bodies beyond this many bytes are refused when reading (512 MiB: a grid of more
// than 60 million cells with support counts).
inline constexpr std::int64_t maxInflatedBytes = std::int64_t{512} * 1024 * 1024;

// The gzip-compressed file. Throws std::invalid_argument when the stamp's UTF-8 form is longer
// than 65535 bytes or when the surface does not hold exactly columns x rows heights.
[[nodiscard]] QByteArray encode(const kestrum::common::GroundSurface &surface,
                                const QString &calibrationStamp);

// The stamp and surface of a file, compressed or not; nothing for any malformed, truncated or
// foreign input. Never throws.
[[nodiscard]] std::optional<DecodedGroundSurface> decode(const QByteArray &bytes);

// The inflated bytes when the input starts with the gzip signature, else the input itself;
// nothing when the gzip stream is corrupt or inflates beyond maxInflatedBytes.
[[nodiscard]] std::optional<QByteArray> maybeGunzip(const QByteArray &bytes);

} // namespace ground_klg

} // namespace halvane::sequences
