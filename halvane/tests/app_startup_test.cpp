#include "halvane/app/app_startup.h"

#include "platform/console/console_print.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kestrum::core::Environment;

class AppStartupTest : public ::testing::Test
{
protected:
    QStringList lines;
    void SetUp() override
    {
        platform::setDebugPrintSink([this](const QString &line) { lines << line; });
    }
    void TearDown() override { platform::setDebugPrintSink({}); }
};

TEST_F(AppStartupTest, FailingStepsPrintTheirPrefixAndTheAppStillRuns)
{
    struct Case
    {
        const char *name;
        bool analyticsFails;
        bool crashReportingFails;
        QStringList printed;
        bool withCrashReporting;
    };
    const Case cases[] = {
        {"all well", false, false, {}, true},
        {"analytics fails",
         true,
         false,
         {QStringLiteral("Firebase initialization ERROR: no analytics"),
          QStringLiteral("Stack trace: (not available)")},
         true},
        {"crash reporting fails",
         false,
         true,
         {QStringLiteral("Initialization ERROR: bad dsn"),
          QStringLiteral("Stack trace: (not available)"),
          QStringLiteral("Falling back to basic app initialization...")},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        halvane::StartupSteps steps;
        steps.initAnalytics = [&] {
            if (c.analyticsFails)
                throw std::runtime_error("no analytics");
        };
        QString startedWith;
        steps.startCrashReporting = [&](const std::function<void()> &runner, const QString &env,
                                        const QStringList &, const QString &dsn) {
            startedWith = env + u'|' + dsn;
            if (c.crashReportingFails)
                throw std::runtime_error("bad dsn");
            runner();
        };
        int runs = 0;
        bool wrapped = false;
        halvane::runStartupSequence(steps, Environment::local, QStringLiteral("https://k@h/1"),
                                    [&](bool withCrashReporting) {
                                        ++runs;
                                        wrapped = withCrashReporting;
                                    });
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(wrapped, c.withCrashReporting);
        EXPECT_EQ(lines, c.printed);
        // Crash reporting stays off outside production and development.
        EXPECT_EQ(startedWith, QStringLiteral("local|"));
    }
    EXPECT_EQ(halvane::crashReportingDsn(Environment::production, QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(halvane::crashReportingDsn(Environment::unknown, QStringLiteral("d")), QString());
}

} // namespace

TEST(AppStartupFirstRoute, TakesTheFirstAppAddressAmongTheArguments)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        std::optional<QString> route;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"sample address",
         {QStringLiteral("/@local/datasets/sample-lidar/sequences/5f0c")},
         QStringLiteral("/@local/datasets/sample-lidar/sequences/5f0c")},
        {"after Qt options",
         {QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("/datasets"),
          QStringLiteral("/later")},
         QStringLiteral("/datasets")},
        {"with a query",
         {QStringLiteral("/login?redirect=%2Fa")},
         QStringLiteral("/login?redirect=%2Fa")},
        {"deep link is not a route",
         {QStringLiteral("com.halvane.desktop://login?id_token=x")},
         std::nullopt},
        {"host-relative address", {QStringLiteral("//example.com/a")}, std::nullopt},
        {"absolute address", {QStringLiteral("https://example.com/a")}, std::nullopt},
        {"not a path", {QStringLiteral("datasets")}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(halvane::firstRouteFromArguments(c.arguments), c.route);
    }
}
