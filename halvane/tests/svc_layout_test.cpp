#include "halvane/services/layout/debug_access_checker.h"
#include "halvane/services/layout/form_factor.h"
#include "halvane/services/layout/fullscreen_checker.h"
#include "halvane/services/layout/responsive_builder.h"

#include "platform/console/console_print.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using halvane::services::FormFactor;
using halvane::services::formFactorForWidth;

namespace {

TEST(FormFactor, BreakpointsBelongToTheLargerFactor)
{
    struct Case
    {
        std::optional<double> width;
        FormFactor formFactor;
    };
    const Case cases[] = {{0, FormFactor::compact},    {599.9, FormFactor::compact},
                          {600, FormFactor::medium},   {839.9, FormFactor::medium},
                          {840, FormFactor::expanded}, {std::nullopt, FormFactor::expanded}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width ? *c.width : -1.0);
        EXPECT_EQ(formFactorForWidth(c.width), c.formFactor);
    }
}

TEST(ResponsiveLayout, ConstrainsContentAndRebuildsOnlyWhenTheFactorChanges)
{
    auto *child = new QLabel(QStringLiteral("content"));
    halvane::services::ResponsiveContentConstraint constraint(child);
    constraint.show(); // resize events reach shown widgets only
    constraint.resize(1000, 400);
    EXPECT_EQ(child->geometry(), QRect(140, 0, 720, 400));
    constraint.resize(599, 400);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 599, 400));

    int builds = 0;
    halvane::services::ResponsiveBuilder builder([&builds](QWidget *parent, FormFactor, QSize) {
        ++builds;
        return new QLabel(parent);
    });
    builder.resize(500, 300);
    builder.show();
    builder.resize(550, 300);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(builder.formFactor(), FormFactor::compact);
    builder.resize(900, 300);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(builder.formFactor(), FormFactor::expanded);
    EXPECT_EQ(builder.content()->geometry(), QRect(0, 0, 900, 300));
}

TEST(FullscreenChecker, DesktopOnlyPrintsThatItIsUnsupported)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&printed](const QString &line) { printed << line; });
    halvane::services::FullscreenChecker desktop(false);
    QSignalSpy desktopSpy(&desktop, &halvane::services::FullscreenChecker::fullscreenChanged);
    desktop.initialize();
    platform::setDebugPrintSink(previous);
    EXPECT_EQ(printed, QStringList{QStringLiteral("Fullscreen service: Platform not supported")});
    EXPECT_EQ(desktopSpy.count(), 0);

    halvane::services::FullscreenChecker mobile(true);
    QSignalSpy mobileSpy(&mobile, &halvane::services::FullscreenChecker::fullscreenChanged);
    mobile.initialize();
    ASSERT_EQ(mobileSpy.count(), 1);
    EXPECT_FALSE(mobileSpy.at(0).at(0).toBool());
}

TEST(DebugAccessChecker, OnlySignedInStaffSeeTheDebugMenu)
{
    using namespace halvane::users;
    kestrum::api::User staff;
    staff.isStaff = true;
    kestrum::api::User absentFlag;
    kestrum::api::User notStaff;
    notStaff.isStaff = false;
    EXPECT_TRUE(halvane::services::DebugAccessChecker::userHasAccessToDebugMenu(
        {CurrentUserAvailable{staff}}));
    EXPECT_FALSE(halvane::services::DebugAccessChecker::userHasAccessToDebugMenu(
        {CurrentUserAvailable{absentFlag}}));
    EXPECT_FALSE(halvane::services::DebugAccessChecker::userHasAccessToDebugMenu(
        {CurrentUserAvailable{notStaff}}));
    EXPECT_FALSE(halvane::services::DebugAccessChecker::userHasAccessToDebugMenu(
        {CurrentUserUnavailable{}}));
    EXPECT_FALSE(halvane::services::DebugAccessChecker::userHasAccessToDebugMenu(
        {CurrentUserStateInitial{}}));
}

} // namespace
