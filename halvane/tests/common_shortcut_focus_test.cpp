// Page-wide keys delivered as real key events: the order of the listeners and what a focused
// text field keeps for itself.
#include "frame_shortcut_page_fixture.h"

#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"
#include "halvane/frame/global_shortcut_listeners.h"
#include "halvane/frame/keyboard_shortcuts_help_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <algorithm>

using namespace halvane;
using namespace halvane::frame;
using testing_support::processEvents;

namespace {

// Two priority listeners beside the page, the frame's help and search listeners around it and
// two normal listeners inside it, over a text field and a focusable plain widget.
class ShortcutFocusTest : public frame_test::ShortcutPageFixture
{
protected:
    void SetUp() override
    {
        ShortcutPageFixture::SetUp();
        buildPage(recorder("P1", true), recorder("P2", true),
                  {recorder("N1", false), recorder("N2", false)});
    }
};

} // namespace

TEST_F(ShortcutFocusTest, UnclaimedKeyVisitsPriorityThenNormalListenersInOrder)
{
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_J);
    EXPECT_EQ(order, (std::vector<QString>{"P1", "P2", "N1", "N2"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ShortcutFocusTest, FrameShortcutsStopTheWalkBeforeThePageListeners)
{
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(calls, (std::vector<QString>{"search ds"}));
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "P2") << "the search shortcut was passed on to the page";
    order.clear();
    QTest::keyClick(plain, Qt::Key_Question, Qt::ShiftModifier);
    EXPECT_TRUE(KeyboardShortcutsHelpDialog::isShownAlready(&dispatcher));
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "P2") << "the help shortcut was passed on to the page";
}

TEST_F(ShortcutFocusTest, FocusedTextFieldKeepsQuestionMarkAndControlK)
{
    field->setFocus();
    processEvents();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Question, Qt::ShiftModifier, 0);
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Slash, Qt::ShiftModifier);
    processEvents();
    EXPECT_FALSE(KeyboardShortcutsHelpDialog::isShownAlready(&dispatcher));
    EXPECT_TRUE(calls.empty()) << calls.front().toStdString();
    EXPECT_TRUE(field->text().startsWith(QLatin1Char('?'))) << field->text().toStdString();
    // The keys did pass the dispatcher: listeners that do not mind text input saw them (QTest
    // presses the modifier keys too).
    EXPECT_GE(std::count(order.begin(), order.end(), QStringLiteral("P1")), 3);
    // Back on a plain widget the same keys work again.
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(calls, (std::vector<QString>{"search ds"}));
}
