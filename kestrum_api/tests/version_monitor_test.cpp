#include "kestrum_api/version/hv_version_monitor.h"
#include "task_runner.h"
#include "kestrum_api/version/upgrade_cubit.h"

#include "platform/console/console_print.h"

#include "testing/test_helpers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using kestrum::api::HvVersionMonitor;
using kestrum::api::UpgradeCubit;
using kestrum::api::UpgradeState;

namespace {

using kestrum::api::test::runTask;

TEST(HvVersionMonitor, ComparesVersionsNumericallyAndOnlyWhenBothAreVersions)
{
    struct Case
    {
        const char *current;
        const char *minimum;
        bool below;
    };
    const Case cases[] = {
        {"1.9.9", "1.10.0", true},      {"1.10.0", "1.9.9", false}, {"1.2.3", "1.2.3", false},
        {"1.2.3", "1.2.4", true},       {"1.2.3", "2.0.0", true},   {"2.0.0", "1.99.99", false},
        {"1.2.3", "1.2", false},        {"1.2.3", "abc", false},    {"1.2.3", "", false},
        {"1.2.3", "1.2.4-beta", false}, {"1.2.3", "1.2.4.9", true}, {"1.2.3.9", "1.2.3", false},
        {"", "9.9.9", false},           {"1.2.3", "1.x.4", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.current) + " vs " + c.minimum);
        EXPECT_EQ(HvVersionMonitor::isVersionBelow(QString::fromLatin1(c.current),
                                                   QString::fromLatin1(c.minimum)),
                  c.below);
    }
    EXPECT_EQ(HvVersionMonitor::parseSemver(QStringLiteral("2.3.4.5")),
              (HvVersionMonitor::Semver{2, 3, 4}));
}

class VersionMonitorTest : public ::testing::Test
{
protected:
    HvVersionMonitor monitor{[] { return QStringLiteral("1.9.9"); }};
    QSignalSpy spy{&monitor, &HvVersionMonitor::upgradeRequired};

    void check(QList<QPair<QByteArray, QByteArray>> headers)
    {
        runTask(monitor.checkMinHvVersion(headers));
    }
};

TEST_F(VersionMonitorTest, SignalsForANewerMinimumInAnyHeaderCase)
{
    const QByteArray names[] = {"kestrum-min-hv-semver", "Kestrum-Min-HV-Semver",
                                "KESTRUM-MIN-HV-SEMVER"};
    for (const QByteArray &name : names) {
        SCOPED_TRACE(name.constData());
        spy.clear();
        check({{"content-type", "application/json"}, {name, "1.10.0"}});
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy.front().front().toBool(), true);
    }
}

TEST_F(VersionMonitorTest, StaysSilentWithoutANewerValidMinimum)
{
    const QByteArray values[] = {"1.2", "1.9.9", "1.9.8", "not-a-version", ""};
    for (const QByteArray &value : values) {
        SCOPED_TRACE(value.constData());
        check({{"kestrum-min-hv-semver", value}});
    }
    check({{"x-other", "9.9.9"}});
    check({});
    EXPECT_EQ(spy.size(), 0);
}

TEST_F(VersionMonitorTest, UsesTheFirstMatchingHeader)
{
    check({{"kestrum-min-hv-semver", "1.0.0"}, {"Kestrum-Min-Hv-Semver", "5.0.0"}});
    EXPECT_EQ(spy.size(), 0);
}

TEST(HvVersionMonitor, PrintsAnErrorAndLetsTheResponseGoOn)
{
    QStringList lines;
    const auto previous =
        platform::setConsoleSink([&lines](const QString &line) { lines.append(line); });
    HvVersionMonitor monitor{
        []() -> QString { throw std::runtime_error("package information unavailable"); }};
    EXPECT_NO_THROW(runTask(monitor.checkMinHvVersion({{"kestrum-min-hv-semver", "2.0.0"}})));
    platform::setConsoleSink(previous);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.front().startsWith(
        QStringLiteral("HvVersionMonitor error: package information unavailable\n")));
}

TEST(UpgradeCubit, RequiresAnUpgradeOnTheFirstSignalAndKeepsItUntilClosed)
{
    HvVersionMonitor monitor{[] { return QStringLiteral("1.0.0"); }};
    UpgradeCubit cubit(monitor);
    QObject context;
    std::vector<UpgradeState> published;
    cubit.listen(&context, [&published](const UpgradeState &state) { published.push_back(state); });
    EXPECT_FALSE(cubit.state().upgradeRequired);

    runTask(monitor.checkMinHvVersion({{"kestrum-min-hv-semver", "1.0.1"}}));
    runTask(monitor.checkMinHvVersion({{"kestrum-min-hv-semver", "1.0.2"}}));
    Q_EMIT monitor.upgradeRequired(false);
    testing_support::processEvents();
    EXPECT_TRUE(cubit.state().upgradeRequired);
    EXPECT_EQ(published, (std::vector<UpgradeState>{{true}}));

    cubit.close();
    EXPECT_FALSE(
        QObject::disconnect(&monitor, &HvVersionMonitor::upgradeRequired, &cubit, nullptr));
}

} // namespace
