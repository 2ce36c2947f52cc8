#include "kestrum_common/localizations/date_pattern_formatter.h"

#include "kestrum_common/localizations/date_symbols.h"

namespace kestrum::common {

namespace {

QString padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString pick(const QStringList &list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

QString field(QChar letter, int count, const QDateTime &dateTime, const DateSymbols &symbols)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const int month = date.month() - 1;
    const int weekday = date.dayOfWeek() % 7; // Sunday first
    switch (letter.unicode()) {
    case 'G':
        return count >= 4 ? pick(symbols.eraNames, date.year() > 0 ? 1 : 0)
                          : pick(symbols.eras, date.year() > 0 ? 1 : 0);
    case 'y':
        return count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
    case 'M':
        if (count >= 5)
            return pick(symbols.narrowMonths, month);
        if (count == 4)
            return pick(symbols.months, month);
        if (count == 3)
            return pick(symbols.shortMonths, month);
        return padded(date.month(), count);
    case 'L':
        if (count >= 5)
            return pick(symbols.standaloneNarrowMonths, month);
        if (count == 4)
            return pick(symbols.standaloneMonths, month);
        if (count == 3)
            return pick(symbols.standaloneShortMonths, month);
        return padded(date.month(), count);
    case 'd':
        return padded(date.day(), count);
    case 'E':
        if (count >= 5)
            return pick(symbols.narrowWeekdays, weekday);
        return count == 4 ? pick(symbols.weekdays, weekday) : pick(symbols.shortWeekdays, weekday);
    case 'c':
        if (count >= 5)
            return pick(symbols.standaloneNarrowWeekdays, weekday);
        if (count == 4)
            return pick(symbols.standaloneWeekdays, weekday);
        if (count == 3)
            return pick(symbols.standaloneShortWeekdays, weekday);
        return QString::number(date.dayOfWeek());
    case 'Q': {
        const int quarter = month / 3;
        if (count >= 4)
            return pick(symbols.quarters, quarter);
        return count == 3 ? pick(symbols.shortQuarters, quarter) : QString::number(quarter + 1);
    }
    case 'H':
        return padded(time.hour(), count);
    case 'h': {
        const int hour = time.hour() % 12;
        return padded(hour == 0 ? 12 : hour, count);
    }
    case 'm':
        return padded(time.minute(), count);
    case 's':
        return padded(time.second(), count);
    case 'a':
        return pick(symbols.ampms, time.hour() < 12 ? 0 : 1);
    case 'z':
    case 'v':
    case 'Z':
        return dateTime.timeZoneAbbreviation();
    default:
        return QString(count, letter);
    }
}

} // namespace

QString formatDatePattern(const QDateTime &dateTime, const QString &pattern,
                          const DateSymbols &symbols)
{
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                out.append(QLatin1Char('\''));
                i += 2;
                continue;
            }
            qsizetype end = i + 1;
            while (end < pattern.size()) {
                if (pattern.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < pattern.size() && pattern.at(end + 1) == QLatin1Char('\'')) {
                        out.append(QLatin1Char('\''));
                        end += 2;
                        continue;
                    }
                    break;
                }
                out.append(pattern.at(end));
                ++end;
            }
            i = end + 1;
            continue;
        }
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            qsizetype end = i;
            while (end < pattern.size() && pattern.at(end) == c)
                ++end;
            out.append(field(c, static_cast<int>(end - i), dateTime, symbols));
            i = end;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

} // namespace kestrum::common
