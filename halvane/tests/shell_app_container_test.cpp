#include "shell_test_support.h"

#include "halvane/pages/page_table.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/profile_path.h"
#include "halvane/shell/entries_tracking_overlay.h"
#include "halvane/shell/page_content_stack.h"
#include "halvane/shell/route_page_frame.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

using route_guard_test::kPlainUser;
using testing_support::processEvents;
using testing_support::waitUntil;

class AppContainerTest : public shell_test::ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        container =
            std::make_unique<halvane::AppContainer>(bloc, halvane::ShellServices{}, probeTable());
        container->resize(800, 600);
        container->show();
    }
    void TearDown() override { container.reset(); }

    // The holder of the page whose state has this object name, if any.
    halvane::LazyPageContentHolder *holderOf(const QString &fullUrl) const
    {
        for (auto *holder : container->pageStack()->holders()) {
            if (holder->content()->routePath()->fullUrl() == fullUrl)
                return holder;
        }
        return nullptr;
    }

    std::unique_ptr<halvane::AppContainer> container;
};

TEST_F(AppContainerTest, LoadingIndicatorUntilARouteIsKnown)
{
    EXPECT_TRUE(container->loadingView()->isVisible());
    EXPECT_EQ(container->frame(), nullptr);
    signIn(kPlainUser);
    ASSERT_TRUE(shows(QStringLiteral("/")));
    processEvents();
    ASSERT_NE(container->frame(), nullptr);
    EXPECT_FALSE(container->loadingView()->isVisible());
    EXPECT_TRUE(container->frame()->isVisible());
}

TEST_F(AppContainerTest, SharedPrefixKeepsItsPagesAndNewPagesGetStateWhenShown)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(shows(QStringLiteral("/@u/datasets")));
    processEvents();
    ASSERT_EQ(container->contents().size(), 3);
    const auto home = container->contents().at(0);
    const auto profile = container->contents().at(1);
    // Only pages that were on screen have a state (home was, right after sign-in); the
    // profile page below is a content only.
    ASSERT_EQ(log.stateUrls, (QStringList{"/", "/@u/datasets"}));
    QPointer<QWidget> datasetsState = log.states.last();

    open(QStringLiteral("/@u/projects"));
    ASSERT_TRUE(shows(QStringLiteral("/@u/projects")));
    processEvents();
    ASSERT_EQ(container->contents().size(), 3);
    EXPECT_EQ(container->contents().at(0), home) << "the same content object is kept";
    EXPECT_EQ(container->contents().at(1), profile);
    EXPECT_TRUE(datasetsState.isNull()) << "the page that left the stack is destroyed";
    EXPECT_EQ(log.stateUrls, (QStringList{"/", "/@u/datasets", "/@u/projects"}));

    // The profile page below gets its state when it is first shown, and keeps it.
    bloc.add(halvane::CurrentRoutePopRequested{});
    ASSERT_TRUE(shows(QStringLiteral("/@u")));
    processEvents();
    EXPECT_EQ(log.stateUrls.last(), QStringLiteral("/@u"));
    QPointer<QWidget> profileState = log.states.last();
    bloc.add(halvane::CurrentRoutePushRequested{
        std::make_shared<halvane::ProfilePath>(QStringLiteral("v"))});
    ASSERT_TRUE(shows(QStringLiteral("/@v")));
    processEvents();
    EXPECT_FALSE(profileState.isNull()) << "a hidden page keeps its state";
    EXPECT_FALSE(profileState->isVisible());
}

TEST_F(AppContainerTest, GoingBackDownAndUpAgainGivesTheTopPageANewState)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(shows(QStringLiteral("/@u/datasets")));
    processEvents();
    QPointer<QWidget> first = log.states.last();
    open(QStringLiteral("/@u"));
    ASSERT_TRUE(shows(QStringLiteral("/@u")));
    processEvents();
    EXPECT_TRUE(first.isNull());
    open(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(shows(QStringLiteral("/@u/datasets")));
    processEvents();
    EXPECT_EQ(log.stateUrls.count(QStringLiteral("/@u/datasets")), 2);
}

TEST_F(AppContainerTest, HiddenPageIsNeitherPaintedNorClickable)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@u/datasets"));
    ASSERT_TRUE(shows(QStringLiteral("/@u/datasets")));
    processEvents();
    QPointer<QWidget> datasets = log.states.last();
    bloc.add(halvane::CurrentRoutePopRequested{});
    ASSERT_TRUE(shows(QStringLiteral("/@u")));
    processEvents();
    QPointer<QWidget> profile = log.states.last();
    ASSERT_FALSE(datasets.isNull()) << "the page above the current one stays in the stack";
    EXPECT_FALSE(datasets->isVisible());
    EXPECT_TRUE(datasets->visibleRegion().isEmpty());
    EXPECT_TRUE(profile->isVisible());

    // A click in the middle of the page area reaches the current page only.
    auto *stack = container->pageStack();
    const QPoint centre = stack->rect().center();
    QWidget *hit = stack->childAt(centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == profile || profile->isAncestorOf(hit) || hit->isAncestorOf(profile));
    EXPECT_FALSE(hit == datasets || datasets->isAncestorOf(hit));
}

TEST_F(AppContainerTest, ToolbarOnlyForAPageThatDeclaresOne)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@u"));
    ASSERT_TRUE(shows(QStringLiteral("/@u")));
    auto toolbar = [&] {
        return container->findChild<QWidget *>(QStringLiteral("hv-page-frame-toolbar"));
    };
    ASSERT_TRUE(waitUntil([&] { return container->frame()->boundBloc() != nullptr; }));
    processEvents();
    EXPECT_FALSE(toolbar()->isVisible());

    open(QStringLiteral("/@tools"));
    ASSERT_TRUE(shows(QStringLiteral("/@tools")));
    ASSERT_TRUE(waitUntil([&] { return toolbar()->isVisible(); }));

    open(QStringLiteral("/@u"));
    ASSERT_TRUE(waitUntil([&] { return !toolbar()->isVisible(); }));
}

TEST_F(AppContainerTest, PageChangeRemovesFloatingEntriesOfThePreviousPage)
{
    signIn(kPlainUser);
    open(QStringLiteral("/@u"));
    ASSERT_TRUE(shows(QStringLiteral("/@u")));
    processEvents();
    QPointer<QWidget> tracked = new QLabel(QStringLiteral("menu"));
    QPointer<QWidget> untracked = new QLabel(QStringLiteral("pinned"));
    container->overlay()->insertAll({tracked.data()});
    container->overlay()->insert(untracked);
    EXPECT_EQ(halvane::EntriesTrackingOverlay::of(tracked), container->overlay());

    open(QStringLiteral("/@v"));
    ASSERT_TRUE(shows(QStringLiteral("/@v")));
    ASSERT_TRUE(waitUntil([&] { return tracked.isNull(); }));
    EXPECT_FALSE(untracked.isNull());
    EXPECT_TRUE(container->frame()->isVisible()) << "the page entry itself stays";
}

TEST(PageTableTest, EveryPathClassHasOneRowAndUnbuiltPagesShowNotFound)
{
    QSet<QString> seen;
    const halvane::PageTable table;
    for (const auto &row : table.rows()) {
        SCOPED_TRACE(row.pathClass.toStdString());
        EXPECT_FALSE(seen.contains(row.pathClass)) << "duplicate row";
        seen.insert(row.pathClass);
    }
    const auto unknown = std::make_shared<halvane::UnknownPath>(QStringLiteral("/nowhere"));
    const auto page = table.pageContent(unknown);
    EXPECT_EQ(page->routePath(), unknown);
}

TEST(PageTableTest, PathClassWithoutRowIsRefused)
{
    class StrayPath final : public halvane::RoutePath
    {
        HALVANE_ROUTE_PATH(StrayPath)
    public:
        QString fullUrl() const override { return QStringLiteral("/stray"); }
        QString screenName() const override { return {}; }
        halvane::PageSessionTrackerScreenInfo screenInfoForAnalytics() const override { return {}; }
    };
    try {
        (void)halvane::PageTable().pageContent(std::make_shared<StrayPath>());
        FAIL() << "no error";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "Cannot build content for path: StrayPath");
    }
}

TEST(PageKeyTest, OwnKeysAreEqualOnlyToThemselvesAndGlobalKeysByValue)
{
    const auto a = std::make_shared<halvane::ProfilePath>(QStringLiteral("a"));
    const auto a2 = std::make_shared<halvane::ProfilePath>(QStringLiteral("a"));
    const halvane::PageKey fromA{a->getGlobalKey(), {}};
    const halvane::PageKey fromA2{a2->getGlobalKey(), {}};
    EXPECT_EQ(fromA, fromA2);
    const auto shared = halvane::PageKey::unique();
    EXPECT_EQ(shared, shared);
    EXPECT_FALSE(halvane::PageKey::unique() == halvane::PageKey::unique());
    EXPECT_FALSE(shared == fromA);
}

} // namespace
