// The page frame keeps the toolbar items of a page while its builders stay the same, so items
// that follow their own state (a running time indicator, an open menu) survive frame changes.

#include "halvane/datasets/sequences/cubit/time_tracking_cubit.h"
#include "halvane/datasets/sequences/page/time_annotating_indicator.h"
#include "halvane/datasets/sequences/repository/time_tracking_repository.h"
#include "halvane/routing/route_paths.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/shell/route_page_frame_bloc.h"

#include "kestrum_core/time/clock.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using halvane::sequences::TimeAnnotatingIndicator;
using halvane::sequences::TimeTrackingCubit;
using testing_support::processEvents;
using testing_support::waitUntil;

struct FrameToolbarFixture : public ::testing::Test
{
    FrameToolbarFixture()
    {
        frame.resize(900, 600);
        frame.show();
        // The right area: the work-time indicator and a menu button, made by one builder.
        config.toolbarConfig.rightItemsBuilder =
            halvane::ToolbarConfig::builder([this]() -> QList<QWidget *> {
                ++builds;
                auto *menuButton = new QToolButton;
                menuButton->setObjectName(QStringLiteral("menu-button"));
                auto *menu = new QMenu(menuButton);
                menu->addAction(QStringLiteral("Backlog"));
                menuButton->setMenu(menu);
                return {new TimeAnnotatingIndicator(tracker), menuButton};
            });
        bloc.add(halvane::RoutePageFrameUpdateConfig{config});
        EXPECT_TRUE(waitUntil([&] { return !bloc.state().config.isDefault(); }));
        frame.bind(&bloc);
        processEvents();
    }

    TimeAnnotatingIndicator *indicator() const
    {
        return frame.findChild<TimeAnnotatingIndicator *>(
            QStringLiteral("hv-time-annotating-indicator"));
    }

    kestrum::core::ManualClock clock;
    halvane::sequences::TimeTrackingRepositoryNoOp store;
    TimeTrackingCubit tracker{1800s, store, clock};
    halvane::RoutePageFrame frame{new QWidget, halvane::ShellServices{}};
    halvane::RoutePageFrameBloc bloc;
    halvane::RoutePageFrameConfig config;
    int builds = 0;
};

TEST_F(FrameToolbarFixture, TimeIndicatorAndOpenMenuSurviveFrameChanges)
{
    QPointer<TimeAnnotatingIndicator> shown = indicator();
    ASSERT_TRUE(shown);
    auto *button = frame.findChild<QToolButton *>(QStringLiteral("menu-button"));
    ASSERT_NE(button, nullptr);
    QPointer<QMenu> menu = button->menu();
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
    tracker.startTimer();
    clock.advance(1500ms);

    // What a route change (a rewritten address of the same page) does to the frame.
    frame.setRoutePath(std::make_shared<halvane::HomePath>());
    frame.bind(&bloc);
    frame.bind(&bloc);
    processEvents();

    EXPECT_EQ(builds, 1);
    EXPECT_EQ(indicator(), shown.data());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    auto *remaining = shown->findChild<QLabel *>(QStringLiteral("hv-time-annotating-remaining"));
    ASSERT_TRUE(waitUntil([&] { return remaining->text() == QStringLiteral("29:58 remaining"); }));
    menu->hide();
}

TEST_F(FrameToolbarFixture, NewBuildersOrAnotherPageRebuildTheItems)
{
    QPointer<TimeAnnotatingIndicator> first = indicator();
    ASSERT_TRUE(first);
    auto changed = config;
    changed.toolbarConfig.rightItemsBuilder =
        halvane::ToolbarConfig::builder(*config.toolbarConfig.rightItemsBuilder);
    bloc.add(halvane::RoutePageFrameUpdateConfig{changed});
    ASSERT_TRUE(waitUntil([&] { return builds == 2; }));
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));

    halvane::RoutePageFrameBloc other;
    other.add(halvane::RoutePageFrameUpdateConfig{config});
    ASSERT_TRUE(waitUntil([&] { return !other.state().config.isDefault(); }));
    frame.bind(&other);
    EXPECT_EQ(builds, 3);
}

} // namespace
