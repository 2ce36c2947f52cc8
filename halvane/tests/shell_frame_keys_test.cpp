#include "shell_test_support.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/frame/keyboard_shortcuts_help_dialog.h"
#include "halvane/i18n/s.h"
#include "halvane/shell/notifications_popup_view.h"
#include "halvane/shell/route_page_frame.h"
#include "halvane/shell/toolbar_help_controls.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_core/time/clock.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace {

using halvane::frame::KeyboardShortcutsHelpDialog;

constexpr const char *kCustomer = R"({"uid":"u1","handle":"me","type":"customer",)"
                                  R"("in_waitlist":false,"date_joined":"2025-01-01T10:00:00Z"})";
using testing_support::processEvents;
using testing_support::waitUntil;

// The app container over the route state with probe pages, its frame given an environment
// whose search operations record what they were asked, and the app's notification list.
class FrameKeysTest : public shell_test::ShellFixture
{
protected:
    kestrum::core::ManualClock clock;
    halvane::KsNotificationBloc notifications{clock};
    halvane::users::CurrentUserBloc currentUserBloc{currentUser};
    QStringList searches;
    bool searchShown = false;
    std::unique_ptr<halvane::AppContainer> container;

    void SetUp() override
    {
        ShellFixture::SetUp();
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en")});
        halvane::frame::FrameEnvironment env;
        env.currentUser = &currentUserBloc;
        env.openSearch = [this](const QWidget *, std::optional<QString> slug) {
            searchShown = true;
            searches << QStringLiteral("open ") + slug.value_or(QStringLiteral("-"));
        };
        env.isSearchShown = [this](const QWidget *) { return searchShown; };
        env.closeSearch = [this](const QWidget *) {
            searchShown = false;
            searches << QStringLiteral("close");
        };
        halvane::ShellServices services;
        services.frameEnvironment = env;
        services.notifications = &notifications;
        container = std::make_unique<halvane::AppContainer>(bloc, services, probeTable());
        container->resize(1100, 700);
        container->show();
        signIn(kCustomer);
    }
    void TearDown() override { container.reset(); }

    // Opens the address and waits until its page state exists and the frame bound it.
    QWidget *page(const QString &address)
    {
        open(address);
        EXPECT_TRUE(shows(address));
        QWidget *state = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            state = container->findChild<QWidget *>(QStringLiteral("probe:") + address);
            return state && state->isVisible() && container->frame()->boundBloc();
        }));
        processEvents();
        return state;
    }
    // A focusable widget on the page, focused, to type into.
    QWidget *focusOn(QWidget *state)
    {
        auto *target = new QWidget(state);
        target->setFocusPolicy(Qt::StrongFocus);
        target->show();
        target->setFocus();
        return target;
    }
};

TEST_F(FrameKeysTest, ShiftSlashTogglesTheHelpOfTheFramesOwnShortcutHolder)
{
    QWidget *state = page(QStringLiteral("/@tools"));
    ASSERT_NE(state, nullptr);
    halvane::RoutePageFrame *frame = container->frame();
    // Pages reach the frame's holder; what they register shows in the help.
    ASSERT_NE(frame->shortcuts(), nullptr);
    EXPECT_EQ(halvane::RoutePageFrame::shortcutsOf(state), frame->shortcuts());
    halvane::KeyboardShortcutsContext context;
    context.name = QStringLiteral("probe");
    frame->shortcuts()->registerContext(context);
    processEvents();
    ASSERT_EQ(frame->shortcuts()->state().contexts.size(), 1u);

    QWidget *target = focusOn(state);
    QTest::keyClick(target, Qt::Key_Slash, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return KeyboardShortcutsHelpDialog::isShownAlready(state); }));
    QTest::keyClick(target, Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return !KeyboardShortcutsHelpDialog::isShownAlready(state); }));
    // A plain slash is no shortcut.
    QTest::keyClick(target, Qt::Key_Slash);
    processEvents();
    EXPECT_FALSE(KeyboardShortcutsHelpDialog::isShownAlready(state));

    // The help menu's entry opens the same help.
    halvane::ToolbarHelpButton *help = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        help = container->findChild<halvane::ToolbarHelpButton *>();
        return help != nullptr;
    }));
    help->activate(halvane::HelpMenuEntry{halvane::HelpMenuEntry::Kind::shortcuts, {}});
    EXPECT_TRUE(waitUntil([&] { return KeyboardShortcutsHelpDialog::isShownAlready(state); }));
}

TEST_F(FrameKeysTest, ControlKSearchIsScopedToTheDatasetOfThePageOnScreen)
{
    struct Case
    {
        const char *address;
        Qt::KeyboardModifier modifier;
        const char *opened;
    };
    const Case cases[] = {
        {"/@tools", Qt::ControlModifier, "open -"},
        {"/@u/datasets/cars/items", Qt::ControlModifier, "open cars"},
        {"/@u/datasets/bikes", Qt::MetaModifier, "open bikes"},
        {"/@tools/datasets", Qt::MetaModifier, "open -"},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.address);
        searches.clear();
        QWidget *state = page(QString::fromLatin1(entry.address));
        ASSERT_NE(state, nullptr);
        QWidget *target = focusOn(state);
        QTest::keyClick(target, Qt::Key_K, entry.modifier);
        processEvents();
        EXPECT_EQ(searches, QStringList{QString::fromLatin1(entry.opened)});
        // The same key closes the search it opened.
        QTest::keyClick(target, Qt::Key_K, entry.modifier);
        processEvents();
        EXPECT_EQ(searches.size(), 2);
        EXPECT_EQ(searches.value(1), QStringLiteral("close"));
        EXPECT_FALSE(searchShown);
    }
}

TEST_F(FrameKeysTest, WithoutASearchToOpenControlKIsLeftToThePage)
{
    container.reset();
    halvane::ShellServices services;
    services.frameEnvironment = halvane::frame::FrameEnvironment{};
    container = std::make_unique<halvane::AppContainer>(bloc, services, probeTable());
    container->resize(900, 600);
    container->show();
    QWidget *state = page(QStringLiteral("/@tools"));
    ASSERT_NE(state, nullptr);
    // The key travels up past the frame when nothing takes it.
    struct KeyWatcher : QObject
    {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_K)
                ++seen;
            return false;
        }
    } watcher;
    container->installEventFilter(&watcher);
    QTest::keyClick(focusOn(state), Qt::Key_K, Qt::ControlModifier);
    processEvents();
    EXPECT_EQ(watcher.seen, 1);
    container->removeEventFilter(&watcher);
}

TEST_F(FrameKeysTest, NotificationsShowOverThePageUntilClosedAndLeaveThePageClickable)
{
    QWidget *state = page(QStringLiteral("/@tools"));
    ASSERT_NE(state, nullptr);
    auto *layer = container->findChild<halvane::NotificationsPopupView *>(
        QStringLiteral("hv-notifications-popup"));
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isVisible()) << "nothing to show";

    halvane::KsNotification first;
    first.title = QStringLiteral("Upload failed");
    first.message = QStringLiteral("<b>not bold</b>");
    first.type = halvane::KsNotificationType::error;
    const quint64 firstKey = notifications.showNotification(first);
    halvane::KsNotification second;
    second.message = QStringLiteral("Saved");
    notifications.showNotification(second);
    ASSERT_TRUE(waitUntil([&] { return layer->isVisible() && layer->cards().size() == 2; }));
    const QList<QWidget *> cards = layer->cards();
    auto *message = cards.at(0)->findChild<QLabel *>(QStringLiteral("hv-notification-message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("<b>not bold</b>"));
    EXPECT_EQ(message->textFormat(), Qt::PlainText) << "outside text is never markup";
    EXPECT_EQ(cards.at(1)->findChild<QLabel *>(QStringLiteral("hv-notification-title")), nullptr);

    // The layer covers its cards only: the page's far corner is still the page.
    const QPoint farCorner = state->mapTo(container.get(), QPoint(5, state->height() - 5));
    QWidget *hit = container->childAt(farCorner);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == state || state->isAncestorOf(hit)) << hit->objectName().toStdString();
    const QRect layerRect(layer->mapTo(container.get(), QPoint(0, 0)), layer->size());
    const QRect pageRect(state->mapTo(container.get(), QPoint(0, 0)), state->size());
    EXPECT_TRUE(pageRect.contains(layerRect)) << "over the page body, in its corner";
    EXPECT_EQ(layerRect.right(), pageRect.right());

    auto *close = cards.at(0)->findChild<QWidget *>(QStringLiteral("hv-notification-close"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return layer->cards().size() == 1; }));
    for (const auto &shown : notifications.state().notifications)
        EXPECT_NE(shown.key, firstKey);
    notifications.closeNotification(notifications.state().notifications.front().key);
    EXPECT_TRUE(waitUntil([&] { return !layer->isVisible(); }));
}

TEST_F(FrameKeysTest, OrganizationBannerSitsWithTheOtherNoticesOfASignedInUser)
{
    container.reset();
    halvane::ShellServices services;
    services.currentUser = &currentUserBloc;
    services.maintenanceBanner = [] {
        auto *banner = new QLabel(QStringLiteral("maintenance"));
        banner->setObjectName(QStringLiteral("probe-maintenance"));
        return banner;
    };
    services.organizationBanner = [] {
        auto *banner = new QLabel(QStringLiteral("billing"));
        banner->setObjectName(QStringLiteral("probe-billing"));
        return banner;
    };
    container = std::make_unique<halvane::AppContainer>(bloc, services, probeTable());
    container->resize(900, 600);
    container->show();
    ASSERT_NE(page(QStringLiteral("/@tools")), nullptr);
    auto *notices = container->findChild<QWidget *>(QStringLiteral("hv-page-frame-notice-banners"));
    ASSERT_NE(notices, nullptr);
    auto *maintenance = notices->findChild<QWidget *>(QStringLiteral("probe-maintenance"));
    auto *billing = notices->findChild<QWidget *>(QStringLiteral("probe-billing"));
    ASSERT_TRUE(maintenance && billing);
    EXPECT_TRUE(waitUntil([&] { return billing->isVisible(); }));
    EXPECT_LT(maintenance->y(), billing->y()) << "billing below the maintenance banner";

    currentUser.invalidateCachedUserDueToLogout();
    signOut();
    EXPECT_TRUE(waitUntil([&] { return !billing->isVisible(); }));
    container.reset();
}

} // namespace
