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

namespace {

QString durationTwoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString formatCatalogueDurationText(const DurationUnitTexts &units,
                                    std::chrono::milliseconds duration, int secondsFractionDigits)
{
    const qint64 totalMs = std::max<qint64>(0, duration.count());
    const qint64 hours = totalMs / 3'600'000;
    const qint64 wholeMinutes = totalMs / 60'000;
    const qint64 minutes = wholeMinutes - 60 * hours;
    const qint64 seconds = totalMs / 1000 - 60 * wholeMinutes;
    QStringList parts;
    if (hours > 0)
        parts << durationTwoDigits(hours) + units.hoursShort;
    if (minutes > 0)
        parts << durationTwoDigits(minutes) + units.minutesShort;
    if (seconds > 0) {
        if (secondsFractionDigits < 1) {
            parts << durationTwoDigits(seconds) + units.secondsShort;
        } else {
            const int digits = std::min(secondsFractionDigits, 9);
            // The digits after the point of the rounded fraction: 0.999 with two digits is
            // "1.00", so "00"; the carry is not moved into the seconds.
            const QString rounded =
                QString::number(static_cast<double>(totalMs % 1000) / 1000.0, 'f', digits);
            const QString fraction = rounded.mid(rounded.indexOf(QLatin1Char('.')) + 1);
            parts << (units.secondsWithFraction
                          ? units.secondsWithFraction(durationTwoDigits(seconds), fraction)
                          : durationTwoDigits(seconds) + QLatin1Char('.') + fraction +
                                units.secondsShort);
        }
    } else if (parts.isEmpty()) {
        parts << QString::number(static_cast<double>(totalMs) / 1000.0, 'f', 2) +
                     units.secondsShort;
    }
    return parts.join(QLatin1Char(' '));
}

QString formatCatalogueDurationText(const QObject *context, std::chrono::milliseconds duration,
                                    int secondsFractionDigits)
{
    return formatCatalogueDurationText(DurationUnitTexts::of(context), duration,
                                       secondsFractionDigits);
}

QString formatApproximateDurationText(std::chrono::milliseconds duration)
{
    const qint64 totalMs = std::max<qint64>(0, duration.count());
    const qint64 hours = totalMs / 3'600'000;
    const qint64 minutes = totalMs / 60'000 - 60 * hours;
    QString text;
    if (hours > 0)
        text = QString::number(hours) + QLatin1Char('h');
    if (minutes > 0 || text.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::number(minutes) + QLatin1Char('m');
    }
    return text;
}

} // namespace halvane
