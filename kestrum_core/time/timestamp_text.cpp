#include "kestrum_core/time/timestamp_text.h"

namespace kestrum::core {

namespace {

// Writes a non-negative magnitude; `negative` only decides the sign.
QString timestampTextOfMagnitude(std::uint64_t milliseconds, bool negative,
                                 TimestampTextStyle style)
{
    constexpr std::uint64_t msPerSecond = 1000;
    constexpr std::uint64_t msPerMinute = 60 * msPerSecond;
    constexpr std::uint64_t msPerHour = 60 * msPerMinute;

    const std::uint64_t millis = milliseconds % msPerSecond;
    const std::uint64_t seconds = (milliseconds / msPerSecond) % 60;
    const auto twoDigits = [](std::uint64_t value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };

    QString text;
    if (negative)
        text += QLatin1Char('-');
    if (style.hours && milliseconds >= msPerHour) {
        text += twoDigits(milliseconds / msPerHour);
        text += QLatin1Char(':');
        text += twoDigits((milliseconds / msPerMinute) % 60);
    } else {
        text += twoDigits(milliseconds / msPerMinute);
    }
    text += QLatin1Char(':');
    text += twoDigits(seconds);
    text += QLatin1Char('.');
    text += QStringLiteral("%1").arg(millis, 3, 10, QLatin1Char('0'));
    return text;
}

// |value| without overflow for the most negative value.
std::uint64_t magnitudeOf(std::int64_t value)
{
    return value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value);
}

} // namespace

QString timestampText(std::int64_t milliseconds, TimestampTextStyle style)
{
    if (milliseconds < 0 && !style.keepSign)
        return timestampTextOfMagnitude(0, false, style);
    return timestampTextOfMagnitude(magnitudeOf(milliseconds), milliseconds < 0, style);
}

QString timestampTextFromNanoseconds(std::int64_t nanoseconds, TimestampTextStyle style)
{
    if (nanoseconds < 0 && !style.keepSign)
        return timestampTextOfMagnitude(0, false, style);
    // Truncate the magnitude, so -1.5 ms reads -00:00.001 and not -00:00.002.
    const std::uint64_t milliseconds = magnitudeOf(nanoseconds) / 1'000'000;
    return timestampTextOfMagnitude(milliseconds, nanoseconds < 0 && milliseconds > 0, style);
}

} // namespace kestrum::core
