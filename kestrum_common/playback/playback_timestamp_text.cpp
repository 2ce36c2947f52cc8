#include "kestrum_common/playback/playback_timestamp_text.h"

#include "kestrum_core/time/timestamp_text.h"

#include <kestrum_ui_kit/timeline/ui_kit_video_timeline_slider.h>

#include <QStringList>

namespace kestrum::common {

QString formatMillisecondsToTimestamp(qint64 milliseconds)
{
    return core::timestampText(milliseconds);
}

QString formatDurationToTimestamp(std::chrono::microseconds duration)
{
    return formatMillisecondsToTimestamp(
        std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

std::optional<qint64> parseTimestampText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    bool minutesOk = false;
    const qint64 minutes = parts[0].toLongLong(&minutesOk);
    const QStringList secondParts = parts[1].split(QLatin1Char('.'));
    bool secondsOk = false;
    const qint64 seconds = secondParts[0].toLongLong(&secondsOk);
    bool millisecondsOk = true;
    const qint64 milliseconds =
        secondParts.size() > 1 ? secondParts[1].toLongLong(&millisecondsOk) : 0;
    if (!minutesOk || !secondsOk || !millisecondsOk || secondParts.size() > 2 || minutes < 0 ||
        seconds < 0 || milliseconds < 0)
        return std::nullopt;
    return minutes * 60'000 + seconds * 1000 + milliseconds;
}

QString compactTimestampText(const QString &text)
{
    const std::optional<qint64> milliseconds = parseTimestampText(text);
    if (!milliseconds)
        return text;
    // Milliseconds do not show in the short form.
    return ui_kit::UIKitVideoTimelineSlider::formatDuration(
        std::chrono::milliseconds(*milliseconds));
}

} // namespace kestrum::common
