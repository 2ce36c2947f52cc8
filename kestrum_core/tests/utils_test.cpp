#include "kestrum_core/utils/platform_checker.h"
#include "kestrum_core/utils/production_print.h"

#include "platform/console/console_print.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(ProductionPrint, PrintsOnePrefixedLineToTheConsole)
{
    QStringList lines;
    const auto previous = platform::setConsoleSink([&](const QString &line) { lines.append(line); });
    kestrum::core::productionPrint(QStringLiteral("Maintenance status fetch failed: x"));
    platform::setConsoleSink(previous);
    EXPECT_EQ(lines, QStringList{QStringLiteral("[Kestrum] Maintenance status fetch failed: x")});
}

TEST(PlatformChecker, ThisBuildRunsOnADesktop)
{
    const auto &checker = kestrum::core::PlatformChecker::instance();
    EXPECT_TRUE(checker.isDesktop());
    EXPECT_EQ(checker.platformName(), QStringLiteral("linux"));
    EXPECT_EQ(&checker, &kestrum::core::PlatformChecker::instance());
}
