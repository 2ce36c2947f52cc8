#include "kestrum_common/localizations/creole_swahili_date_data.h"
#include "kestrum_common/localizations/creole_swahili_material_localizations.h"
#include "kestrum_common/localizations/date_format_registry.h"
#include "kestrum_common/localizations/date_pattern_formatter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace kestrum::common;

Locale locale(const char *language, std::optional<QString> country = std::nullopt)
{
    return Locale{QString::fromLatin1(language), std::nullopt, std::move(country)};
}

const QDate kMonday5August2024(2024, 8, 5);

TEST(LocalizationsCreoleSwahili, HaitianCreoleFormatsDatesInItsOwnWords)
{
    const auto texts = HtMaterialLocalizationsDelegate().load(locale("ht"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->localeName(), QStringLiteral("ht"));
    EXPECT_EQ(texts->formatCompactDate(kMonday5August2024), QStringLiteral("5.8.2024"));
    EXPECT_EQ(texts->formatMediumDate(kMonday5August2024), QStringLiteral("len., out 5"));
    EXPECT_EQ(texts->formatMonthYear(kMonday5August2024), QStringLiteral("out 2024"));
    EXPECT_EQ(texts->formatShortMonthDay(QDate(2024, 1, 9)), QStringLiteral("jan. 9"));
    EXPECT_EQ(texts->formatDecimal(1234.5), QStringLiteral("1,234.5"));
    EXPECT_TRUE(DateFormatRegistry::instance().isRegistered(QStringLiteral("ht")));
}

TEST(LocalizationsCreoleSwahili, SwahiliFormatsDatesInItsOwnWords)
{
    const auto texts = SwMaterialLocalizationsDelegate().load(locale("sw"));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->formatCompactDate(kMonday5August2024), QStringLiteral("5/8/2024"));
    EXPECT_EQ(texts->formatMediumDate(kMonday5August2024), QStringLiteral("Jumatatu, Ago 5"));
    EXPECT_EQ(texts->formatMonthYear(kMonday5August2024), QStringLiteral("Agosti 2024"));
}

TEST(LocalizationsCreoleSwahili, LocaleWithACountryLoadsUnderItsLanguage)
{
    const HtMaterialLocalizationsDelegate delegate;
    const Locale haiti = locale("ht", QStringLiteral("HT"));
    ASSERT_TRUE(delegate.isSupported(haiti));
    const auto texts = delegate.load(haiti);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->localeName(), QStringLiteral("ht"));
    EXPECT_EQ(texts->formatCompactDate(kMonday5August2024), QStringLiteral("5.8.2024"));
}

TEST(LocalizationsCreoleSwahili, ProvidersAnswerOnlyForTheirLanguage)
{
    EXPECT_FALSE(HtMaterialLocalizationsDelegate().isSupported(locale("fr")));
    EXPECT_TRUE(HtMaterialLocalizationsDelegate().isSupported(locale("ht", QStringLiteral("US"))));
    EXPECT_FALSE(SwMaterialLocalizationsDelegate().isSupported(locale("ht")));
    EXPECT_TRUE(SwMaterialLocalizationsDelegate().isSupported(locale("sw", QStringLiteral("KE"))));
    EXPECT_FALSE(HtMaterialLocalizationsDelegate().shouldReload(HtMaterialLocalizationsDelegate()));
}

TEST(LocalizationsCreoleSwahili, RegistryRefusesSymbolsUnderAnotherName)
{
    EXPECT_THROW(DateFormatRegistry::instance().registerLocale(QStringLiteral("ht_HT"),
                                                               haitianCreoleDateSymbols(),
                                                               haitianCreoleDatePatterns()),
                 std::invalid_argument);
    EXPECT_FALSE(DateFormatRegistry::instance().isRegistered(QStringLiteral("ht_HT")));
}

TEST(LocalizationsCreoleSwahili, EachLanguageHasFortyFourSkeletons)
{
    EXPECT_EQ(haitianCreoleDatePatterns().size(), 44);
    EXPECT_EQ(swahiliDatePatterns().size(), 44);
    EXPECT_EQ(haitianCreoleDatePatterns().value(QStringLiteral("yMEd")),
              QStringLiteral("EEE d.MM.y"));
    EXPECT_EQ(swahiliDatePatterns().value(QStringLiteral("yMEd")), QStringLiteral("EEE, d/M/y"));
    EXPECT_EQ(swahiliDatePatterns().value(QStringLiteral("Hms")), QStringLiteral("HH:mm:ss"));
}

TEST(LocalizationsCreoleSwahili, PatternFormatterHandlesLiteralsAndFields)
{
    const DateSymbols symbols = haitianCreoleDateSymbols();
    const QDateTime when(kMonday5August2024, QTime(14, 7, 9));
    struct Case
    {
        const char *pattern;
        const char *expected;
    };
    const Case cases[] = {
        {"EEEE d MMMM y", "lendi 5 out 2024"},
        {"dd/MM/y", "05/08/2024"},
        {"HH:mm:ss", "14:07:09"},
        {"h a", "2 PM"},
        {"'a' HH 'o''clock'", "a 14 o'clock"},
        {"QQQQ, QQQ", "3y\303\250m trim\303\250s, T3"},
        {"cccc LLL", "lendi out"},
        {"G GGGG", "e.Kr. apre Kris"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDatePattern(when, QString::fromUtf8(c.pattern), symbols),
                  QString::fromUtf8(c.expected));
    }
}

TEST(LocalizationsCreoleSwahili, NumbersUseUnitedStatesSymbols)
{
    const auto texts = HtMaterialLocalizationsDelegate().load(locale("ht"));
    struct Case
    {
        double value;
        const char *expected;
    };
    const Case cases[] = {
        {0, "0"},
        {1234567.891, "1,234,567.891"},
        {0.0004, "0"},
        {-0.0004, "0"},
        {999.9996, "1,000"},
        {-1234.5, "-1,234.5"},
        {12, "12"},
        {100, "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(texts->formatDecimal(c.value), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(texts->formatTwoDigitZeroPaddedNumber(5), QStringLiteral("05"));
    EXPECT_EQ(texts->formatTwoDigitZeroPaddedNumber(123), QStringLiteral("123"));
}

} // namespace
