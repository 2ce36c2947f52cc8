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

// The catalogue form: hours, minutes and seconds as two-digit numbers ("01h 05m 09s"), only
// the parts above zero, no days (125 hours read "125h"). With fraction digits the seconds
// carry the fraction of the milliseconds beyond the whole seconds, rounded without carrying
// into the seconds (12.999 s with two digits reads "12.00s"); the fraction is not written
// when the whole seconds are zero. When nothing else is written the duration reads as seconds
// with two decimals ("0.45s", "0.00s"). A negative duration counts as zero.
[[nodiscard]] QString formatCatalogueDurationText(const DurationUnitTexts &units,
                                                  std::chrono::milliseconds duration,
                                                  int secondsFractionDigits = 0);
[[nodiscard]] QString formatCatalogueDurationText(const QObject *context,
                                                  std::chrono::milliseconds duration,
                                                  int secondsFractionDigits = 0);

// Whole hours ("1h", no padding) and the minutes beyond them ("5m"), the minutes also when
// nothing else is written: 59 s gives "0m", 2 h 59 min 59 s gives "2h 59m".
[[nodiscard]] QString formatApproximateDurationText(std::chrono::milliseconds duration);

} // namespace halvane
