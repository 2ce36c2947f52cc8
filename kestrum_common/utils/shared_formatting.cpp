#include "kestrum_common/utils/shared_formatting.h"

namespace kestrum::common {

QString twoDigitsString(std::int64_t value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString formatDuration(std::chrono::milliseconds duration)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutesTotal = seconds / 60;
    const std::int64_t minutes = minutesTotal - 60 * hours;
    const std::int64_t secs = seconds - 60 * minutesTotal;
    const QString tail = twoDigitsString(minutes) + QLatin1Char(':') + twoDigitsString(secs);
    return hours > 0 ? twoDigitsString(hours) + QLatin1Char(':') + tail : tail;
}

QString formatMoney(const std::optional<QString> &currencySymbol, const QString &amount)
{
    if (currencySymbol && !currencySymbol->isEmpty()) {
        return *currencySymbol + QLatin1Char(' ') + amount;
    }
    return amount;
}

QString uidShort(const QString &text)
{
    return text.left(6);
}

QString uidShort(const QUuid &uuid)
{
    return uidShort(uuid.toString(QUuid::WithoutBraces));
}

QString truncateEnd(const QString &text, int maxLength, bool periodsAtEnd, bool showPeriods)
{
    if (maxLength < 0 || text.size() <= maxLength) {
        return text;
    }
    QString out = text.left(maxLength);
    if (periodsAtEnd || showPeriods) {
        out += QStringLiteral("...");
    }
    return out;
}

double parseToDouble(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double parsed = value.toString().trimmed().toDouble(&ok);
        if (ok) {
            return parsed;
        }
        break;
    }
    default:
        break;
    }
    throw FormatException(("Cannot parse `" + value.toString() + "` to double").toStdString());
}

const QRegularExpression &emailRe()
{
    static const QRegularExpression re(QStringLiteral(
        "^[a-zA-Z0-9.!#$%&'*+/"
        "=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]"
        "{0,61}[a-zA-Z0-9])?)*$"));
    return re;
}

bool isValidEmail(const QString &address)
{
    return emailRe().match(address).hasMatch();
}

QDateTime tomorrow(const QDateTime &moment)
{
    return QDateTime(moment.date().addDays(1), QTime(0, 0), Qt::LocalTime);
}

QDateTime lastSunday(const QDateTime &moment)
{
    const int weekday = moment.date().dayOfWeek(); // Monday 1 ... Sunday 7
    return QDateTime(moment.date().addDays(-(weekday % 7)), QTime(0, 0), Qt::LocalTime);
}

} // namespace kestrum::common
