#include "platform/analytics/analytics_client.h"

#include "testing/test_helpers.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using platform::AnalyticsClient;

TEST(AnalyticsClient, KeepsEventsWithTheUserAndWritesOneJsonLineEach)
{
    testing_support::TempTree temp;
    AnalyticsClient client;
    client.setLogFile(temp.filePath(QStringLiteral("analytics.jsonl")));
    client.logAppOpen();
    client.setUserId(QStringLiteral("u1"));
    ASSERT_TRUE(client.setUserProperty(QStringLiteral("version"), QStringLiteral("1.2.3 (45)")));
    client.logScreenView(QStringLiteral("Datasets"));
    client.setUserId(std::nullopt);

    const auto events = client.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, QStringLiteral("app_open"));
    EXPECT_EQ(events[0].userId, std::nullopt);
    EXPECT_EQ(events[1].name, QStringLiteral("screen_view"));
    EXPECT_EQ(events[1].parameters.value(QStringLiteral("screen_name")).toString(),
              QStringLiteral("Datasets"));
    EXPECT_EQ(events[1].userId, QStringLiteral("u1"));
    EXPECT_EQ(client.userId(), std::nullopt);

    const QList<QByteArray> lines = temp.read(QStringLiteral("analytics.jsonl")).split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last newline
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(second.value(QStringLiteral("name")).toString(), QStringLiteral("screen_view"));
    EXPECT_EQ(second.value(QStringLiteral("user_id")).toString(), QStringLiteral("u1"));
    EXPECT_EQ(second.value(QStringLiteral("user_properties"))
                  .toObject()
                  .value(QStringLiteral("version"))
                  .toString(),
              QStringLiteral("1.2.3 (45)"));
}

TEST(AnalyticsClient, RefusesMalformedNamesAndBoundsWhatItKeeps)
{
    AnalyticsClient client;
    const char *refused[] = {"",          "1st",     "has space",
                             "dash-name", "ünicode", "a123456789012345678901234567890123456789x"};
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(client.logEvent(QString::fromUtf8(name)));
    }
    EXPECT_EQ(client.refusedCount(), 6);
    EXPECT_TRUE(client.events().empty());

    for (std::size_t i = 0; i < AnalyticsClient::kMaxKeptEvents + 5; ++i)
        client.logEvent(QStringLiteral("e_%1").arg(i));
    const auto events = client.events();
    ASSERT_EQ(events.size(), AnalyticsClient::kMaxKeptEvents);
    EXPECT_EQ(events.front().name, QStringLiteral("e_5"));

    // An unwritable log file keeps the client working in memory.
    client.setLogFile(QStringLiteral("/nonexistent-folder/x.jsonl"));
    EXPECT_TRUE(client.logEvent(QStringLiteral("still_kept")));
    EXPECT_EQ(client.events().back().name, QStringLiteral("still_kept"));
}
