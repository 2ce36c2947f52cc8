#include "kestrum_common/localizations/locale.h"
#include "kestrum_common/localizations/locale_names.h"
#include "kestrum_common/localizations/plural_rules.h"

#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace kestrum::common;

TEST(LocalizationsLocale, CanonicalCodesReplaceDeprecatedSubtags)
{
    const Locale hebrew{QStringLiteral("iw"), std::nullopt, QStringLiteral("DD")};
    EXPECT_EQ(hebrew.canonicalLanguageCode(), QStringLiteral("he"));
    EXPECT_EQ(hebrew.canonicalCountryCode(), QStringLiteral("DE"));
    EXPECT_EQ(hebrew.toString(), QStringLiteral("he_DE"));
    EXPECT_EQ(hebrew, (Locale{QStringLiteral("he"), std::nullopt, QStringLiteral("DE")}));
    EXPECT_EQ((Locale{QStringLiteral("ht"), std::nullopt, std::nullopt}).canonicalLanguageCode(),
              QStringLiteral("ht"));
    EXPECT_EQ((Locale{QStringLiteral("de"), std::nullopt, QString()}).toString(),
              QStringLiteral("de"));
    EXPECT_EQ(
        (Locale{QStringLiteral("zh"), QStringLiteral("Hans"), QStringLiteral("CN")}).toString(),
        QStringLiteral("zh_Hans_CN"));
}

TEST(LocalizationsLocale, CanonicalizedLocaleNames)
{
    struct Case
    {
        const char *name;
        const char *canonical;
    };
    const Case cases[] = {
        {"C", "en_ISO"},    {"en", "en"},           {"en-us", "en_US"},
        {"en_us", "en_US"}, {"zh_hant", "zh_hant"}, {"fil-ph", "fil_PH"},
        {"de_CH", "de_CH"}, {"ht_HT", "ht_HT"},     {"abcdef", "abcdef"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canonicalizedLocale(QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.canonical));
    }
}

TEST(LocalizationsLocale, VerifiedLocaleTriesNameCanonicalLanguageAliasThenFallback)
{
    const QSet<QString> tables{QStringLiteral("de"), QStringLiteral("he"), QStringLiteral("en_US")};
    const auto known = [&](const QString &name) { return tables.contains(name); };
    EXPECT_EQ(verifiedLocale(QStringLiteral("de_CH"), known), QStringLiteral("de"));
    EXPECT_EQ(verifiedLocale(QStringLiteral("en-us"), known), QStringLiteral("en_US"));
    EXPECT_EQ(verifiedLocale(QStringLiteral("iw"), known), QStringLiteral("he"));
    EXPECT_EQ(verifiedLocale(QStringLiteral("iw_IL"), known), QStringLiteral("he"));
    EXPECT_EQ(verifiedLocale(QStringLiteral("fr"), known), std::nullopt);
    EXPECT_EQ(verifiedLocale(QStringLiteral("fr"),
                             [](const QString &n) { return n == QLatin1String("fallback"); }),
              QStringLiteral("fallback"));
    EXPECT_EQ(verifiedLocale(QStringLiteral("de"),
                             [](const QString &) -> bool { throw std::runtime_error("x"); }),
              std::nullopt);
}

TEST(LocalizationsLocale, PluralCategoriesOfTheSupportedLanguages)
{
    using enum PluralCategory;
    struct Case
    {
        const char *locale;
        qint64 count;
        PluralCategory expected;
    };
    const Case cases[] = {
        {"en", 1, One},   {"en", 0, Other},      {"en_US", 2, Other},   {"de_CH", 1, One},
        {"fr", 0, One},   {"fr", 1, One},        {"fr", 2, Other},      {"fr", 1000000, Many},
        {"es", 1, One},   {"es", 0, Other},      {"es", 2000000, Many}, {"ru", 1, One},
        {"ru", 21, One},  {"ru", 11, Many},      {"ru", 2, Few},        {"ru", 24, Few},
        {"ru", 12, Many}, {"ru", 5, Many},       {"ru", 0, Many},       {"si", 0, One},
        {"si", 1, One},   {"si", 2, Other},      {"sw", 1, One},        {"ja", 1, Other},
        {"ko", 1, Other}, {"zh_Hant", 1, Other}, {"iw", 2, Two},        {"ht", 1, Other},
        {"xx", 1, Other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.count));
        EXPECT_EQ(pluralCategory(QString::fromLatin1(c.locale), c.count), c.expected);
    }
    EXPECT_TRUE(hasPluralRules(QStringLiteral("en_US")));
    EXPECT_FALSE(hasPluralRules(QStringLiteral("ht")));
}

} // namespace
