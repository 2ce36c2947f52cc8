#include "kestrum_ui_kit/cards/ui_kit_is_video_url.h"

namespace kestrum::ui_kit {

bool isVideoUrl(const QString &url)
{
    const QString lower = url.toLower();
    for (const char *end : {".webm", ".mp4", ".mov", ".mkv"}) {
        if (lower.endsWith(QLatin1String(end)))
            return true;
    }
    return lower.contains(QLatin1String(".webm?")) || lower.contains(QLatin1String(".mp4?"));
}

} // namespace kestrum::ui_kit
