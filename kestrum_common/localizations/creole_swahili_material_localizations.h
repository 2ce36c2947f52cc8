#pragma once

#include "kestrum_common/localizations/date_symbols.h"
#include "kestrum_common/localizations/locale.h"

#include <QDate>

#include <memory>

namespace kestrum::common {

// The component-text set of a language that the toolkit has no set for: the toolkit's
// English component texts, with dates in the language's own words and numbers in the
// English (United States) form.
class CreoleSwahiliMaterialLocalizations
{
public:
    CreoleSwahiliMaterialLocalizations(QString localeName, DateSymbols symbols,
                                       QString compactDatePattern);
    virtual ~CreoleSwahiliMaterialLocalizations() = default;

    [[nodiscard]] QString localeName() const { return m_localeName; }

    // The compact date of the skeleton yMd ("d.M.y" in Haitian Creole, "d/M/y" in Swahili).
    [[nodiscard]] QString formatCompactDate(const QDate &date) const;
    // "EEE, MMM d" with the language's short weekday and month names.
    [[nodiscard]] QString formatMediumDate(const QDate &date) const;
    // "MMMM y".
    [[nodiscard]] QString formatMonthYear(const QDate &date) const;
    // "MMM d".
    [[nodiscard]] QString formatShortMonthDay(const QDate &date) const;
    // "#,##0.###" with "." and ",".
    [[nodiscard]] QString formatDecimal(double value) const;
    // "00".
    [[nodiscard]] QString formatTwoDigitZeroPaddedNumber(int value) const;

    [[nodiscard]] QString okButtonLabel() const { return QStringLiteral("OK"); }
    [[nodiscard]] QString cancelButtonLabel() const { return QStringLiteral("Cancel"); }

private:
    [[nodiscard]] QString format(const QDate &date, const QString &pattern) const;

    QString m_localeName;
    DateSymbols m_symbols;
    QString m_compactDatePattern;
};

class HtMaterialLocalizations final : public CreoleSwahiliMaterialLocalizations
{
public:
    using CreoleSwahiliMaterialLocalizations::CreoleSwahiliMaterialLocalizations;
};

class SwMaterialLocalizations final : public CreoleSwahiliMaterialLocalizations
{
public:
    using CreoleSwahiliMaterialLocalizations::CreoleSwahiliMaterialLocalizations;
};

// The localization provider of the Haitian Creole component texts.
class HtMaterialLocalizationsDelegate final
{
public:
    // True for the language ht whatever the script and country.
    [[nodiscard]] bool isSupported(const Locale &locale) const;
    // Registers the Haitian Creole date data and returns the set. The locale is reduced to
    // its language first, so a supported locale with a country ("ht_HT") loads as "ht".
    [[nodiscard]] std::shared_ptr<const CreoleSwahiliMaterialLocalizations>
    load(const Locale &locale) const;
    [[nodiscard]] bool shouldReload(const HtMaterialLocalizationsDelegate &) const { return false; }
};

// The localization provider of the Swahili component texts.
class SwMaterialLocalizationsDelegate final
{
public:
    [[nodiscard]] bool isSupported(const Locale &locale) const;
    [[nodiscard]] std::shared_ptr<const CreoleSwahiliMaterialLocalizations>
    load(const Locale &locale) const;
    [[nodiscard]] bool shouldReload(const SwMaterialLocalizationsDelegate &) const { return false; }
};

} // namespace kestrum::common
