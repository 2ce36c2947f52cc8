#include "halvane/i18n/catalogue_state.h"
#include "halvane/i18n/message_lookup.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/s.h"

#include "kestrum_common/localizations/locale.h"

#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using halvane::S;
using halvane::i18n::MessageLookupRegistry;
using kestrum::common::Locale;

Locale lookupLocale(const char *language, std::optional<QString> country = std::nullopt,
                    std::optional<QString> script = std::nullopt)
{
    return Locale{QString::fromLatin1(language), std::move(script), std::move(country)};
}

// A menu whose values are handed to select messages as enumeration values.
class SettingsMenu : public QObject
{
    Q_OBJECT

public:
    enum class Item { keys, security, myAccount, unknownItem };
    Q_ENUM(Item)
};

class I18nMessageLookup : public ::testing::Test
{
protected:
    void SetUp() override { MessageLookupRegistry::instance().resetForTesting(); }
    void TearDown() override { MessageLookupRegistry::instance().resetForTesting(); }
};

TEST_F(I18nMessageLookup, AnswersEnglishBeforeAnyLoad)
{
    EXPECT_FALSE(MessageLookupRegistry::instance().isInitialized());
    EXPECT_EQ(S().homeButtonLogout(), QStringLiteral("Logout"));
    EXPECT_EQ(halvane::i18n::defaultLocaleName(), QStringLiteral("en_US"));
    EXPECT_EQ(S().settingsSecurity_apiKeys_expiration_days(1), QStringLiteral("1 day"));
}

TEST_F(I18nMessageLookup, CurrentCatalogueFailsBeforeTheFirstLoad)
{
    EXPECT_THROW((void)S::current(), std::logic_error);
    S::load(lookupLocale("en"));
    EXPECT_NO_THROW((void)S::current());
}

TEST_F(I18nMessageLookup, PluralMessagesPickExactFormsThenTheLocaleCategory)
{
    struct Case
    {
        const char *name;
        std::function<QString()> read;
        const char *expected;
    };
    const S s;
    const Case cases[] = {
        {"days one", [&] { return s.settingsSecurity_apiKeys_expiration_days(1); }, "1 day"},
        {"days other", [&] { return s.settingsSecurity_apiKeys_expiration_days(7); }, "7 days"},
        {"days without zero form", [&] { return s.settingsSecurity_apiKeys_expiration_days(0); },
         "0 days"},
        {"calls zero form", [&] { return s.settingsSecurity_apiKeys_usageCount(0); }, "0 calls"},
        {"calls one", [&] { return s.settingsSecurity_apiKeys_usageCount(1); }, "1 call"},
        {"calls two", [&] { return s.settingsSecurity_apiKeys_usageCount(2); }, "2 calls"},
        {"personas zero", [&] { return s.mcapViewer_personasCount(0); }, "No personas"},
        {"personas one", [&] { return s.mcapViewer_personasCount(1); }, "1 persona"},
        {"personas many", [&] { return s.mcapViewer_personasCount(21); }, "21 personas"},
        {"papers zero", [&] { return s.papersPage_paperCountLabel(0); }, "No papers"},
        {"linked datasets zero", [&] { return s.papersPage_linkedDatasetsLabel(0); },
         "0 linked datasets"},
        {"results zero", [&] { return s.publicDatasets_facets_resultsCount(0); }, "No datasets"},
        {"results two", [&] { return s.publicDatasets_facets_resultsCount(2); }, "2 datasets"},
        {"card papers zero", [&] { return s.publicDatasets_card_papersCount(0); }, "0 papers"},
        {"merge zero segments", [&] { return s.convertPolyline_mergeSummaryFrames(0, 12); },
         "Merges 0 frame segments into a single 4D polyline (12 points)."},
        {"merge one segment", [&] { return s.convertPolyline_mergeSummaryFrames(1, 12); },
         "Merges 1 frame segment into a single 4D polyline (12 points)."},
        {"split one frame",
         [&] {
             return s.convertPolyline_splitSummarySegments(1, 4, 4, QStringLiteral("all frames"));
         },
         "Creates a 3D polyline with a segment on frame 4\u20134 (1 frame, all frames)."},
        {"split frames",
         [&] {
             return s.convertPolyline_splitSummarySegments(3, 4, 6,
                                                           QStringLiteral("loaded frames only"));
         },
         "Creates a 3D polyline with segments on frames 4\u20136 (3 frames, loaded frames only)."},
        {"labels one frame",
         [&] { return s.feedback_sequenceViewer_labelsLoadFailed_message(1, QStringLiteral("7")); },
         "Frame 7 failed to load. Hover the frame in the timeline to retry."},
        {"labels frames",
         [&] {
             return s.feedback_sequenceViewer_labelsLoadFailed_message(2, QStringLiteral("7, 9"));
         },
         "Frames 7, 9 failed to load. Hover the frame in the timeline to retry."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(), QString::fromUtf8(c.expected));
    }
}

TEST_F(I18nMessageLookup, PluralCategoryFollowsTheDefaultLocaleRules)
{
    // French puts 0 and 1 in "one"; English forms without a zero form then read the one form
    // for 0 when French rules are in force.
    S::load(lookupLocale("fr"));
    EXPECT_EQ(S().settingsSecurity_apiKeys_expiration_days(0), QStringLiteral("1 day"));
    EXPECT_EQ(S().settingsSecurity_apiKeys_usageCount(0), QStringLiteral("0 calls"));
    S::load(lookupLocale("ja"));
    EXPECT_EQ(S().settingsSecurity_apiKeys_expiration_days(1), QStringLiteral("1 day"));
    EXPECT_EQ(S().settingsSecurity_apiKeys_expiration_days(0), QStringLiteral("0 days"));
}

TEST_F(I18nMessageLookup, SelectMessagesFallBackToOther)
{
    const S s;
    EXPECT_EQ(s.settingsMenuItems(QStringLiteral("keys")), QStringLiteral("API Keys"));
    EXPECT_EQ(s.settingsMenuItems(QStringLiteral("security")), QStringLiteral("Password"));
    EXPECT_EQ(s.settingsMenuItems(QStringLiteral("account")), QStringLiteral("Account"));
    EXPECT_EQ(s.settingsMenuItems(QStringLiteral("myAccount")), QStringLiteral("Account"));
    EXPECT_EQ(s.settingsMenuItems(QStringLiteral("somethingElse")), QStringLiteral("Error"));
    EXPECT_EQ(s.settingsMenuItems(QStringLiteral("SettingsMenu.keys")), QStringLiteral("API Keys"));
    EXPECT_EQ(s.orgSettingsMenuItems(QStringLiteral("roles")),
              QStringLiteral("Roles & Permissions"));
    EXPECT_EQ(s.datasetSettingsMenuItems(QStringLiteral("share")), QStringLiteral("Collaborators"));
    EXPECT_EQ(s.datasetSettingsMenuItems(QStringLiteral("maintenance")), QStringLiteral("Error"));
    EXPECT_EQ(s.projectSettingsMenuItems(QStringLiteral("maintenance")),
              QStringLiteral("Maintenance"));
    EXPECT_EQ(s.projectSettingsMenuItems(QString()), QStringLiteral("Error"));
}

TEST_F(I18nMessageLookup, PersonalSettingsMenuHasTwentyCases)
{
    const std::pair<const char *, const char *> cases[] = {
        {"profile", "Public Profile"},
        {"account", "Account"},
        {"security", "Password"},
        {"notifications", "Notifications"},
        {"appearance", "Appearance"},
        {"connectedApps", "Connected Apps"},
        {"earnCredit", "Earn credit"},
        {"organizations", "Organizations"},
        {"members", "Members"},
        {"plans", "Plans"},
        {"billing", "Billing"},
        {"keys", "API Keys"},
        {"storage", "Cloud Storage"},
        {"integrations", "Integrations"},
        {"runtime", "Runtime"},
        {"sessions", "Sessions"},
        {"webhooks", "Webhooks"},
        {"myAccount", "Account"},
        {"language", "Language & Region"},
        {"other", "Error"},
    };
    const std::pair<const char *, const char *> orgCases[] = {
        {"general", "General"},           {"members", "Members"},   {"teams", "Teams"},
        {"invitations", "Invitations"},   {"plans", "Plans"},       {"billing", "Billing"},
        {"roles", "Roles & Permissions"}, {"security", "Security"}, {"other", "Error"},
    };
    const S s;
    for (const auto &[choice, text] : cases) {
        SCOPED_TRACE(choice);
        EXPECT_EQ(s.settingsMenuItems(QString::fromLatin1(choice)), QString::fromLatin1(text));
    }
    for (const auto &[choice, text] : orgCases) {
        SCOPED_TRACE(choice);
        EXPECT_EQ(s.orgSettingsMenuItems(QString::fromLatin1(choice)), QString::fromLatin1(text));
    }
    EXPECT_EQ(s.datasetSettingsMenuItems(QStringLiteral("visibility")),
              QStringLiteral("Visibility"));
    EXPECT_EQ(s.datasetSettingsMenuItems(QStringLiteral("industry")), QStringLiteral("Industry"));
    EXPECT_EQ(s.projectSettingsMenuItems(QStringLiteral("share")), QStringLiteral("Collaborators"));
    EXPECT_EQ(s.projectSettingsMenuItems(QStringLiteral("visibility")),
              QStringLiteral("Visibility"));
}

TEST_F(I18nMessageLookup, SelectTakesAnEnumerationValueByItsName)
{
    const S s;
    EXPECT_EQ(s.settingsMenuItems(SettingsMenu::Item::keys), QStringLiteral("API Keys"));
    EXPECT_EQ(s.settingsMenuItems(SettingsMenu::Item::myAccount), QStringLiteral("Account"));
    EXPECT_EQ(s.settingsMenuItems(SettingsMenu::Item::unknownItem), QStringLiteral("Error"));
}

TEST_F(I18nMessageLookup, RegionLocaleResolvesToItsLanguageTable)
{
    S::load(lookupLocale("de", QStringLiteral("CH")));
    auto &registry = MessageLookupRegistry::instance();
    EXPECT_EQ(halvane::i18n::defaultLocaleName(), QStringLiteral("de_CH"));
    const auto *table = registry.tableFor(QStringLiteral("de_CH"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->localeName(), QStringLiteral("de"));
    // Untranslated keys fall back to English.
    EXPECT_EQ(S().homeButtonLogout(), QStringLiteral("Logout"));
}

TEST_F(I18nMessageLookup, LocaleNamesFollowTheLocaleValue)
{
    S::load(lookupLocale("de", QString()));
    EXPECT_EQ(halvane::i18n::defaultLocaleName(), QStringLiteral("de"));
    S::load(lookupLocale("zh", QStringLiteral("CN"), QStringLiteral("Hans")));
    EXPECT_EQ(halvane::i18n::defaultLocaleName(), QStringLiteral("zh_Hans_CN"));
    EXPECT_EQ(
        MessageLookupRegistry::instance().tableFor(QStringLiteral("zh_Hans_CN"))->localeName(),
        QStringLiteral("zh"));
}

TEST_F(I18nMessageLookup, DeprecatedLanguageCodeLoadsUnderItsPreferredName)
{
    S::load(lookupLocale("iw"));
    EXPECT_EQ(halvane::i18n::defaultLocaleName(), QStringLiteral("he"));
    // No Hebrew table exists: English texts, Hebrew plural rules (2 is "two", without such a
    // form "other").
    EXPECT_EQ(MessageLookupRegistry::instance().tableFor(QStringLiteral("he")), nullptr);
    EXPECT_EQ(S().homeButtonLogout(), QStringLiteral("Logout"));
    EXPECT_EQ(S().settingsSecurity_apiKeys_usageCount(2), QStringLiteral("2 calls"));
}

TEST_F(I18nMessageLookup, SwitchingBackReusesTheRegisteredTable)
{
    auto &registry = MessageLookupRegistry::instance();
    S::load(lookupLocale("ht"));
    S::load(lookupLocale("en"));
    S::load(lookupLocale("ht"));
    EXPECT_EQ(registry.registeredTableCount(), 2);
    EXPECT_TRUE(registry.isRegistered(QStringLiteral("ht")));
    EXPECT_EQ(registry.tableFor(QStringLiteral("ht"))->localeName(), QStringLiteral("ht"));
}

TEST_F(I18nMessageLookup, RegistrationRefusesUnknownLanguages)
{
    auto &registry = MessageLookupRegistry::instance();
    EXPECT_FALSE(halvane::i18n::initializeMessages(QStringLiteral("xx_YY")));
    EXPECT_FALSE(registry.isInitialized());
    EXPECT_TRUE(registry.initializeMessages(QStringLiteral("ru_RU")));
    EXPECT_TRUE(registry.isRegistered(QStringLiteral("ru")));
    EXPECT_TRUE(halvane::i18n::initializeMessages(QStringLiteral("zh-hant")));
    EXPECT_TRUE(registry.isRegistered(QStringLiteral("zh")));
}

TEST_F(I18nMessageLookup, ARegionLookedUpBeforeItsLanguageWasRegisteredFindsItAfterwards)
{
    // A lookup under a name whose table is not registered yet is remembered as "no table";
    // registering the language afterwards must not leave that answer standing.
    auto &registry = MessageLookupRegistry::instance();
    ASSERT_TRUE(registry.initializeMessages(QStringLiteral("en")));
    EXPECT_EQ(registry.tableFor(QStringLiteral("fr_CA")), nullptr);
    ASSERT_TRUE(registry.initializeMessages(QStringLiteral("fr")));
    const auto *table = registry.tableFor(QStringLiteral("fr_CA"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->localeName(), QStringLiteral("fr"));
}

TEST_F(I18nMessageLookup, TemplatesInsertArgumentsWithoutReadingThemAgain)
{
    const S s;
    EXPECT_EQ(s.entityBrowse_noResultsForSearch(QStringLiteral("say \"{query}\"\nnow")),
              QStringLiteral("No results for \"say \"{query}\"\nnow\""));
    EXPECT_EQ(s.login_signup_resendInSeconds(1), QStringLiteral("Resend in 1 seconds"));
    EXPECT_EQ(s.helpButtonItemsVersion(QStringLiteral("1.2.3 (45)")), QStringLiteral("1.2.3 (45)"));
    EXPECT_EQ(s.qc_formatFramesBounds(1, 1), QStringLiteral("Frames must be between 1 and 1."));
    EXPECT_EQ(s.troubleshoot_summaryPassed(0, 0), QStringLiteral("0/0 passed"));
    EXPECT_EQ(s.reportAnnotation_id(QVariant()), QStringLiteral("Id: null"));
    EXPECT_EQ(s.reportAnnotation_id(QVariant(42)), QStringLiteral("Id: 42"));
    EXPECT_EQ(s.profile_addFieldsHint(s.profile_missingFieldPhoto()),
              QStringLiteral("Add a photo to complete your profile"));
    EXPECT_EQ(s.profile_addFieldsHint(s.profile_missingFieldBio() + QLatin1Char(' ') +
                                      s.profile_and() + QLatin1Char(' ') +
                                      s.profile_missingFieldPhoto()),
              QStringLiteral("Add a bio and photo to complete your profile"));
}

TEST_F(I18nMessageLookup, RealNumbersKeepAFractionalPart)
{
    EXPECT_EQ(S().sequenceDetail_rightPanel_colorMode_rgb(1.0, 0.5, 0.0),
              QStringLiteral("All rgb 1.0|0.5|0.0"));
    EXPECT_EQ(halvane::i18n::doubleTextForm(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(halvane::i18n::doubleTextForm(-2.0), QStringLiteral("-2.0"));
}

TEST_F(I18nMessageLookup, FillTemplateKeepsUnknownAndUnclosedPlaceholders)
{
    const char *names[] = {"a"};
    const QString args[] = {QStringLiteral("X")};
    EXPECT_EQ(halvane::i18n::fillTemplate("{a}-{b}-{a", names, 1, args),
              QStringLiteral("X-{b}-{a"));
    EXPECT_EQ(halvane::i18n::fillTemplate("{{a}}", names, 1, args), QStringLiteral("{X}"));
}

TEST_F(I18nMessageLookup, UrlPreviewUsesTheServiceDomainWithoutScheme)
{
    const QString preview = S().settingsHandleUrlPreview(QStringLiteral("ada"));
    EXPECT_TRUE(preview.endsWith(QStringLiteral("/@ada"))) << preview.toStdString();
    EXPECT_FALSE(preview.contains(QStringLiteral("://"))) << preview.toStdString();
}

} // namespace

#include "i18n_message_lookup_test.moc"
