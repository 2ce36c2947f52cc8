#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_telemetry/kestrum_telemetry_singleton.h"

#include "platform/console/console_print.h"
#include "platform/crash_reporter/crash_reporter.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using kestrum::telemetry::KestrumTelemetry;
using platform::CrashEvent;
using platform::CrashException;

namespace {

const QStringList kIgnore{QStringLiteral("^A RenderFlex overflowed by")};

CrashException exceptionWith(std::optional<QString> value)
{
    return CrashException{QStringLiteral("FlutterError"), std::move(value), QString()};
}

CrashEvent eventWith(std::optional<QList<CrashException>> exceptions)
{
    CrashEvent event;
    event.exceptions = std::move(exceptions);
    return event;
}

// Telemetry is one per process: every test starts from a clean one and the console.
class TelemetryTest : public ::testing::Test
{
protected:
    void SetUp() override { KestrumTelemetry::instance().resetForTesting(); }
    void TearDown() override
    {
        KestrumTelemetry::instance().resetForTesting();
        platform::setDebugPrintSink({});
        platform::setConsoleSink({});
    }
};

} // namespace

TEST(TelemetryFilter, RemovesIgnoredExceptionsAndDropsEventsLeftWithNone)
{
    const auto overflow = exceptionWith(QStringLiteral("A RenderFlex overflowed by 12 pixels"));
    const auto other = exceptionWith(QStringLiteral("Bad state: no element"));
    struct Case
    {
        const char *name;
        std::optional<QList<CrashException>> exceptions;
        bool dropped;
        std::optional<QList<CrashException>> kept;
    };
    const Case cases[] = {
        {"only overflow errors are dropped", QList{overflow, overflow}, true, {}},
        {"a mixed event keeps the other exception", QList{overflow, other}, false, QList{other}},
        {"a message without exceptions passes", std::nullopt, false, std::nullopt},
        {"an empty exception list passes", QList<CrashException>{}, false, QList<CrashException>{}},
        {"an exception without a value is never ignored", QList{exceptionWith(std::nullopt)}, false,
         QList{exceptionWith(std::nullopt)}},
        {"the match is case-sensitive",
         QList{exceptionWith(QStringLiteral("a renderflex overflowed by 1"))}, false,
         QList{exceptionWith(QStringLiteral("a renderflex overflowed by 1"))}},
        {"the match is anchored at the start",
         QList{exceptionWith(QStringLiteral("Error: A RenderFlex overflowed by 1"))}, false,
         QList{exceptionWith(QStringLiteral("Error: A RenderFlex overflowed by 1"))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = kestrum::telemetry::filterEvent(eventWith(c.exceptions), kIgnore);
        ASSERT_EQ(!result.has_value(), c.dropped);
        if (result) {
            EXPECT_EQ(result->exceptions, c.kept);
        }
    }
}

TEST_F(TelemetryTest, ASecondInitFailsAndChangesNothing)
{
    auto &telemetry = KestrumTelemetry::instance();
    int runs = 0;
    telemetry.init([&] { ++runs; }, QStringLiteral("local"), kIgnore, QString());
    EXPECT_TRUE(telemetry.inited());
    auto *reporter = telemetry.reporter();
    try {
        telemetry.init([&] { ++runs; }, QStringLiteral("local"), kIgnore, QString());
        FAIL() << "second init must throw";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "KestrumTelemetry was inited already");
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(telemetry.reporter(), reporter);
}

TEST_F(TelemetryTest, AMalformedDsnFailsInitAndLeavesReportingOff)
{
    auto &telemetry = KestrumTelemetry::instance();
    bool ran = false;
    EXPECT_THROW(telemetry.init([&] { ran = true; }, QStringLiteral("local"), kIgnore,
                                QStringLiteral("not a dsn")),
                 std::invalid_argument);
    EXPECT_FALSE(telemetry.inited());
    EXPECT_FALSE(ran);
    EXPECT_FALSE(kestrum::telemetry::debugPrintAndCaptureMessage(QStringLiteral("x")).has_value());
}

TEST_F(TelemetryTest, SetUserNeedsBothValuesElseClears)
{
    auto &telemetry = KestrumTelemetry::instance();
    telemetry.init({}, QStringLiteral("local"), kIgnore, QString());
    telemetry.setUser(QStringLiteral("42"), QStringLiteral("ada"));
    ASSERT_TRUE(telemetry.reporter()->user().has_value());
    EXPECT_EQ(telemetry.reporter()->user()->username, QStringLiteral("ada"));
    telemetry.setUser(QStringLiteral("42"), std::nullopt);
    EXPECT_FALSE(telemetry.reporter()->user().has_value());
    telemetry.setUser(QStringLiteral("42"), QStringLiteral("ada"));
    telemetry.setUser(std::nullopt, QStringLiteral("ada"));
    EXPECT_FALSE(telemetry.reporter()->user().has_value());
}

TEST_F(TelemetryTest, HelpersPrintAsToldAndReportNothingBeforeInit)
{
    QStringList printed;
    platform::setDebugPrintSink([&](const QString &line) { printed.append(line); });

    EXPECT_FALSE(
        kestrum::telemetry::debugThrowOrCaptureMessage(QStringLiteral("quiet")).has_value());
    EXPECT_TRUE(printed.isEmpty()) << "debugThrowOrCaptureMessage prints nothing";

    EXPECT_FALSE(kestrum::telemetry::debugPrintAndCaptureException(std::runtime_error("boom"),
                                                                   QStringLiteral("frame 0"))
                     .has_value());
    EXPECT_EQ(printed, (QStringList{QStringLiteral("boom"), QStringLiteral("frame 0")}));

    printed.clear();
    kestrum::telemetry::debugPrintException(std::make_exception_ptr(std::runtime_error("kept")));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0], QStringLiteral("kept"));
    EXPECT_FALSE(printed[1].isEmpty()) << "the current stack trace is printed when none is given";
}

TEST_F(TelemetryTest, ReportsToTheDsnAndTheFilterDropsOverflowErrors)
{
    testing_support::HttpTestServer server;
    server.route("POST", "/api/7/store/", testing_support::HttpResponse::json(200, "{}"));
    const QString dsn = QStringLiteral("http://publickey@127.0.0.1:%1/7").arg(server.port());

    auto &telemetry = KestrumTelemetry::instance();
    telemetry.init({}, QStringLiteral("development"), kIgnore, dsn);
    telemetry.reporter()->setRandomSource([] { return 0.0; }); // sample every event
    QSignalSpy sent(telemetry.reporter(), &platform::CrashReporter::eventSent);

    platform::debugPrint(QStringLiteral("breadcrumb line"));
    telemetry.setUser(QStringLiteral("u1"), QStringLiteral("ada"));
    EXPECT_FALSE(kestrum::telemetry::debugPrintAndCaptureException(
                     std::runtime_error("A RenderFlex overflowed by 3 pixels"))
                     .has_value());
    const auto id =
        kestrum::telemetry::debugPrintAndCaptureException(std::runtime_error("real failure"));
    ASSERT_TRUE(id.has_value());

    ASSERT_TRUE(testing_support::waitUntil([&] { return sent.size() == 1; }));
    EXPECT_TRUE(sent[0][1].toBool());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].header("X-Sentry-Auth").contains("sentry_key=publickey"));
    const QJsonObject body = QJsonDocument::fromJson(requests[0].body).object();
    EXPECT_EQ(body[QStringLiteral("event_id")].toString(), *id);
    EXPECT_EQ(body[QStringLiteral("environment")].toString(), QStringLiteral("development"));
    EXPECT_EQ(body[QStringLiteral("user")].toObject()[QStringLiteral("username")].toString(),
              QStringLiteral("ada"));
    const auto exceptions =
        body[QStringLiteral("exception")].toObject()[QStringLiteral("values")].toArray();
    ASSERT_EQ(exceptions.size(), 1);
    EXPECT_EQ(exceptions[0].toObject()[QStringLiteral("value")].toString(),
              QStringLiteral("real failure"));
    const auto crumbs =
        body[QStringLiteral("breadcrumbs")].toObject()[QStringLiteral("values")].toArray();
    bool foundCrumb = false;
    for (const auto &crumb : crumbs)
        foundCrumb |= crumb.toObject()[QStringLiteral("message")].toString() ==
                      QStringLiteral("breadcrumb line");
    EXPECT_TRUE(foundCrumb);
}

TEST_F(TelemetryTest, AFailedSendNeverReachesTheCaller)
{
    testing_support::HttpTestServer server;
    testing_support::HttpResponse drop;
    drop.drop = testing_support::HttpResponse::Drop::BeforeResponse;
    server.enqueue(drop);
    auto &telemetry = KestrumTelemetry::instance();
    telemetry.init({}, QStringLiteral("production"), kIgnore,
                   QStringLiteral("http://k@127.0.0.1:%1/1").arg(server.port()));
    telemetry.reporter()->setRandomSource([] { return 0.0; });
    QSignalSpy sent(telemetry.reporter(), &platform::CrashReporter::eventSent);
    EXPECT_TRUE(
        kestrum::telemetry::debugPrintAndCaptureMessage(QStringLiteral("hello")).has_value());
    ASSERT_TRUE(testing_support::waitUntil([&] { return sent.size() == 1; }));
    EXPECT_FALSE(sent[0][1].toBool());
}

TEST_F(TelemetryTest, WithoutADsnNothingIsSentAndBreadcrumbsAreDropped)
{
    auto &telemetry = KestrumTelemetry::instance();
    telemetry.init({}, QStringLiteral("local"), kIgnore, QString());
    platform::debugPrint(QStringLiteral("dropped"));
    EXPECT_TRUE(telemetry.reporter()->breadcrumbs().isEmpty());
    EXPECT_FALSE(kestrum::telemetry::debugPrintAndCaptureMessage(QStringLiteral("x")).has_value());
}

TEST_F(TelemetryTest, SamplingDropsEventsAboveTheRate)
{
    testing_support::HttpTestServer server;
    auto &telemetry = KestrumTelemetry::instance();
    telemetry.init({}, QStringLiteral("local"), kIgnore,
                   QStringLiteral("http://k@127.0.0.1:%1/1").arg(server.port()));
    EXPECT_DOUBLE_EQ(telemetry.reporter()->options().sampleRate, 0.5);
    telemetry.reporter()->setRandomSource([] { return 0.75; });
    EXPECT_FALSE(kestrum::telemetry::debugThrowOrCaptureMessage(QStringLiteral("x")).has_value());
    telemetry.reporter()->setRandomSource([] { return 0.25; });
    EXPECT_TRUE(kestrum::telemetry::debugThrowOrCaptureMessage(QStringLiteral("x")).has_value());
}
