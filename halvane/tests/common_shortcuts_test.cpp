#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/common/shortcuts/keyboard_shortcuts_registrar.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"

#include "testing/test_helpers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace halvane;

namespace {

struct Calls
{
    std::vector<QString> order;

    KeyPressListenerPtr make(const QString &name, bool priority,
                             KeyEventResult result = KeyEventResult::ignored,
                             bool ignoreWhileTyping = true)
    {
        return std::make_shared<KeyPressListener>(
            KeyPressListener{[this, name, result](const QKeyEvent &) {
                                 order.push_back(name);
                                 return result;
                             },
                             ignoreWhileTyping, priority});
    }
};

QKeyEvent keyA()
{
    return QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
}

} // namespace

TEST(PageWideKeyEventsProcessor, AsksPriorityListenersFirstEachInRegistrationOrder)
{
    PageWideKeyEventsProcessor processor([] { return false; });
    Calls calls;
    processor.addListener(calls.make("P1", true));
    processor.addListener(calls.make("N1", false));
    processor.addListener(calls.make("P2", true));
    processor.addListener(calls.make("N2", false));
    const QKeyEvent event = keyA();
    EXPECT_EQ(processor.onKeyEvent(event), KeyEventResult::ignored);
    EXPECT_EQ(calls.order, (std::vector<QString>{"P1", "P2", "N1", "N2"}));
}

TEST(PageWideKeyEventsProcessor, StopsAtHandledOrSkipAndReportsWhich)
{
    struct Case
    {
        const char *name;
        KeyEventResult second;
        std::vector<QString> asked;
    };
    const Case cases[] = {
        {"handled", KeyEventResult::handled, {"A", "B"}},
        {"skip remaining", KeyEventResult::skipRemainingHandlers, {"A", "B"}},
        {"ignored", KeyEventResult::ignored, {"A", "B", "C"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PageWideKeyEventsProcessor processor([] { return false; });
        Calls calls;
        processor.addListener(calls.make("A", false));
        processor.addListener(calls.make("B", false, c.second));
        processor.addListener(calls.make("C", false));
        const QKeyEvent event = keyA();
        EXPECT_EQ(processor.onKeyEvent(event), c.second);
        EXPECT_EQ(calls.order, c.asked);
    }
    PageWideKeyEventsProcessor empty([] { return false; });
    const QKeyEvent event = keyA();
    EXPECT_EQ(empty.onKeyEvent(event), KeyEventResult::ignored);
}

TEST(PageWideKeyEventsProcessor, SkipsTypingSensitiveListenersWhileATextFieldHasFocus)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *plain = new QWidget(&window);
    plain->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(field);
    layout->addWidget(plain);
    EXPECT_TRUE(PageWideKeyEventsProcessor::isTextInputWidget(field));
    EXPECT_FALSE(PageWideKeyEventsProcessor::isTextInputWidget(plain));
    EXPECT_FALSE(PageWideKeyEventsProcessor::isTextInputWidget(nullptr));

    bool typing = true;
    PageWideKeyEventsProcessor processor([&] { return typing; });
    Calls calls;
    processor.addListener(calls.make("skipsWhileTyping", true, KeyEventResult::handled, true));
    processor.addListener(calls.make("alwaysAsked", false, KeyEventResult::handled, false));
    const QKeyEvent event = keyA();
    EXPECT_EQ(processor.onKeyEvent(event), KeyEventResult::handled);
    typing = false;
    processor.onKeyEvent(event);
    EXPECT_EQ(calls.order, (std::vector<QString>{"alwaysAsked", "skipsWhileTyping"}));
}

TEST(PageWideKeyboardEventsDispatcher, UnconsumedKeysBubbleToListenersOfViewsBelow)
{
    PageWideKeyboardEventsDispatcher dispatcher;
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    Calls calls;
    const auto listener = calls.make("view", false, KeyEventResult::handled);
    auto *button = new QWidget;
    button->setFocusPolicy(Qt::StrongFocus);
    auto *view = new PageWideKeyPressListenerView(button, listener);
    auto *field = new QLineEdit;
    pageLayout->addWidget(view);
    pageLayout->addWidget(field);
    dispatcher.setChild(page);
    dispatcher.show();
    ASSERT_EQ(dispatcher.processor().listeners().size(), 1u) << "the view registers once mounted";

    button->setFocus();
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(calls.order.size(), 2u) << "press and release reach the listener";

    // A key typed into the text field is consumed there and never reaches the dispatcher.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_B);
    EXPECT_EQ(calls.order.size(), 2u);
    EXPECT_EQ(field->text(), "b");

    // Replacing the listener object moves the registration; the view's destruction ends it.
    Calls other;
    view->setListener(other.make("other", false));
    ASSERT_EQ(dispatcher.processor().listeners().size(), 1u);
    EXPECT_NE(dispatcher.processor().listeners().front(), listener);
    delete view;
    EXPECT_TRUE(dispatcher.processor().listeners().empty());
}

TEST(PageWideKeyPressListenerView, ReplacedPriorityListenerGoesBehindOtherPriorityListeners)
{
    PageWideKeyboardEventsDispatcher dispatcher;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    Calls calls;
    auto *first = new PageWideKeyPressListenerView(nullptr, calls.make("P1", true));
    auto *second = new PageWideKeyPressListenerView(nullptr, calls.make("P2", true));
    layout->addWidget(first);
    layout->addWidget(second);
    dispatcher.setChild(page);
    first->setListener(calls.make("P1b", true));
    const QKeyEvent event = keyA();
    PageWideKeyEventsProcessor copy([] { return false; });
    for (const auto &l : dispatcher.processor().listeners())
        copy.addListener(l);
    copy.onKeyEvent(event);
    EXPECT_EQ(calls.order, (std::vector<QString>{"P2", "P1b"}));
}

TEST(KeyboardShortcutsCubit, KeepsFirstRegistrationPerNameAndListsGroupsInOrder)
{
    KeyboardShortcutsCubit cubit;
    const KeyboardShortcutGroup viewer{
        "Camera", 0xF047, {KeyboardShortcut::single("Forward", ShortcutKey::text("W"))}};
    const KeyboardShortcutGroup detail{
        "Item", 0xF06E, {KeyboardShortcut::single("Next", ShortcutKey::text("N"))}};
    cubit.registerContext({"3D Viewer", {viewer}});
    cubit.registerContext({"Item Detail", {detail}});
    cubit.registerContext({"3D Viewer", {detail}});
    EXPECT_EQ(cubit.state().allGroups(), (std::vector<KeyboardShortcutGroup>{
                                             GlobalKeyboardShortcuts::general(), viewer, detail}));
    cubit.unregisterContext("3D Viewer");
    EXPECT_EQ(cubit.state().contexts.size(), 1u);
    EXPECT_EQ(cubit.state().contexts.front().name, "Item Detail");
}

TEST(KeyboardShortcutsRegistrar, SharedNamesDisappearWithEitherRegistrar)
{
    KeyboardShortcutsCubit cubit;
    auto first = std::make_unique<KeyboardShortcutsRegistrar>(
        &cubit, KeyboardShortcutsContext{"3D Viewer", {}});
    KeyboardShortcutsRegistrar second(&cubit,
                                      KeyboardShortcutsContext{"3D Viewer", {{"Other", 0, {}}}});
    EXPECT_EQ(cubit.state().contexts.size(), 1u);
    first.reset();
    EXPECT_TRUE(cubit.state().contexts.empty())
        << "the other registrar is still shown, yet the context is gone";

    // New groups under the same name change nothing; a new name moves the registration.
    second.setContext({"3D Viewer", {{"Changed", {}}}});
    EXPECT_TRUE(cubit.state().contexts.empty());
    second.setContext({"Item Detail", {}});
    ASSERT_EQ(cubit.state().contexts.size(), 1u);
    EXPECT_EQ(cubit.state().contexts.front().name, "Item Detail");

    KeyboardShortcutsRegistrar outsideAFrame(nullptr, KeyboardShortcutsContext{"Lonely", {}});
    EXPECT_EQ(outsideAFrame.context().name, "Lonely");
}
