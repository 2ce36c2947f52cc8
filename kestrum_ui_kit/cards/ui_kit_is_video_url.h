#pragma once

#include <QString>

namespace kestrum::ui_kit {

// True when the link, lower-cased, ends with ".webm", ".mp4", ".mov" or ".mkv", or contains
// ".webm?" or ".mp4?" (query parameters after the extension).
[[nodiscard]] bool isVideoUrl(const QString &url);

} // namespace kestrum::ui_kit
