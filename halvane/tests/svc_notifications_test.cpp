#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/notifications/notifications.h"

#include "kestrum_core/time/clock.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

namespace {

using halvane::KsNotification;
using halvane::KsNotificationBloc;
using halvane::KsNotificationType;

TEST(KsNotificationBloc, DelayedNotificationsRemoveThemselvesAndOthersStay)
{
    kestrum::core::ManualClock clock;
    KsNotificationBloc bloc(clock);
    const auto kept = bloc.showNotification(
        {QStringLiteral("We were unable to validate your email. Please try again."),
         QStringLiteral("Email validation error"), KsNotificationType::error});
    const auto passing = bloc.showNotification(
        {QStringLiteral("Saved"), QString(), KsNotificationType::success}, true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().notifications.size() == 2; }));
    EXPECT_NE(kept, passing);

    clock.advance(std::chrono::milliseconds(4999));
    testing_support::processEvents();
    EXPECT_EQ(bloc.state().notifications.size(), 2u);
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().notifications.size() == 1; }));
    EXPECT_EQ(bloc.state().notifications.front().key, kept);

    bloc.closeNotification(kept);
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().notifications.empty(); }));
}

TEST(Notifications, PagesReachTheInstalledBlocFromBelowTheRoot)
{
    kestrum::core::ManualClock clock;
    KsNotificationBloc bloc(clock);
    QObject root;
    QObject page(&root);
    QObject unrelated;
    halvane::Notifications::install(&root, &bloc);

    EXPECT_EQ(halvane::Notifications::of(&page), &bloc);
    EXPECT_EQ(halvane::Notifications::of(&unrelated), nullptr);
    EXPECT_EQ(halvane::Notifications::showNotification(&unrelated, {QStringLiteral("lost")}), 0u);

    const auto key = halvane::Notifications::showNotification(
        &page, {QStringLiteral("Copied"), QString(), KsNotificationType::success});
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().notifications.size() == 1; }));
    EXPECT_EQ(bloc.state().notifications.front().key, key);
    halvane::Notifications::closeNotification(&page, key);
    ASSERT_TRUE(testing_support::waitUntil([&] { return bloc.state().notifications.empty(); }));
}

} // namespace
