#include "kestrum_common/localizations/creole_swahili_material_localizations.h"

#include "kestrum_common/localizations/creole_swahili_date_data.h"
#include "kestrum_common/localizations/date_format_registry.h"
#include "kestrum_common/localizations/date_pattern_formatter.h"
#include "kestrum_common/localizations/locale_names.h"

#include <cmath>

namespace kestrum::common {

namespace {

// The locale name under which a supported locale loads: its canonical language code alone.
// The date data is registered under the language's own name, so a locale with a script or
// country must not reach the registration with a longer name.
QString languageLocaleName(const Locale &locale)
{
    return canonicalizedLocale(locale.canonicalLanguageCode());
}

template <typename Set>
std::shared_ptr<const CreoleSwahiliMaterialLocalizations>
loadSet(const Locale &locale, const DateSymbols &symbols, const DatePatterns &patterns)
{
    const QString localeName = languageLocaleName(locale);
    DateFormatRegistry::instance().registerLocale(localeName, symbols, patterns);
    const QString compact = patterns.value(QStringLiteral("yMd"));
    return std::make_shared<const Set>(localeName, symbols, compact);
}

} // namespace

CreoleSwahiliMaterialLocalizations::CreoleSwahiliMaterialLocalizations(QString localeName,
                                                                       DateSymbols symbols,
                                                                       QString compactDatePattern)
    : m_localeName(std::move(localeName)), m_symbols(std::move(symbols)),
      m_compactDatePattern(std::move(compactDatePattern))
{}

QString CreoleSwahiliMaterialLocalizations::format(const QDate &date, const QString &pattern) const
{
    return formatDatePattern(QDateTime(date, QTime(0, 0)), pattern, m_symbols);
}

QString CreoleSwahiliMaterialLocalizations::formatCompactDate(const QDate &date) const
{
    return format(date, m_compactDatePattern);
}

QString CreoleSwahiliMaterialLocalizations::formatMediumDate(const QDate &date) const
{
    return format(date, QStringLiteral("EEE, MMM d"));
}

QString CreoleSwahiliMaterialLocalizations::formatMonthYear(const QDate &date) const
{
    return format(date, QStringLiteral("MMMM y"));
}

QString CreoleSwahiliMaterialLocalizations::formatShortMonthDay(const QDate &date) const
{
    return format(date, QStringLiteral("MMM d"));
}

QString CreoleSwahiliMaterialLocalizations::formatDecimal(double value) const
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN")
                                 : (value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞"));
    const bool negative = value < 0;
    const double rounded = std::round(std::fabs(value) * 1000.0) / 1000.0;
    QString digits = QString::number(rounded, 'f', 3);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    const bool isZero = whole == QLatin1String("0") && fraction.isEmpty();
    return (negative && !isZero ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString CreoleSwahiliMaterialLocalizations::formatTwoDigitZeroPaddedNumber(int value) const
{
    const QString digits =
        QString::number(std::abs(static_cast<qint64>(value))).rightJustified(2, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

bool HtMaterialLocalizationsDelegate::isSupported(const Locale &locale) const
{
    return locale.canonicalLanguageCode() == QLatin1String("ht");
}

std::shared_ptr<const CreoleSwahiliMaterialLocalizations>
HtMaterialLocalizationsDelegate::load(const Locale &locale) const
{
    return loadSet<HtMaterialLocalizations>(locale, haitianCreoleDateSymbols(),
                                            haitianCreoleDatePatterns());
}

bool SwMaterialLocalizationsDelegate::isSupported(const Locale &locale) const
{
    return locale.canonicalLanguageCode() == QLatin1String("sw");
}

std::shared_ptr<const CreoleSwahiliMaterialLocalizations>
SwMaterialLocalizationsDelegate::load(const Locale &locale) const
{
    return loadSet<SwMaterialLocalizations>(locale, swahiliDateSymbols(), swahiliDatePatterns());
}

} // namespace kestrum::common
