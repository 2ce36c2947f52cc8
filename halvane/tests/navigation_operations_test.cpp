#include "route_guard_test_support.h"

#include "halvane/routing/navigation.h"
#include "halvane/routing/navigation_history_cubit.h"
#include "halvane/routing/navigation_history_listener.h"
#include "halvane/routing/profile_path.h"
#include "halvane/routing/render_object_extensions.h"

#include <QFrame>
#include <QLabel>

#include <memory>

namespace {

using halvane::CurrentRouteKnown;
using route_guard_test::kPlainUser;
using testing_support::processEvents;
using testing_support::waitUntil;

class NavigationTest : public route_guard_test::RouteGuardFixture
{
protected:
    QStringList historyUrls() const
    {
        QStringList urls;
        for (const auto &path : history.state().history)
            urls << path->fullUrl();
        return urls;
    }
    void goTo(const QString &handle)
    {
        navigation.go(halvane::ProfilePath(handle));
        ASSERT_TRUE(shows(QStringLiteral("/@") + handle));
    }

    halvane::NavigationHistoryCubit history;
    halvane::NavigationHistoryListener listener{bloc, history};
    halvane::Navigation navigation{bloc, &history};
};

TEST_F(NavigationTest, BackTwiceThenANewPageDropsTheForwardEntries)
{
    signIn(kPlainUser);
    // The first known route is the first entry.
    ASSERT_TRUE(waitUntil([&] { return history.state().currentIndex == 0; }));
    EXPECT_EQ(historyUrls(), QStringList{"/"});
    EXPECT_FALSE(history.goBack());
    goTo(QStringLiteral("a"));
    goTo(QStringLiteral("b"));
    goTo(QStringLiteral("c"));
    ASSERT_TRUE(waitUntil([&] { return history.state().history.size() == 4; }));

    navigation.stepBack();
    ASSERT_TRUE(shows(QStringLiteral("/@b")));
    navigation.stepBack();
    ASSERT_TRUE(shows(QStringLiteral("/@a")));
    processEvents();
    EXPECT_EQ(historyUrls(), (QStringList{"/", "/@a", "/@b", "/@c"})) << "moving keeps the list";
    EXPECT_EQ(history.state().currentIndex, 1);

    navigation.stepForward();
    ASSERT_TRUE(shows(QStringLiteral("/@b")));
    navigation.stepBack();
    ASSERT_TRUE(shows(QStringLiteral("/@a")));

    goTo(QStringLiteral("d"));
    ASSERT_TRUE(waitUntil([&] { return history.state().history.size() == 3; }));
    EXPECT_EQ(historyUrls(), (QStringList{"/", "/@a", "/@d"}));
    EXPECT_EQ(history.state().currentIndex, 2);
}

TEST_F(NavigationTest, BackWithoutEarlierEntryAndBackWithoutHistoryDoNothing)
{
    signIn(kPlainUser);
    ASSERT_TRUE(waitUntil([&] { return history.state().currentIndex == 0; }));
    const auto before = bloc.state();
    navigation.stepBack();
    navigation.stepForward();
    halvane::Navigation withoutHistory(bloc, nullptr);
    withoutHistory.stepBack();
    processEvents();
    EXPECT_EQ(bloc.state(), before);
    EXPECT_EQ(history.state().currentIndex, 0);
}

TEST_F(NavigationTest, ReloadRunsTheGuardAgainAndNothingBeforeARouteIsKnown)
{
    navigation.reload();
    processEvents();
    EXPECT_TRUE(std::holds_alternative<halvane::CurrentRouteInitial>(bloc.state()));

    signIn(kPlainUser);
    goTo(QStringLiteral("a"));
    int published = 0;
    bloc.listen(&reportsContext, [&](const halvane::CurrentRouteState &) { ++published; });
    navigation.reload();
    processEvents();
    EXPECT_EQ(published, 0) << "an equal state is not published again";
}

TEST_F(NavigationTest, QueryUpdateReportsTheAddressWithoutANewRouteState)
{
    signIn(kPlainUser);
    goTo(QStringLiteral("a"));
    processEvents();
    const auto before = bloc.state();
    const auto entries = history.state();
    bool replaced = false;
    QObject::connect(&platformNavigation, &halvane::PlatformNavigationService::locationReported,
                     &reportsContext, [&](const QUrl &, bool replace) { replaced = replace; });
    navigation.updateQueryParams(halvane::ProfilePath(QStringLiteral("other")));
    processEvents();
    EXPECT_EQ(reported.last(), QStringLiteral("/@other"));
    EXPECT_TRUE(replaced);
    EXPECT_EQ(bloc.state(), before);
    EXPECT_EQ(history.state(), entries);
}

TEST_F(NavigationTest, NavigationIsFoundFromAnyObjectBelowTheRoot)
{
    QObject root;
    auto *child = new QObject(&root);
    auto *grandChild = new QObject(child);
    EXPECT_EQ(halvane::Navigation::of(grandChild), nullptr);
    halvane::Navigation::install(&root, &navigation);
    EXPECT_EQ(halvane::Navigation::of(grandChild), &navigation);
}

} // namespace

TEST(RenderObjectLookup, SelfThenAncestorsOfTheTypeNearestFirst)
{
    auto *outer = new QFrame;
    auto *plain = new QWidget(outer);
    auto *inner = new QFrame(plain);
    auto *label = new QLabel(inner); // a QFrame too
    std::unique_ptr<QFrame> keep(outer);

    EXPECT_EQ(halvane::checkSelfAndFindAllAncestorRenderObjectsOfType<QFrame>(label),
              (std::vector<QFrame *>{label, inner, outer}));
    EXPECT_EQ(halvane::checkSelfAndFindAllAncestorRenderObjectsOfType<QFrame>(plain),
              (std::vector<QFrame *>{outer}));
    EXPECT_EQ(halvane::checkSelfAndFindAllAncestorRenderObjectsOfType(inner),
              (std::vector<QWidget *>{inner, plain, outer}));
    EXPECT_TRUE(halvane::checkSelfAndFindAllAncestorRenderObjectsOfType<QLabel>(outer).empty());
    EXPECT_TRUE(halvane::checkSelfAndFindAllAncestorRenderObjectsOfType<QFrame>(nullptr).empty());
}
