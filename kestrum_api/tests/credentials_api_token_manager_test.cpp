#include "credentials_test_support.h"
#include "task_runner.h"

#include "kestrum_api/credentials/legacy_api_key_cipher.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace kestrum::api;
using kestrum::api::test::ConsoleCapture;
using kestrum::api::test::CredentialsFixture;

namespace {

using kestrum::api::test::runTask;

const QString kIdTokenKey = QStringLiteral("idtoken");

// Keys stored by earlier versions under the default deployment key (made with the openssl
// command-line tool, so that the decoder is checked against an independent encoder).
const QString kCbcStored =
    QStringLiteral("AAECAwQFBgcICQoLDA0OD0LIBKJ+xdfwIRemikRTDiWuOb+ybE7l2qEB3k2KWRb6");
const QString kEcbStored = QStringLiteral("P4Ws8MHFwbAVifeKmCz/glo6ysCZtbRAEGUd5hQHH9s=");
const QString kEcbSingleBlockStored = QStringLiteral("BV53elh9nqbNfId/kjREtg==");
const QString kStoredKey = QStringLiteral("hv-secret-key-0001");

std::optional<KestrumAuthToken> authToken(ApiTokenManager &tokens)
{
    return runTask(tokens.getAuthToken());
}

TEST(ApiTokenManager, GivesTheUserTokenBeforeTheApiKeyAndNothingWithNeither)
{
    CredentialsFixture f;
    EXPECT_EQ(authToken(f.tokens), std::nullopt);

    f.tokens.saveApiKey(QStringLiteral("key-1"));
    EXPECT_EQ(authToken(f.tokens),
              KestrumAuthToken(ApiKeyKestrumAuthToken{QStringLiteral("key-1")}));

    f.tokens.storeIdToken(QStringLiteral("token-1"));
    EXPECT_EQ(authToken(f.tokens),
              KestrumAuthToken(UserTokenKestrumAuthToken{QStringLiteral("token-1")}));

    f.tokens.clearIdToken();
    EXPECT_EQ(authToken(f.tokens),
              KestrumAuthToken(ApiKeyKestrumAuthToken{QStringLiteral("key-1")}));

    f.tokens.storeIdToken(QStringLiteral("token-2"));
    f.tokens.removeAuthToken();
    EXPECT_EQ(authToken(f.tokens), std::nullopt);
}

TEST(ApiTokenManager, KeepsSecretsOutOfThePreferencesAndPersistsThemOwnerOnly)
{
    CredentialsFixture f;
    ConsoleCapture console;
    f.tokens.storeIdToken(QStringLiteral("token-secret"));
    f.tokens.saveApiKey(QStringLiteral("key-secret"));
    runTask(f.credentials.flush());

    EXPECT_EQ(f.persisted(kIdTokenKey), QStringLiteral("token-secret"));
    EXPECT_EQ(f.persisted(ApiTokenManager::kApiKeyKey), QStringLiteral("key-secret"));
    EXPECT_FALSE(f.tree.read(QStringLiteral("preferences.ini")).contains("secret"));
    EXPECT_FALSE(console.all().contains(QStringLiteral("secret")));

    // The next run reads them back.
    CredentialStore nextRun{nullptr, std::make_unique<CredentialFileVault>(f.vaultPath)};
    ApiTokenManager tokens{f.preferences, nextRun, kestrum::api::test::kLegacyKey};
    EXPECT_EQ(authToken(tokens),
              KestrumAuthToken(UserTokenKestrumAuthToken{QStringLiteral("token-secret")}));
}

TEST(ApiTokenManager, MovesAUserTokenKeptInClearInThePreferencesToTheCredentialStore)
{
    CredentialsFixture f;
    f.preferences.setString(kIdTokenKey, QStringLiteral("old-token"));

    EXPECT_EQ(authToken(f.tokens),
              KestrumAuthToken(UserTokenKestrumAuthToken{QStringLiteral("old-token")}));
    EXPECT_FALSE(f.preferences.containsKey(kIdTokenKey));
    runTask(f.credentials.flush());
    EXPECT_EQ(f.persisted(kIdTokenKey), QStringLiteral("old-token"));
}

TEST(ApiTokenManager, MigratesApiKeysOfTheOldStoredFormsOnceAndDropsUndecodableOnes)
{
    struct Case
    {
        const char *name;
        QString stored;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"vector and CBC ciphertext", kCbcStored, kStoredKey},
        {"legacy ECB ciphertext", kEcbStored, kStoredKey},
        {"legacy ECB of exactly 16 bytes (no room for a vector)", kEcbSingleBlockStored,
         QStringLiteral("short-key")},
        {"not base64", QStringLiteral("not base64 at all!"), std::nullopt},
        {"base64 of no valid ciphertext", QStringLiteral("AAECAwQFBgcICQoLDA0ODw=="), std::nullopt},
        {"empty text", QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CredentialsFixture f;
        f.preferences.setString(ApiTokenManager::kApiKeyKey, c.stored);
        ConsoleCapture console;

        const auto first = authToken(f.tokens);
        if (c.expected)
            EXPECT_EQ(first, KestrumAuthToken(ApiKeyKestrumAuthToken{*c.expected}));
        else
            EXPECT_EQ(first, std::nullopt);
        EXPECT_FALSE(f.preferences.containsKey(ApiTokenManager::kApiKeyKey));
        ASSERT_EQ(console.lines().size(), 1);
        if (c.expected) {
            EXPECT_FALSE(console.all().contains(*c.expected));
        }

        // Once: the second read takes the stored value and says nothing.
        EXPECT_EQ(authToken(f.tokens), first);
        EXPECT_EQ(console.lines().size(), 1);
        runTask(f.credentials.flush());
        EXPECT_EQ(f.persisted(ApiTokenManager::kApiKeyKey), c.expected);
    }
}

TEST(ApiTokenManager, ReadsAndMigratesTheApiKeyEvenWhenAUserTokenIsStored)
{
    CredentialsFixture f;
    f.tokens.storeIdToken(QStringLiteral("token"));
    f.preferences.setString(ApiTokenManager::kApiKeyKey, kEcbStored);

    EXPECT_EQ(authToken(f.tokens),
              KestrumAuthToken(UserTokenKestrumAuthToken{QStringLiteral("token")}));
    EXPECT_FALSE(f.preferences.containsKey(ApiTokenManager::kApiKeyKey));
    runTask(f.credentials.flush());
    EXPECT_EQ(f.persisted(ApiTokenManager::kApiKeyKey), kStoredKey);
}

TEST(ApiTokenManager, KeepsAStoredKeyWhenTheBuildKeyCannotBeAnAesKey)
{
    CredentialsFixture f;
    ApiTokenManager tokens{f.preferences, f.credentials, QStringLiteral("too-short")};
    f.preferences.setString(ApiTokenManager::kApiKeyKey, kCbcStored);

    EXPECT_EQ(authToken(tokens), std::nullopt);
    EXPECT_EQ(f.preferences.getString(ApiTokenManager::kApiKeyKey), kCbcStored);
}

TEST(LegacyApiKeyCipher, ReplacesMalformedUtf8InsteadOfFailing)
{
    // ECB of the bytes ff fe 6b under the default key.
    const LegacyApiKeyCipher cipher(kestrum::api::test::kLegacyKey);
    const auto result = cipher.decode(QStringLiteral("PJbdQCuis8d5JT0CZwe3Ug=="));
    EXPECT_EQ(result.outcome, LegacyApiKeyCipher::Outcome::decoded);
    EXPECT_EQ(result.apiKey, QString::fromUtf8("\xff\xfek"));
    EXPECT_TRUE(result.apiKey.endsWith(QLatin1Char('k')));
    EXPECT_EQ(result.apiKey.count(QChar::ReplacementCharacter), 2);
}

TEST(ApiTokenManager, KeepsOnlyTheLastFiftyInvalidTokenHashes)
{
    struct Case
    {
        const char *name;
        int count;
        int expectedFirst;
        std::size_t expectedSize;
    };
    const Case cases[] = {{"sixty", 60, 10, 50}, {"fifty", 50, 0, 50}, {"none", 0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CredentialsFixture f;
        std::vector<qint64> hashes;
        for (int i = 0; i < c.count; ++i)
            hashes.push_back(i == 0 ? -9'000'000'000'000'000'000LL : i);
        runTask(f.tokens.setInvalidTokensHashes(hashes));

        const std::vector<qint64> stored = f.tokens.getInvalidTokensHashes();
        ASSERT_EQ(stored.size(), c.expectedSize);
        if (!stored.empty()) {
            EXPECT_EQ(stored.front(), hashes[static_cast<std::size_t>(c.expectedFirst)]);
            EXPECT_EQ(stored.back(), hashes.back());
        }
    }
}

TEST(ApiTokenManager, RejectsAStoredHashListWithANonNumericEntry)
{
    CredentialsFixture f;
    f.preferences.setStringList(ApiTokenManager::kInvalidTokenHashesKey,
                                {QStringLiteral("12"), QStringLiteral("x1")});
    EXPECT_THROW((void)f.tokens.getInvalidTokensHashes(), std::invalid_argument);
}

TEST(ApiTokenManager, TheHashListSurvivesTheSignOutOrder)
{
    CredentialsFixture f;
    runTask(f.tokens.setInvalidTokensHashes({7, 8}));
    f.tokens.storeIdToken(QStringLiteral("token"));

    runTask(f.tokens.invalidateCurrentToken());
    f.tokens.removeAuthToken();
    const auto hashes = f.tokens.getInvalidTokensHashes();
    f.preferences.clear();
    runTask(f.tokens.setInvalidTokensHashes(hashes));

    EXPECT_EQ(f.tokens.getInvalidTokensHashes(), (std::vector<qint64>{7, 8}));
    EXPECT_EQ(authToken(f.tokens), std::nullopt);
    runTask(f.credentials.flush());
    EXPECT_EQ(f.persisted(QStringLiteral("idtoken")), std::nullopt);
}

} // namespace
