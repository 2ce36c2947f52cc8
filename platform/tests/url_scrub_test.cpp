#include "platform/console/console_print.h"
#include "platform/console/url_scrub.h"
#include "platform/crash_reporter/crash_reporter.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The query parameters that carry the secret part of signed storage links and tokens.
const char *const kSignatureParameters[] = {
    "X-Amz-Signature",
    "X-Amz-Credential",
    "X-Amz-Security-Token",
    "Signature",
    "Key-Pair-Id",
    "Policy",
    "Expires",
    "X-Goog-Signature",
    "X-Goog-Credential",
    "GoogleAccessId",
    "sig",
    "se",
    "sp",
    "sv",
    "access_token",
    "id_token",
    "token",
};

const QString kSecret = QStringLiteral("s3cr3tV4lue");

} // namespace

TEST(UrlScrub, DropsEveryKnownSignatureParameterFromQueriesAndFragments)
{
    for (const char *parameter : kSignatureParameters) {
        SCOPED_TRACE(parameter);
        const QString name = QString::fromLatin1(parameter);
        struct Case
        {
            const char *name;
            QString text;
            QString expected;
        };
        const Case cases[] = {
            {"query",
             QStringLiteral("GET https://bucket.example.test/a/b.kll?%1=%2 failed")
                 .arg(name, kSecret),
             QStringLiteral("GET https://bucket.example.test/a/b.kll failed")},
            {"second parameter of the query",
             QStringLiteral("Could not load http://h.test:9000/x.png?v=1&%1=%2.")
                 .arg(name, kSecret),
             QStringLiteral("Could not load http://h.test:9000/x.png")},
            {"fragment", QStringLiteral("halvane://callback#%1=%2&state=x").arg(name, kSecret),
             QStringLiteral("halvane://callback")},
            {"quoted, two links",
             QStringLiteral(R"(QUrl("https://a.test/1?%1=%2") then 'https://b.test/2#%1=%2')")
                 .arg(name, kSecret),
             QStringLiteral(R"(QUrl("https://a.test/1") then 'https://b.test/2')")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const QString scrubbed = platform::withoutUrlSecrets(c.text);
            EXPECT_EQ(scrubbed, c.expected);
            EXPECT_FALSE(scrubbed.contains(kSecret));
        }
        const QUrl link(QStringLiteral("https://user:pw@bucket.example.test/a/b.kll?%1=%2#%1=%2")
                            .arg(name, kSecret));
        EXPECT_EQ(platform::loggableUrl(link),
                  QStringLiteral("https://bucket.example.test/a/b.kll"));
    }
}

TEST(UrlScrub, LeavesTextWithoutLinksAndLinksWithoutSecretsAlone)
{
    const QString cases[] = {
        QStringLiteral("[Kestrum] Sync done in 12 ms"),
        QStringLiteral("what? yes#1"),
        QStringLiteral("https://api.example.test/api/datasets/7/"),
    };
    for (const QString &text : cases)
        EXPECT_EQ(platform::withoutUrlSecrets(text), text);
    EXPECT_EQ(platform::withoutUrlSecrets(QStringLiteral("https://me:pw@host.test/p")),
              QStringLiteral("https://host.test/p"));
}

TEST(UrlScrub, PrintedLinesReachTheirSinksWithoutSecrets)
{
    QStringList console;
    QStringList debug;
    const auto previousConsole =
        platform::setConsoleSink([&](const QString &line) { console.append(line); });
    const auto previousDebug =
        platform::setDebugPrintSink([&](const QString &line) { debug.append(line); });
    const QString line =
        QStringLiteral("Loading https://b.test/f.kll?X-Amz-Signature=%1").arg(kSecret);
    platform::consolePrint(line);
    platform::debugPrint(line);
    platform::setDebugPrintSink(previousDebug);
    platform::setConsoleSink(previousConsole);
    EXPECT_EQ(console, QStringList{QStringLiteral("Loading https://b.test/f.kll")});
    EXPECT_EQ(debug, QStringList{QStringLiteral("Loading https://b.test/f.kll")});
}

TEST(UrlScrub, CrashEventsCarryNoSignedLinkInAnyText)
{
    testing_support::HttpTestServer server;
    server.setHandler([](const testing_support::HttpRequest &) {
        return testing_support::HttpResponse::json(200, "{}");
    });
    const QString link = QStringLiteral("https://b.test/f.kll?X-Amz-Signature=%1").arg(kSecret);
    platform::CrashReporterOptions options;
    options.dsn = QStringLiteral("http://k@127.0.0.1:%1/1").arg(server.port());
    // A filter that brings a link back in is scrubbed too.
    options.beforeSend = [link](platform::CrashEvent event) {
        event.message = QStringLiteral("filtered ") + link;
        return std::optional<platform::CrashEvent>(std::move(event));
    };
    platform::CrashReporter reporter;
    reporter.start(options, {});
    platform::debugPrint(QStringLiteral("breadcrumb ") + link);
    reporter.addBreadcrumb(QStringLiteral("direct ") + link);
    for (const auto &crumb : reporter.breadcrumbs())
        EXPECT_FALSE(crumb.message.contains(kSecret)) << crumb.message.toStdString();
    ASSERT_TRUE(reporter.captureException(
        {QStringLiteral("HttpClientError"), QStringLiteral("Could not load ") + link,
         QStringLiteral("#0 load(") + link + QStringLiteral(")")}));
    ASSERT_TRUE(reporter.captureMessage(QStringLiteral("message ") + link));
    ASSERT_TRUE(server.waitForRequests(2));
    reporter.stop();
    for (const auto &request : server.requests()) {
        EXPECT_FALSE(request.body.contains(kSecret.toUtf8())) << request.body.toStdString();
        EXPECT_TRUE(request.body.contains("https://b.test/f.kll")) << request.body.toStdString();
    }
}
