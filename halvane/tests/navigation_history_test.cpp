#include "halvane/routing/navigation_history_cubit.h"

#include <gtest/gtest.h>

namespace {

using halvane::NavigationHistoryCubit;
using halvane::RoutePathPtr;

class TestPath : public halvane::RoutePath
{
public:
    explicit TestPath(QString url) : m_url(std::move(url)) {}
    QString className() const override { return QStringLiteral("TestPath"); }
    QString fullUrl() const override { return m_url; }
    QString screenName() const override { return m_url; }
    halvane::PageSessionTrackerScreenInfo screenInfoForAnalytics() const override { return {}; }

private:
    QString m_url;
};

RoutePathPtr path(const char *url)
{
    return std::make_shared<const TestPath>(QString::fromLatin1(url));
}

QStringList urls(const NavigationHistoryCubit &cubit)
{
    QStringList out;
    for (const auto &entry : cubit.state().history)
        out << entry->fullUrl();
    return out;
}

TEST(NavigationHistoryTest, BackTwiceThenANewPageDropsTheForwardEntries)
{
    NavigationHistoryCubit cubit;
    for (const char *url : {"/a", "/b", "/c"})
        cubit.recordNavigation(path(url));
    EXPECT_EQ(cubit.goBack()->fullUrl(), QStringLiteral("/b"));
    EXPECT_EQ(cubit.goBack()->fullUrl(), QStringLiteral("/a"));
    EXPECT_TRUE(cubit.state().canGoForward());
    // Arriving at the entry moved to records nothing.
    cubit.recordNavigation(path("/a"));
    EXPECT_EQ(urls(cubit), (QStringList{"/a", "/b", "/c"}));
    cubit.recordNavigation(path("/d"));
    EXPECT_EQ(urls(cubit), (QStringList{"/a", "/d"}));
    EXPECT_EQ(cubit.state().currentIndex, 1);
    EXPECT_FALSE(cubit.goForward());
}

TEST(NavigationHistoryTest, BackAtTheFirstEntryIsIgnoredAndTheListIsBounded)
{
    NavigationHistoryCubit cubit;
    EXPECT_FALSE(cubit.goBack());
    cubit.recordNavigation(path("/a"));
    EXPECT_EQ(cubit.state().currentIndex, 0);
    EXPECT_FALSE(cubit.goBack());
    EXPECT_EQ(cubit.state().currentIndex, 0);

    for (int i = 0; i < 60; ++i)
        cubit.recordNavigation(std::make_shared<const TestPath>(QStringLiteral("/p%1").arg(i)));
    EXPECT_EQ(cubit.state().history.size(), NavigationHistoryCubit::kMaxEntries);
    EXPECT_EQ(cubit.state().history.front()->fullUrl(), QStringLiteral("/p10"));
    EXPECT_EQ(cubit.state().currentIndex, NavigationHistoryCubit::kMaxEntries - 1);
}

} // namespace
