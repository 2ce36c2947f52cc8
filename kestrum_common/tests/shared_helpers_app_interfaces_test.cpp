#include "kestrum_common/utils/common_app_interfaces.h"
#include "kestrum_common/utils/precache_image.h"
#include "kestrum_common/utils/top_route_finder.h"

#include "platform/console/console_print.h"
#include "testing/test_helpers.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestrum::common {
namespace {

class RecordingAnalytics final : public CommonAnalytics
{
public:
    void trackEvent(const CommonAnalyticsEvent &event) override { events << event.name; }
    void trackPlatformSpecificEvent(const QString &name, const QVariantMap &) override
    {
        events << name;
    }
    QStringList events;
};

class FixedRoutes final : public RouteStackReader
{
public:
    explicit FixedRoutes(std::vector<std::optional<QString>> names) : m_names(std::move(names)) {}
    std::vector<std::optional<QString>> routeNames() const override { return m_names; }

private:
    std::vector<std::optional<QString>> m_names;
};

TEST(SharedHelpersAppInterfaces, OfFindsTheNearestProviderAndFailsWithoutOne)
{
    QObject root;
    QObject page(&root);
    QObject leaf(&page);
    RecordingAnalytics rootAnalytics;
    RecordingAnalytics pageAnalytics;
    provideToTree<CommonAnalytics>(root, &rootAnalytics);
    EXPECT_EQ(&CommonAnalytics::of(&leaf), &rootAnalytics);
    provideToTree<CommonAnalytics>(page, &pageAnalytics);
    CommonAnalytics::of(&leaf).trackEvent({QStringLiteral("opened"), {}});
    EXPECT_EQ(pageAnalytics.events, QStringList{QStringLiteral("opened")});
    EXPECT_TRUE(rootAnalytics.events.isEmpty());

    QObject orphan;
    EXPECT_THROW((void)CommonNavigator::of(&orphan), std::logic_error);
    EXPECT_THROW((void)ProductSpecificWidgetsBuilder::of(&orphan), std::logic_error);
}

TEST(SharedHelpersAppInterfaces, TopRouteName)
{
    QObject root;
    QObject leaf(&root);
    EXPECT_EQ(TopRouteFinder::getTopRouteName(&leaf), std::nullopt);
    FixedRoutes routes({QStringLiteral("/home"), QStringLiteral("/items/7")});
    provideToTree<RouteStackReader>(root, &routes);
    EXPECT_EQ(TopRouteFinder::getTopRouteName(&leaf), QStringLiteral("/items/7"));
    EXPECT_EQ(routes.routeNames().size(), 2u); // nothing removed
    FixedRoutes unnamed({QStringLiteral("/home"), std::nullopt});
    provideToTree<RouteStackReader>(root, &unnamed);
    EXPECT_EQ(TopRouteFinder::getTopRouteName(&leaf), std::nullopt);
}

struct PrecacheRun
{
    std::optional<QImage> image;
    std::optional<QString> error;
    bool done = false;
};

QCoro::Task<void> runPrecache(ImageProvider provider, core::Clock &clock, PrecacheRun &run)
{
    try {
        auto task = precacheAndReturnImage(std::move(provider), clock);
        run.image = co_await task;
    } catch (const std::exception &e) {
        run.error = QString::fromUtf8(e.what());
    }
    run.done = true;
}

// Drives the task with the manual clock in 10 ms steps; gives the simulated time used.
int drive(core::ManualClock &clock, PrecacheRun &run)
{
    int elapsed = 0;
    for (; !run.done && elapsed < 2000; elapsed += 10) {
        testing_support::processEvents();
        if (!run.done) {
            clock.advance(std::chrono::milliseconds(10));
        }
    }
    return elapsed;
}

TEST(SharedHelpersAppInterfaces, PrecacheRetriesThreeTimesThenGivesUp)
{
    QStringList lines;
    const auto previous =
        platform::setDebugPrintSink([&lines](const QString &line) { lines << line; });
    struct Case
    {
        const char *name;
        int failures;
        bool succeeds;
    } cases[] = {{"first try", 0, true}, {"fourth try", 3, true}, {"never", 4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        core::ManualClock clock;
        auto attempts = std::make_shared<int>(0);
        const int failures = c.failures;
        ImageProvider provider{QStringLiteral("NetworkImage(a.png)"),
                               [attempts, failures]() -> QCoro::Task<QImage> {
                                   ++*attempts;
                                   if (*attempts <= failures) {
                                       throw std::runtime_error("decode failed");
                                   }
                                   QImage image(2, 2, QImage::Format_ARGB32);
                                   co_return image;
                               }};
        PrecacheRun run;
        auto task = runPrecache(provider, clock, run);
        const int elapsed = drive(clock, run);
        ASSERT_TRUE(run.done);
        EXPECT_EQ(run.image.has_value(), c.succeeds);
        EXPECT_EQ(*attempts, std::min(c.failures + 1, 4));
        // 100 ms between attempts.
        EXPECT_GE(elapsed, 100 * std::min(c.failures, 3));
        EXPECT_LT(elapsed, 100 * std::min(c.failures, 3) + 50);
        EXPECT_EQ(lines
                      .filter(QStringLiteral("Failed to precache and return NetworkImage(a.png). "
                                             "Retrying in 0:00:00.100000."))
                      .size(),
                  std::min(c.failures, 3));
        if (!c.succeeds) {
            EXPECT_EQ(run.error, QStringLiteral("decode failed"));
        }
    }
    platform::setDebugPrintSink(previous);
}

} // namespace
} // namespace kestrum::common
