#include "credentials_test_support.h"
#include "task_runner.h"

#include "kestrum_api/credentials/keychain_credential_vault.h"

#include "kestrum_core/time/clock.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kestrum::api;
using kestrum::api::test::ConsoleCapture;

namespace {

using kestrum::api::test::runTask;

// The test binaries run headless: no session bus, so no credential service can answer.
class HeadlessCredentialStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    void TearDown() override
    {
        if (!m_savedBus.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_savedBus);
    }

private:
    QByteArray m_savedBus;
};

TEST_F(HeadlessCredentialStore, FallsBackToTheOwnerOnlyFileAndSaysSoOnceWithoutTheSecret)
{
    testing_support::TempTree tree;
    const QString path = tree.filePath(QStringLiteral("credentials/credentials.json"));
    ConsoleCapture console;
    CredentialStore store(std::make_unique<KeychainCredentialVault>(
                              QStringLiteral("halvane-tests"), std::chrono::milliseconds(3000)),
                          std::make_unique<CredentialFileVault>(path));

    QElapsedTimer elapsed;
    elapsed.start();
    store.write(QStringLiteral("idtoken"), QStringLiteral("secret-token"));
    // Visible at once, before it is persisted.
    EXPECT_EQ(runTask(store.read(QStringLiteral("idtoken"))), QStringLiteral("secret-token"));
    store.write(QStringLiteral("api"), QStringLiteral("secret-key"));
    store.remove(QStringLiteral("api"));
    runTask(store.flush());
    EXPECT_LT(elapsed.elapsed(), 5000);

    EXPECT_TRUE(store.usesFallback());
    EXPECT_EQ(CredentialFileVault(path).readNow(QStringLiteral("idtoken")),
              QStringLiteral("secret-token"));
    EXPECT_EQ(CredentialFileVault(path).readNow(QStringLiteral("api")), std::nullopt);

    const QStringList fallbackLines = console.lines().filter(QStringLiteral("owner-only file"));
    ASSERT_EQ(fallbackLines.size(), 1);
    EXPECT_TRUE(fallbackLines.front().contains(path));
    EXPECT_FALSE(console.all().contains(QStringLiteral("secret")));
}

TEST_F(HeadlessCredentialStore, ReadsWhatAnEarlierRunLeftInTheFallbackFile)
{
    testing_support::TempTree tree;
    const QString path = tree.filePath(QStringLiteral("credentials.json"));
    CredentialFileVault(path).writeNow(QStringLiteral("idtoken"), QStringLiteral("earlier"));

    CredentialStore store(std::make_unique<KeychainCredentialVault>(
                              QStringLiteral("halvane-tests"), std::chrono::milliseconds(3000)),
                          std::make_unique<CredentialFileVault>(path));
    EXPECT_EQ(runTask(store.read(QStringLiteral("idtoken"))), QStringLiteral("earlier"));
    EXPECT_EQ(runTask(store.read(QStringLiteral("missing"))), std::nullopt);
}

TEST(CredentialStoreAnswerLimit, AServiceThatNeverAnswersIsGivenUpForTheFileAtTheLimit)
{
    testing_support::TempTree tree;
    const QString path = tree.filePath(QStringLiteral("credentials.json"));
    CredentialFileVault(path).writeNow(QStringLiteral("idtoken"), QStringLiteral("from-file"));
    kestrum::core::ManualClock clock;
    int asked = 0;
    auto stuck = std::make_unique<kestrum::api::test::NeverAnsweringVault>();
    stuck->asked = &asked;
    ConsoleCapture console;
    CredentialStore store(std::move(stuck), std::make_unique<CredentialFileVault>(path), clock,
                          std::chrono::seconds(10));

    std::optional<std::optional<QString>> read;
    auto reading = [&]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<QString>> task = store.read(QStringLiteral("idtoken"));
        read = co_await std::move(task);
    };
    QCoro::Task<void> running = reading();
    // The read waits without blocking this thread.
    testing_support::processEvents();
    EXPECT_FALSE(read.has_value());
    EXPECT_EQ(asked, 1);
    clock.advance(std::chrono::milliseconds(9999));
    testing_support::processEvents();
    EXPECT_FALSE(read.has_value());
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testing_support::waitUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, QStringLiteral("from-file"));
    EXPECT_TRUE(store.usesFallback());
    EXPECT_EQ(console.lines().filter(QStringLiteral("did not answer within 10000 ms")).size(), 1);

    // From then on the file answers at once, and writes go there too.
    EXPECT_EQ(runTask(store.read(QStringLiteral("api"))), std::nullopt);
    store.write(QStringLiteral("api"), QStringLiteral("key"));
    runTask(store.flush());
    EXPECT_EQ(CredentialFileVault(path).readNow(QStringLiteral("api")), QStringLiteral("key"));
    EXPECT_EQ(asked, 1);
}

} // namespace
