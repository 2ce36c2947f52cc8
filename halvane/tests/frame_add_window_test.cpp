#include "halvane/frame/toolbar_add_window_button.h"

#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "testing/test_helpers.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace halvane::frame;
using namespace kestrum::ui_kit;
using testing_support::processEvents;

namespace {

// A layout that records the windows it was given and owns their content.
class RecordingLayout final : public AddWindowTarget
{
public:
    void addWindow(AddedWindowDefinition window) override
    {
        window.content->setParent(&host);
        added.push_back(window);
    }

    QWidget host;
    std::vector<AddedWindowDefinition> added;
};

std::vector<AddWindowChoice> demoChoices(int *built)
{
    std::vector<AddWindowChoice> choices;
    for (int n : {10, 20, 30}) {
        choices.push_back({QStringLiteral("Add #%1").arg(n), UIKitIcon::light(0xF2D0), [n, built] {
                               ++*built;
                               return NewWindowFrame{QStringLiteral("sensor-%1").arg(n),
                                                     new QLabel(QString::number(n))};
                           }});
    }
    return choices;
}

// The button with the demo choices, shown in a window so that its menu can open.
struct ShownButton
{
    RecordingLayout layout;
    int built = 0;
    QWidget window;
    ToolbarAddWindowButton *button =
        new ToolbarAddWindowButton(layout, demoChoices(&built), &window);

    ShownButton()
    {
        window.resize(600, 400);
        window.show();
        processEvents();
    }
};

UIKitDropdownMenuBody *openMenu(ToolbarAddWindowButton &button)
{
    button.dropdown()->controller()->showMenu();
    processEvents();
    QWidget *layer = button.dropdown()->menu()->popupMenu()->menuLayer();
    return layer ? layer->findChild<UIKitDropdownMenuBody *>() : nullptr;
}

} // namespace

TEST(ToolbarAddWindowButton, MenuListsATitleADividerAndTheChoicesInOrder)
{
    ShownButton shown;
    ToolbarAddWindowButton *button = shown.button;
    EXPECT_EQ(button->dropdown()->button()->size(), QSize(51, 51));

    UIKitDropdownMenuBody *body = openMenu(*button);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width(), 200);
    const auto &items = body->items();
    ASSERT_EQ(items.size(), 5u);
    ASSERT_TRUE(std::holds_alternative<UIKitDropdownMenuTitleItem>(items[0].value));
    EXPECT_EQ(std::get<UIKitDropdownMenuTitleItem>(items[0].value).text, "Add Window");
    EXPECT_TRUE(std::holds_alternative<UIKitDropdownMenuDividerItem>(items[1].value));
    QStringList labels;
    for (std::size_t i = 2; i < items.size(); ++i)
        labels << std::get<UIKitDropdownMenuButtonItem>(items[i].value).label;
    EXPECT_EQ(labels, (QStringList{"Add #10", "Add #20", "Add #30"}));
    EXPECT_EQ(shown.built, 0) << "windows are built only when chosen";
}

TEST(ToolbarAddWindowButton, ChoosingAnEntryAddsExactlyOneWindowAtARateOfPointTwo)
{
    ShownButton shown;
    RecordingLayout &layout = shown.layout;
    ToolbarAddWindowButton *button = shown.button;

    UIKitDropdownMenuBody *body = openMenu(*button);
    ASSERT_NE(body, nullptr);
    body->pressRow(3); // "Add #20"
    processEvents();
    ASSERT_EQ(layout.added.size(), 1u);
    EXPECT_EQ(shown.built, 1);
    const AddedWindowDefinition &added = layout.added.front();
    EXPECT_EQ(added.id, "sensor-20");
    EXPECT_FALSE(added.minimized);
    EXPECT_EQ(added.sizeRatePermille, 200);
    ASSERT_NE(qobject_cast<QLabel *>(added.content), nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(added.content)->text(), "20");

    button->choose(2);
    ASSERT_EQ(layout.added.size(), 2u);
    EXPECT_EQ(layout.added.back().id, "sensor-30");
    EXPECT_NE(layout.added.back().content, added.content) << "every choice builds a new window";
}

TEST(ToolbarAddWindowButton, ChoicesThatGiveNoWindowAddNothing)
{
    RecordingLayout layout;
    std::vector<AddWindowChoice> choices = {
        {QStringLiteral("no builder"), UIKitIcon::light(0x2B), {}},
        {QStringLiteral("no frame"), UIKitIcon::light(0x2B),
         [] {
             return NewWindowFrame{QStringLiteral("s"), nullptr};
         }},
    };
    ToolbarAddWindowButton button(layout, std::move(choices));
    for (std::size_t index : {std::size_t{0}, std::size_t{1}, std::size_t{7}})
        button.choose(index);
    EXPECT_TRUE(layout.added.empty());
}
