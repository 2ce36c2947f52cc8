#include "kestrum_common/localizations/creole_swahili_date_data.h"

namespace kestrum::common {

namespace {

QStringList list(const char *items)
{
    return QString::fromUtf8(items).split(QLatin1Char('|'));
}

const QStringList kTimeFormats = {QStringLiteral("HH:mm:ss zzzz"), QStringLiteral("HH:mm:ss z"),
                                  QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")};

// The skeletons whose pattern is the same in both languages.
DatePatterns commonPatterns()
{
    return {
        {QStringLiteral("E"), QStringLiteral("ccc")},
        {QStringLiteral("EEEE"), QStringLiteral("cccc")},
        {QStringLiteral("LLL"), QStringLiteral("LLL")},
        {QStringLiteral("LLLL"), QStringLiteral("LLLL")},
        {QStringLiteral("MMM"), QStringLiteral("LLL")},
        {QStringLiteral("MMMM"), QStringLiteral("LLLL")},
        {QStringLiteral("QQQ"), QStringLiteral("QQQ")},
        {QStringLiteral("QQQQ"), QStringLiteral("QQQQ")},
        {QStringLiteral("y"), QStringLiteral("y")},
        {QStringLiteral("yMMM"), QStringLiteral("MMM y")},
        {QStringLiteral("yMMMM"), QStringLiteral("MMMM y")},
        {QStringLiteral("yQQQ"), QStringLiteral("QQQ y")},
        {QStringLiteral("yQQQQ"), QStringLiteral("QQQQ y")},
        {QStringLiteral("H"), QStringLiteral("HH")},
        {QStringLiteral("Hm"), QStringLiteral("HH:mm")},
        {QStringLiteral("Hms"), QStringLiteral("HH:mm:ss")},
        {QStringLiteral("j"), QStringLiteral("HH")},
        {QStringLiteral("jm"), QStringLiteral("HH:mm")},
        {QStringLiteral("jms"), QStringLiteral("HH:mm:ss")},
        {QStringLiteral("jmv"), QStringLiteral("HH:mm v")},
        {QStringLiteral("jmz"), QStringLiteral("HH:mm z")},
        {QStringLiteral("jz"), QStringLiteral("HH z")},
        {QStringLiteral("m"), QStringLiteral("m")},
        {QStringLiteral("ms"), QStringLiteral("mm:ss")},
        {QStringLiteral("s"), QStringLiteral("s")},
        {QStringLiteral("v"), QStringLiteral("v")},
        {QStringLiteral("z"), QStringLiteral("z")},
        {QStringLiteral("zzzz"), QStringLiteral("zzzz")},
        {QStringLiteral("ZZZZ"), QStringLiteral("ZZZZ")},
    };
}

DatePatterns withPatterns(std::initializer_list<std::pair<const char *, const char *>> own)
{
    DatePatterns patterns = commonPatterns();
    for (const auto &[skeleton, pattern] : own)
        patterns.insert(QString::fromLatin1(skeleton), QString::fromUtf8(pattern));
    return patterns;
}

} // namespace

DateSymbols haitianCreoleDateSymbols()
{
    DateSymbols s;
    s.name = QStringLiteral("ht");
    s.eras = list("f.Kr.|e.Kr.");
    s.eraNames = list("anvan Kris|apre Kris");
    s.narrowMonths = list("J|F|M|A|M|J|J|A|S|O|N|D");
    s.standaloneNarrowMonths = s.narrowMonths;
    s.months = list("janvye|fevriye|mas|avril|me|jen|jiye|out|septanm|oktob|novanm|desanm");
    s.standaloneMonths = s.months;
    s.shortMonths = list("jan.|fev.|mas|avr.|me|jen|jiy.|out|sep.|okt.|nov.|des.");
    s.standaloneShortMonths = list("jan|fev|mas|avr|me|jen|jiy|out|sep|okt|nov|des");
    s.weekdays = list("dimanch|lendi|madi|mekredi|jedi|vandredi|samdi");
    s.standaloneWeekdays = s.weekdays;
    s.shortWeekdays = list("dim.|len.|mad.|mek.|jed.|van.|sam.");
    s.standaloneShortWeekdays = s.shortWeekdays;
    s.narrowWeekdays = list("D|L|M|M|J|V|S");
    s.standaloneNarrowWeekdays = s.narrowWeekdays;
    s.shortQuarters = list("T1|T2|T3|T4");
    s.quarters = list("1ye trim\303\250s|2y\303\250m trim\303\250s|3y\303\250m "
                      "trim\303\250s|4y\303\250m trim\303\250s");
    s.ampms = list("AM|PM");
    s.dateFormats = list("EEEE d MMMM y|d MMMM y|d MMM y|dd/MM/y");
    s.timeFormats = kTimeFormats;
    s.firstDayOfWeek = 0;
    s.weekendRange = {5, 6};
    s.firstWeekCutoffDay = 3;
    s.dateTimeFormats = list("{1} {0}|{1} 'a' {0}|{1}, {0}|{1}, {0}");
    return s;
}

DatePatterns haitianCreoleDatePatterns()
{
    return withPatterns({
        {"d", "d."},
        {"M", "L."},
        {"Md", "d.M."},
        {"MEd", "EEE d.M."},
        {"MMMd", "d. MMM"},
        {"MMMEd", "EEE d. MMM"},
        {"MMMMd", "d. MMMM"},
        {"MMMMEEEEd", "EEEE d. MMMM"},
        {"yM", "M.y"},
        {"yMd", "d.M.y"},
        {"yMEd", "EEE d.MM.y"},
        {"yMMMd", "d. MMM y"},
        {"yMMMEd", "EEE d. MMM y"},
        {"yMMMMd", "d. MMMM y"},
        {"yMMMMEEEEd", "EEEE d. MMMM y"},
    });
}

DateSymbols swahiliDateSymbols()
{
    DateSymbols s;
    s.name = QStringLiteral("sw");
    s.eras = list("KK|BK");
    s.eraNames = list("Kabla ya Kristo|Baada ya Kristo");
    s.narrowMonths = list("J|F|M|A|M|J|J|A|S|O|N|D");
    s.standaloneNarrowMonths = s.narrowMonths;
    s.months =
        list("Januari|Februari|Machi|Aprili|Mei|Juni|Julai|Agosti|Septemba|Oktoba|Novemba|Desemba");
    s.standaloneMonths = s.months;
    s.shortMonths = list("Jan|Feb|Mac|Apr|Mei|Jun|Jul|Ago|Sep|Okt|Nov|Des");
    s.standaloneShortMonths = s.shortMonths;
    s.weekdays = list("Jumapili|Jumatatu|Jumanne|Jumatano|Alhamisi|Ijumaa|Jumamosi");
    s.standaloneWeekdays = s.weekdays;
    s.shortWeekdays = s.weekdays;
    s.standaloneShortWeekdays = s.weekdays;
    s.narrowWeekdays = list("S|M|T|W|T|F|S");
    s.standaloneNarrowWeekdays = s.narrowWeekdays;
    s.shortQuarters = list("R1|R2|R3|R4");
    s.quarters = list("Robo ya 1|Robo ya 2|Robo ya 3|Robo ya 4");
    s.ampms = list("AM|PM");
    s.dateFormats = list("EEEE, d MMMM y|d MMMM y|d MMM y|dd/MM/y");
    s.timeFormats = kTimeFormats;
    s.firstDayOfWeek = 0;
    s.weekendRange = {5, 6};
    s.firstWeekCutoffDay = 3;
    s.dateTimeFormats = list("{1} {0}|{1} {0}|{1}, {0}|{1}, {0}");
    return s;
}

DatePatterns swahiliDatePatterns()
{
    return withPatterns({
        {"d", "d"},
        {"M", "L"},
        {"Md", "d/M"},
        {"MEd", "EEE, d/M"},
        {"MMMd", "d MMM"},
        {"MMMEd", "EEE, d MMM"},
        {"MMMMd", "d MMMM"},
        {"MMMMEEEEd", "EEEE, d MMMM"},
        {"yM", "M/y"},
        {"yMd", "d/M/y"},
        {"yMEd", "EEE, d/M/y"},
        {"yMMMd", "d MMM y"},
        {"yMMMEd", "EEE, d MMM y"},
        {"yMMMMd", "d MMMM y"},
        {"yMMMMEEEEd", "EEEE, d MMMM y"},
    });
}

} // namespace kestrum::common
