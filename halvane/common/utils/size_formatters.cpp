#include "halvane/common/utils/size_formatters.h"

#include "halvane/common/utils/small_formatters.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

namespace halvane {

namespace {

// The largest power of 1024 not above the count, found by integer comparison: a floating
// logarithm misplaces exact powers (log(1024^5) / log(1024) comes out just below 5).
int byteUnitIndex(qint64 bytes, int maxIndex)
{
    int index = 0;
    quint64 step = 1024;
    while (index < maxIndex && static_cast<quint64>(bytes) >= step) {
        ++index;
        if (step > std::numeric_limits<quint64>::max() / 1024)
            break;
        step *= 1024;
    }
    return index;
}

QString groupThousands(const QString &digits)
{
    QString grouped;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

QString bytesFormatter(std::optional<qint64> bytes)
{
    if (!bytes || *bytes < 1)
        return QStringLiteral("-");
    static const std::array<const char *, 9> kUnits = {"B",  "KB", "MB", "GB", "TB",
                                                       "PB", "EB", "ZB", "YB"};
    const int index = byteUnitIndex(*bytes, static_cast<int>(kUnits.size()) - 1);
    const double value = static_cast<double>(*bytes) / std::pow(1024.0, index);
    return QString::number(std::llround(value)) + QLatin1Char(' ') +
           QString::fromLatin1(kUnits[static_cast<std::size_t>(index)]);
}

QString userFriendlyFileSize(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0B");
    static const std::array<const char *, 6> kUnits = {"B", "KB", "MB", "GB", "TB", "PB"};
    const int index = byteUnitIndex(bytes, static_cast<int>(kUnits.size()) - 1);
    const double value = static_cast<double>(bytes) / std::pow(1024.0, index);
    // One decimal at most, none when it is zero.
    const qint64 tenths = std::llround(value * 10);
    QString text = groupThousands(QString::number(tenths / 10));
    if (tenths % 10 != 0)
        text += QLatin1Char('.') + QString::number(tenths % 10);
    return text + QString::fromLatin1(kUnits[static_cast<std::size_t>(index)]);
}

QString dateFormatter(const std::optional<QDateTime> &date, const QString &pattern)
{
    if (!date)
        return QStringLiteral("-");
    return QLocale().toString(*date, pattern);
}

QString formatMoneyWithGroupingSeparator(const QString &currencySymbol, qint64 minorUnits,
                                         int decimalDigits)
{
    // Bring the amount to hundredths, rounding half away from zero.
    qint64 hundredths = minorUnits;
    for (int digits = decimalDigits; digits < 2; ++digits)
        hundredths *= 10;
    for (int digits = decimalDigits; digits > 2; --digits)
        hundredths = (hundredths + (hundredths < 0 ? -5 : 5)) / 10;
    const bool negative = hundredths < 0;
    const quint64 magnitude =
        negative ? static_cast<quint64>(-(hundredths + 1)) + 1 : static_cast<quint64>(hundredths);
    const QString whole = groupThousands(QString::number(magnitude / 100));
    const QString cents = QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + currencySymbol + whole +
           QLatin1Char('.') + cents;
}

QString toTitleCase(const QString &text)
{
    static const QRegularExpression kSpaceRuns(QStringLiteral(" +"));
    QString collapsed = text;
    collapsed.replace(kSpaceRuns, QStringLiteral(" "));
    QStringList pieces = collapsed.split(QLatin1Char(' '));
    for (QString &piece : pieces)
        piece = toCapitalized(piece);
    return pieces.join(QLatin1Char(' '));
}

} // namespace halvane
