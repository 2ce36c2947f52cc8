#include "halvane/i18n/i18n_bloc.h"
#include "halvane/i18n/settings_repository.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using halvane::i18n::I18nAppStarted;
using halvane::i18n::I18nBloc;
using halvane::i18n::I18nLanguageChanged;
using halvane::i18n::I18nState;
using halvane::i18n::SettingsRepository;
using kestrum::common::Locale;

const Locale kI18nBlocEnglish{QStringLiteral("en"), std::nullopt, std::nullopt};

// A bloc over a preference file in a temporary folder, recording every published state.
class I18nBlocTest : public ::testing::Test
{
protected:
    void start(const QString &preferencesPath)
    {
        m_store = std::make_unique<kestrum::core::PreferencesStoreAsync>(preferencesPath);
        m_repository = std::make_unique<SettingsRepository>(*m_store);
        m_bloc = std::make_unique<I18nBloc>(kI18nBlocEnglish, *m_repository);
        m_bloc->listen(&m_context,
                       [this](const I18nState &state) { m_published.push_back(state); });
    }

    QString preferencesPath() const { return m_tree.filePath(QStringLiteral("prefs.ini")); }
    kestrum::core::PreferencesStore storeFile() const
    {
        return kestrum::core::PreferencesStore(preferencesPath());
    }

    testing_support::TempTree m_tree;
    QObject m_context;
    std::unique_ptr<kestrum::core::PreferencesStoreAsync> m_store;
    std::unique_ptr<SettingsRepository> m_repository;
    std::unique_ptr<I18nBloc> m_bloc;
    std::vector<I18nState> m_published;
};

TEST_F(I18nBlocTest, FirstStartKeepsEnglish)
{
    start(preferencesPath());
    m_bloc->add(I18nAppStarted{});
    testing_support::processEvents(10);
    EXPECT_EQ(m_bloc->state().locale, kI18nBlocEnglish);
    EXPECT_TRUE(m_published.empty());
}

TEST_F(I18nBlocTest, RestoresTheStoredLanguageAtStart)
{
    ASSERT_TRUE(storeFile().setString(QStringLiteral("localeLanguageCode"), QStringLiteral("fr")));
    ASSERT_TRUE(storeFile().setString(QStringLiteral("localeCountryCode"), QString()));
    start(preferencesPath());
    m_bloc->add(I18nAppStarted{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !m_published.empty(); }));
    const Locale expected{QStringLiteral("fr"), std::nullopt, QString()};
    EXPECT_EQ(m_bloc->state().locale, expected);
    ASSERT_TRUE(m_bloc->state().locale.countryCode.has_value());
    EXPECT_TRUE(m_bloc->state().locale.countryCode->isEmpty());
}

TEST_F(I18nBlocTest, StoresAChoiceThenPublishesIt)
{
    start(preferencesPath());
    const Locale korean{QStringLiteral("ko"), std::nullopt, std::nullopt};
    m_bloc->add(I18nLanguageChanged{korean});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !m_published.empty(); }));
    EXPECT_EQ(m_published, (std::vector<I18nState>{I18nState{korean}}));
    EXPECT_EQ(storeFile().getString(QStringLiteral("localeLanguageCode")), QStringLiteral("ko"));
    EXPECT_EQ(storeFile().getString(QStringLiteral("localeCountryCode")), QString());

    // The next start restores it.
    m_bloc.reset();
    m_published.clear();
    start(preferencesPath());
    m_bloc->add(I18nAppStarted{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !m_published.empty(); }));
    EXPECT_EQ(m_bloc->state().locale.canonicalLanguageCode(), QStringLiteral("ko"));
}

TEST_F(I18nBlocTest, StoresCanonicalCodes)
{
    start(preferencesPath());
    m_bloc->add(
        I18nLanguageChanged{Locale{QStringLiteral("iw"), std::nullopt, QStringLiteral("DD")}});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !m_published.empty(); }));
    EXPECT_EQ(storeFile().getString(QStringLiteral("localeLanguageCode")), QStringLiteral("he"));
    EXPECT_EQ(storeFile().getString(QStringLiteral("localeCountryCode")), QStringLiteral("DE"));
}

TEST_F(I18nBlocTest, FailedSaveKeepsTheChoiceForTheRun)
{
    // A file inside a path whose parent is a plain file cannot be written.
    const QString blocker = m_tree.write(QStringLiteral("blocker"), "x");
    start(blocker + QStringLiteral("/prefs.ini"));
    const Locale german{QStringLiteral("de"), std::nullopt, std::nullopt};
    m_bloc->add(I18nLanguageChanged{german});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !m_published.empty(); }));
    EXPECT_EQ(m_bloc->state().locale, german);
}

TEST_F(I18nBlocTest, ChoicesArePublishedInTheOrderMade)
{
    start(preferencesPath());
    const Locale japanese{QStringLiteral("ja"), std::nullopt, std::nullopt};
    const Locale spanish{QStringLiteral("es"), std::nullopt, std::nullopt};
    m_bloc->add(I18nAppStarted{});
    m_bloc->add(I18nLanguageChanged{japanese});
    m_bloc->add(I18nLanguageChanged{spanish});
    ASSERT_TRUE(testing_support::waitUntil([&] { return m_published.size() >= 2; }));
    testing_support::processEvents(10);
    EXPECT_EQ(m_published, (std::vector<I18nState>{I18nState{japanese}, I18nState{spanish}}));
    EXPECT_EQ(storeFile().getString(QStringLiteral("localeLanguageCode")), QStringLiteral("es"));
}

} // namespace
