#include "frame_shortcut_page_fixture.h"

#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/common/shortcuts/keyboard_shortcuts_registrar.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"
#include "halvane/frame/global_shortcut_listeners.h"
#include "halvane/frame/keyboard_shortcuts_help_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

using namespace halvane;
using namespace halvane::frame;
using testing_support::processEvents;
using testing_support::waitUntil;

TEST(KeyboardShortcutsHelpDialogSize, HeightIsClampedToThreeHundredAndEightyPercentOfTheScreen)
{
    struct Case
    {
        const char *name;
        int groups;
        int shortcuts;
        double screen;
        double expected;
    };
    const Case cases[] = {
        {"general only: 218 shown at 300", 1, 2, 1000, 300},
        {"sequence viewer: 1436 capped at 80 % of the screen", 6, 24, 1000, 800},
        {"fits between the bounds", 3, 8, 1000, 582},
        // 80 % of 360 is 288, below 300: the screen height is the cap instead.
        {"low screen keeps at least 300 within the screen", 6, 24, 360, 360},
        {"very low screen", 1, 2, 250, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(KeyboardShortcutsHelpDialog::dialogHeight(c.groups, c.shortcuts, c.screen),
                         c.expected);
    }
    std::vector<KeyboardShortcutGroup> viewerPage{GlobalKeyboardShortcuts::general()};
    for (const KeyboardShortcutGroup &group : Viewer3dKeyboardShortcuts::allGroups())
        viewerPage.push_back(group);
    EXPECT_DOUBLE_EQ(KeyboardShortcutsHelpDialog::dialogHeight(viewerPage, 1000), 800);
}

TEST(KeyboardShortcutsHelpDialogSize, BadgeWidthsDependOnTheKey)
{
    EXPECT_EQ(KeyboardShortcutsHelpDialog::badgeMinWidth(ShortcutKey::text("Shift")), 48);
    EXPECT_EQ(KeyboardShortcutsHelpDialog::badgeMinWidth(ShortcutKey::text("/")), 32);
    EXPECT_EQ(KeyboardShortcutsHelpDialog::badgeMinWidth(ShortcutKey::text("Space")), 60);
    EXPECT_EQ(KeyboardShortcutsHelpDialog::badgeMinWidth(ShortcutKey::text("Up")), 36);
    EXPECT_EQ(KeyboardShortcutsHelpDialog::badgeMinWidth(ShortcutKey::icon(0xF053)), 32);
}

TEST(KeyboardShortcutsModel, GroupsAndKeysAreThoseThePagesDocument)
{
    const KeyboardShortcutGroup general = GlobalKeyboardShortcuts::general();
    EXPECT_EQ(general.title, "General");
    ASSERT_EQ(general.shortcuts.size(), 2u);
    EXPECT_EQ(general.shortcuts[0].keys,
              (std::vector<ShortcutKey>{ShortcutKey::text("\u2318"), ShortcutKey::text("K")}));
    EXPECT_EQ(general.shortcuts[1].keys,
              (std::vector<ShortcutKey>{ShortcutKey::text("Shift"), ShortcutKey::text("/")}));
    QStringList titles;
    int shortcuts = 0;
    for (const KeyboardShortcutGroup &group : Viewer3dKeyboardShortcuts::allGroups()) {
        titles << group.title;
        shortcuts += static_cast<int>(group.shortcuts.size());
    }
    EXPECT_EQ(titles, (QStringList{"Camera Movement", "Camera Rotation", "Point Cloud",
                                   "Frame Navigation", "Ray Visualization"}));
    EXPECT_EQ(shortcuts, 22);
    EXPECT_EQ(Viewer3dKeyboardShortcuts::frameNavigation().shortcuts[2].keys,
              (std::vector<ShortcutKey>{ShortcutKey::text("Shift"), ShortcutKey::icon(0xF053)}));
}

namespace {

// A page under the dispatcher: two priority listeners, the frame's two shortcut listeners
// around the page, a normal listener inside, a text field and a focusable plain widget.
class ShortcutPage : public frame_test::ShortcutPageFixture
{
protected:
    KeyPressListenerPtr p1, p2, n3;

    void SetUp() override
    {
        ShortcutPageFixture::SetUp();
        p1 = recorder("P1", true);
        p2 = recorder("P2", true);
        n3 = recorder("N3", false);
        buildPage(p1, p2, {n3});
    }
};

} // namespace

TEST_F(ShortcutPage, GlobalKeysReachListenersInPriorityOrderAndToggle)
{
    const std::vector<KeyPressListenerPtr> &listeners = dispatcher.processor().listeners();
    ASSERT_EQ(listeners.size(), 5u);
    EXPECT_EQ(listeners[0], p1);
    EXPECT_EQ(listeners[1], p2);
    // Each key press (QTest also presses the modifier keys) is offered to the priority
    // listeners first, then to the normal ones in registration order.
    const auto walks = [&](const std::vector<QString> &expectedCalls) {
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order[0], "P1");
        EXPECT_EQ(order[1], "P2");
        EXPECT_EQ(calls, expectedCalls);
        order.clear();
    };

    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Question, Qt::ShiftModifier);
    walks({});
    EXPECT_TRUE(KeyboardShortcutsHelpDialog::isShownAlready(&dispatcher));
    auto *title = dispatcher.findChild<QLabel *>("hv-common-shortcuts-title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), S::current().common_keyboardShortcuts());
    EXPECT_EQ(dispatcher.findChildren<QWidget *>("hv-common-shortcuts-group").size(), 1);
    // The dialog is 450 wide and centred, also after the window changes size.
    auto *box = dispatcher.findChild<QWidget *>("hv-dialog");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width(), 450);
    dispatcher.resize(1200, 800);
    processEvents();
    EXPECT_EQ(box->width(), 450);
    EXPECT_EQ(box->x(), (1200 - 450) / 2);
    dispatcher.resize(1000, 800);
    processEvents();

    // Shift and the slash key (the layout's logical key) closes it again.
    QTest::keyClick(plain, Qt::Key_Slash, Qt::ShiftModifier);
    EXPECT_FALSE(KeyboardShortcutsHelpDialog::isShownAlready(&dispatcher));

    order.clear();
    plain->setFocus(); // the closed dialog handed the focus on
    QTest::keyClick(plain, Qt::Key_K, Qt::ControlModifier);
    walks({"search ds"});
    QTest::keyClick(plain, Qt::Key_K, Qt::MetaModifier);
    walks({"search ds", "close search"});

    // K alone and Shift K go past both frame listeners to the page's own listener.
    order.clear();
    QTest::keyClick(plain, Qt::Key_K);
    EXPECT_EQ(order, (std::vector<QString>{"P1", "P2", "N3"}));
    QTest::keyClick(plain, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(order.back(), "N3");
}

TEST_F(ShortcutPage, TypingInATextFieldOpensNothing)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Question, Qt::ShiftModifier, 0);
    QTest::keyClicks(field, QStringLiteral("?"));
    EXPECT_EQ(field->text(), "??");
    EXPECT_FALSE(KeyboardShortcutsHelpDialog::isShownAlready(&dispatcher));
    // Even a key combination the field does not consume is not taken as a shortcut there.
    QKeyEvent ctrlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    for (const KeyPressListenerPtr &listener : dispatcher.processor().listeners()) {
        if (listener == p1 || listener == p2 || listener == n3)
            continue;
        EXPECT_TRUE(listener->ignoreWhileTextInputFocused);
    }
    EXPECT_TRUE(ShowSearchModalShortcutListener::matches(ctrlK));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ShortcutPage, OpenDialogFollowsRegistrations)
{
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Question, Qt::ShiftModifier);
    ASSERT_TRUE(KeyboardShortcutsHelpDialog::isShownAlready(&dispatcher));
    auto registrar = std::make_unique<KeyboardShortcutsRegistrar>(
        &shortcuts, Viewer3dKeyboardShortcuts::context());
    EXPECT_TRUE(waitUntil([&] {
        int shown = 0;
        for (QWidget *group : dispatcher.findChildren<QWidget *>("hv-common-shortcuts-group"))
            shown += group->isVisibleTo(&dispatcher) ? 1 : 0;
        return shown == 6;
    }));
    registrar.reset();
    EXPECT_TRUE(waitUntil([&] {
        int shown = 0;
        for (QWidget *group : dispatcher.findChildren<QWidget *>("hv-common-shortcuts-group"))
            shown += group->isVisibleTo(&dispatcher) ? 1 : 0;
        return shown == 1;
    }));
}
