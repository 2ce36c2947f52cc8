#include "shell_test_support.h"

#include "halvane/pages/page_table.h"
#include "halvane/routing/route_paths.h"
#include "halvane/shell/app_router_delegate.h"
#include "halvane/shell/page_frame_demo_pages.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/shell/staff_border_banner.h"
#include "halvane/shell/toolbar_help_controls.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/i18n/s.h"
#include "kestrum_common/localizations/locale.h"
#include "kestrum_api/models/coworker_profile.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_api/models/user_type.h"
#include "kestrum_common/utils/debug_cubit.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

using halvane::StaffBorderBanner;
using route_guard_test::kPlainUser;
using testing_support::processEvents;
using testing_support::waitUntil;

using RouterTest = route_guard_test::RouteGuardFixture;

TEST_F(RouterTest, AsksForTheLoginAddressAfterStartAndANewAddressClosesDialogs)
{
    halvane::AppRouterDelegate router(bloc);
    router.resize(640, 480);
    router.show();
    ASSERT_TRUE(waitUntil([&] {
        return bloc.state() == halvane::CurrentRouteState(halvane::CurrentRouteInitial{"/login"});
    }));
    EXPECT_TRUE(reported.isEmpty()) << "the start address is not reported back";
    EXPECT_TRUE(router.popRoute());

    auto *dialog = new QDialog(&router);
    dialog->setModal(true);
    dialog->show();
    auto *other = new QDialog(&router);
    other->show();
    ASSERT_TRUE(dialog->isVisible());
    router.setNewRoutePath(QStringLiteral("/@u/datasets"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(other->isVisible());
    ASSERT_TRUE(waitUntil([&] {
        return bloc.state() ==
               halvane::CurrentRouteState(halvane::CurrentRouteInitial{"/@u/datasets"});
    }));
}

TEST(StaffBorderBannerTest, TextAndColourFollowStaffCoworkerAndTheSwitch)
{
    const QString suffix = QStringLiteral(" [Native | No GPU]");
    EXPECT_EQ(StaffBorderBanner::platformSuffix(), suffix);
    const auto user = [](bool staff, bool coworker) {
        kestrum::api::User u;
        u.uid = QStringLiteral("abcdef123");
        u.firstName = QStringLiteral("Jane");
        u.lastName = QStringLiteral("Doe");
        u.isStaff = staff;
        u.type = coworker ? kestrum::api::UserType::coworker : kestrum::api::UserType::customer;
        return u;
    };
    const QColor green = QColor::fromRgba(StaffBorderBanner::kStaffCoworkerColor);
    const QColor purple = QColor::fromRgba(StaffBorderBanner::kCoworkerColor);
    const struct
    {
        const char *name;
        kestrum::api::User user;
        bool showStaffBanner;
        std::optional<QString> text;
        std::optional<QColor> color;
    } cases[] = {
        {"customer", user(false, false), true, std::nullopt, std::nullopt},
        {"staff customer, switch off", user(true, false), false, suffix, std::nullopt},
        {"staff customer", user(true, false), true,
         QStringLiteral("Staff Customer: Jane Doe \u2022 abcdef") + suffix, std::nullopt},
        {"coworker", user(false, true), true,
         QStringLiteral("Coworker: Jane Doe \u2022 abcdef") + suffix, purple},
        {"staff coworker", user(true, true), true,
         QStringLiteral("Staff Coworker: Jane Doe \u2022 abcdef") + suffix, green},
        {"coworker, switch off", user(false, true), false, suffix, purple},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto banner = StaffBorderBanner::forUser(c.user, c.showStaffBanner);
        EXPECT_EQ(banner.text, c.text);
        EXPECT_EQ(banner.color, c.color);
    }

    kestrum::api::User nameless;
    nameless.isStaff = true;
    nameless.uid = QStringLiteral("ab");
    EXPECT_EQ(StaffBorderBanner::forUser(nameless, true).text,
              QStringLiteral("Staff Customer: Unknown \u2022 ab") + suffix);
}

class PageFrameTest : public shell_test::ShellFixture
{
protected:
    halvane::users::CurrentUserBloc currentUserBloc{currentUser};
    kestrum::common::DebugCubit debug;
};

TEST_F(PageFrameTest, BannersOnlyForASignedInUserAndTheBannerFollowsTheSwitch)
{
    halvane::ShellServices services;
    services.currentUser = &currentUserBloc;
    services.debug = &debug;
    int upgradeBanners = 0;
    services.upgradeBanner = [&] {
        ++upgradeBanners;
        return new QLabel(QStringLiteral("upgrade"));
    };
    halvane::RoutePageFrame frame(new QWidget, services);
    frame.resize(640, 480);
    frame.show();
    auto *banner = frame.findChild<QLabel *>(QStringLiteral("hv-page-frame-border-banner"));
    auto *notices = frame.findChild<QWidget *>(QStringLiteral("hv-page-frame-notice-banners"));
    EXPECT_EQ(upgradeBanners, 1);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(notices->isVisible()) << "no notice banners while nobody is signed in";

    signIn(R"({"uid":"abcdef99","first_name":"Jane","last_name":"Doe","type":"coworker"})");
    ASSERT_TRUE(waitUntil([&] { return banner->isVisible(); }));
    EXPECT_TRUE(notices->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("Coworker: Jane Doe \u2022 abcdef [Native | No GPU]"));

    debug.toggleShowStaffBanner();
    ASSERT_TRUE(waitUntil([&] { return banner->text() == StaffBorderBanner::platformSuffix(); }));
}

TEST_F(PageFrameTest, DemoPagesDeclareAToolbarAndKeepTheirStateWhileInTheStack)
{
    QStringList lines;
    static QStringList *sink = nullptr;
    sink = &lines;
    const auto previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            if (sink && message.startsWith(QStringLiteral("_LifecyclePrintingWidgetState")))
                sink->append(message);
        });
    {
        const halvane::PageTable pages;
        halvane::AppContainer container(bloc, {}, [&pages](const halvane::RoutePathPtr &path) {
            return pages.pageContent(path);
        });
        container.resize(1200, 800);
        container.show();
        signIn(kPlainUser);
        open(QStringLiteral("/page_frame_non_scrollable"));
        ASSERT_TRUE(waitUntil([&] {
            return known() &&
                   known()->currentPath()->className() == "NonScrollablePageFrameDemoPath";
        }));
        auto *toolbar = container.findChild<QWidget *>(QStringLiteral("hv-page-frame-toolbar"));
        QLabel *title = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            title = toolbar->findChild<QLabel *>(QStringLiteral("hv-toolbar-title"));
            return title != nullptr;
        }));
        EXPECT_TRUE(toolbar->isVisible());
        EXPECT_EQ(title->text(), QStringLiteral("Non scrollable page demo"));
        EXPECT_EQ(lines, QStringList{"_LifecyclePrintingWidgetState: initState"});
    }
    processEvents();
    qInstallMessageHandler(previous);
    sink = nullptr;
    EXPECT_EQ(lines.last(), QStringLiteral("_LifecyclePrintingWidgetState: dispose"));
}

} // namespace

namespace {

TEST(ToolbarHelpControlsTest, CoworkersGetTheHelpCenterAndTheSupportChat)
{
    halvane::S::load(kestrum::common::Locale{QStringLiteral("en")});
    using Kind = halvane::HelpMenuEntry::Kind;
    const auto kinds = [](const std::optional<kestrum::api::User> &user) {
        QList<Kind> result;
        for (const auto &entry : halvane::helpMenuEntries(user, nullptr))
            result << entry.kind;
        return result;
    };
    const QList<Kind> customerRows{Kind::docs,    Kind::divider, Kind::shortcuts, Kind::bugReport,
                                   Kind::divider, Kind::status,  Kind::security};
    EXPECT_EQ(kinds(std::nullopt), customerRows);
    kestrum::api::User customer;
    customer.type = kestrum::api::UserType::coworker; // the profile decides, not the type
    EXPECT_EQ(kinds(customer), customerRows);

    kestrum::api::User coworker;
    coworker.coworkerProfile = std::make_shared<const kestrum::api::CoworkerProfile>();
    const auto entries = halvane::helpMenuEntries(coworker, nullptr);
    ASSERT_EQ(entries.size(), 9);
    EXPECT_EQ(entries.at(0), (halvane::HelpMenuEntry{Kind::helpCenter, "Help Center"}));
    EXPECT_EQ(entries.at(1).text, QStringLiteral("Kestrum docs"));
    EXPECT_EQ(entries.at(2).text, QStringLiteral("Kestrum support"));
    EXPECT_EQ(entries.at(5).text, halvane::S::current().helpButtonItemsBugReport());
    EXPECT_EQ(entries.at(7).text, QStringLiteral("Status"));
    EXPECT_EQ(entries.at(8).text, QStringLiteral("Security"));
}

TEST(ToolbarHelpControlsTest, RightPanelOpenerShowsOnlyWhileThePanelIsClosed)
{
    halvane::RightPanelCubit cubit(false, 300, 800, 100);
    QWidget toolbar;
    QWidget *opener = halvane::openRightPanelButton(cubit);
    opener->setParent(&toolbar);
    toolbar.show();
    ASSERT_TRUE(cubit.state().isClosed);
    EXPECT_TRUE(opener->isVisible());
    EXPECT_EQ(opener->toolTip(), QStringLiteral("Side Panel"));
    opener->findChild<QPushButton *>()->click();
    EXPECT_FALSE(cubit.state().isClosed);
    EXPECT_FALSE(opener->isVisible());
    cubit.onClosed();
    EXPECT_TRUE(opener->isVisible());
}

} // namespace
