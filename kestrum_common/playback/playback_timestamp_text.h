#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace kestrum::common {

// MM:SS.mmm with total minutes (at least two digits, never wrapped), negatives as zero:
// 65,250 ms gives "01:05.250", 4,523,007 ms gives "75:23.007".
[[nodiscard]] QString formatMillisecondsToTimestamp(qint64 milliseconds);
[[nodiscard]] QString formatDurationToTimestamp(std::chrono::microseconds duration);

// Reads "M:SS.mmm" (or "M:SS") back into milliseconds; none unless split at ":" it has exactly
// two numeric parts.
[[nodiscard]] std::optional<qint64> parseTimestampText(const QString &text);

// The short form of such a text, as the seek bar writes media times: "1:05", "1:15:23". A
// text that cannot be read back is returned as it is.
[[nodiscard]] QString compactTimestampText(const QString &text);

} // namespace kestrum::common
