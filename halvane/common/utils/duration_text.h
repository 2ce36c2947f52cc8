#pragma once

#include <QString>

#include <chrono>
#include <functional>

class QObject;

namespace halvane {

// The unit texts of short durations, from the catalogue.
struct DurationUnitTexts
{
    QString hoursShort;
    QString minutesShort;
    QString secondsShort;
    // Whole seconds and fraction digits to the seconds-with-fraction text ("1.25s").
    std::function<QString(const QString &seconds, const QString &fraction)> secondsWithFraction;

    // The texts of the catalogue provided above `context`.
    [[nodiscard]] static DurationUnitTexts of(const QObject *context);
};

// Days ("d"), hours, minutes and seconds, separated by single blanks, only the parts that
// apply: minutes also after hours, seconds with the given number of fraction digits (the
// duration is rounded to that precision first, so 0.999 s with 2 digits gives "1.00s").
// Zero gives "0s"; a negative duration counts as zero.
[[nodiscard]] QString formatDurationText(const DurationUnitTexts &units,
                                         std::chrono::milliseconds duration,
                                         int secondsFractionDigits = 0);
[[nodiscard]] QString formatDurationText(const QObject *context, std::chrono::milliseconds duration,
                                         int secondsFractionDigits = 0);

} // namespace halvane
