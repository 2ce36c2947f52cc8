#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace kestrum::common {

// The date symbols of one language, as the date formatter reads them. Weekday lists begin
// with Sunday; FIRSTDAYOFWEEK counts from Monday as 0; the weekend days use the same count.
struct DateSymbols
{
    QString name;
    QStringList eras;
    QStringList eraNames;
    QStringList narrowMonths;
    QStringList standaloneNarrowMonths;
    QStringList months;
    QStringList standaloneMonths;
    QStringList shortMonths;
    QStringList standaloneShortMonths;
    QStringList weekdays;
    QStringList standaloneWeekdays;
    QStringList shortWeekdays;
    QStringList standaloneShortWeekdays;
    QStringList narrowWeekdays;
    QStringList standaloneNarrowWeekdays;
    QStringList shortQuarters;
    QStringList quarters;
    QStringList ampms;
    QStringList dateFormats;
    QStringList timeFormats;
    QStringList availableFormats;
    int firstDayOfWeek = 0;
    QList<int> weekendRange;
    int firstWeekCutoffDay = 3;
    QStringList dateTimeFormats;
};

// Date patterns by skeleton ("yMd" → "d.M.y").
using DatePatterns = QHash<QString, QString>;

} // namespace kestrum::common
