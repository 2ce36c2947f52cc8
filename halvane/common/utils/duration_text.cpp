#include "halvane/common/utils/duration_text.h"

#include "kestrum_common/localizations/common_s.h"

#include <QStringList>

#include <algorithm>

namespace halvane {

DurationUnitTexts DurationUnitTexts::of(const QObject *context)
{
    const auto texts = kestrum::common::CommonS::of(context);
    return DurationUnitTexts{
        texts->common_duration_hoursShort(context), texts->common_duration_minutesShort(context),
        texts->common_duration_secondsShort(context),
        [texts, context](const QString &seconds, const QString &fraction) {
            return texts->common_duration_secondsWithFraction(context, fraction, seconds);
        }};
}

QString formatDurationText(const DurationUnitTexts &units, std::chrono::milliseconds duration,
                           int secondsFractionDigits)
{
    qint64 totalMs = std::max<qint64>(0, duration.count());
    if (totalMs == 0)
        return QStringLiteral("0s");
    const int digits = std::clamp(secondsFractionDigits, 0, 3);
    if (digits > 0) {
        // Round the whole duration so a carry moves into the seconds (and beyond).
        qint64 step = 1;
        for (int i = digits; i < 3; ++i)
            step *= 10;
        totalMs = (totalMs + step / 2) / step * step;
    }
    const qint64 days = totalMs / 86'400'000;
    const qint64 hours = totalMs / 3'600'000 % 24;
    const qint64 minutes = totalMs / 60'000 % 60;
    const qint64 seconds = totalMs / 1000 % 60;
    const qint64 milliseconds = totalMs % 1000;

    QStringList parts;
    if (days > 0)
        parts << QString::number(days) + QStringLiteral("d");
    if (hours > 0)
        parts << QString::number(hours) + units.hoursShort;
    if (minutes > 0 || hours > 0)
        parts << QString::number(minutes) + units.minutesShort;
    if (seconds > 0 || digits > 0) {
        if (digits == 0) {
            parts << QString::number(seconds) + units.secondsShort;
        } else {
            QString fraction =
                QString::number(milliseconds).rightJustified(3, QLatin1Char('0')).left(digits);
            parts << (units.secondsWithFraction
                          ? units.secondsWithFraction(QString::number(seconds), fraction)
                          : QString::number(seconds) + QLatin1Char('.') + fraction +
                                units.secondsShort);
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString formatDurationText(const QObject *context, std::chrono::milliseconds duration,
                           int secondsFractionDigits)
{
    return formatDurationText(DurationUnitTexts::of(context), duration, secondsFractionDigits);
}

} // namespace halvane
