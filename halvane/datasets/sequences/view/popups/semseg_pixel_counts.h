#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>

namespace halvane::sequences {

// A mask's pixel count in full: below 1000 "999px", else grouped in threes "1,234,567px".
[[nodiscard]] QString formatSemsegPixelCount(std::int64_t pixels);

// A mask's pixel count in short: "999px", "1.5k px", "12k px", "1000k px", "2.5M px" (one
// decimal below 10, whole from 10 on, a trailing ".0" dropped).
[[nodiscard]] QString formatCompactPixelCount(std::int64_t pixels);

// An image address as logs and reports may carry it: its path only, since signed links hold
// their secret in the query ("?" when it has no path).
[[nodiscard]] QString imageUrlPathForLog(const QString &url);

} // namespace halvane::sequences
