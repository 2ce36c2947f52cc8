#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_focus_node.h"
#include "kestrum_ui_kit/inputs/search_text_field.h"

#include "kit_test_support.h"

#include <QLineEdit>

using namespace kestrum::ui_kit;
using namespace kit_test;

// An owner's node drives the field's focus look, and stays usable after the field is gone.
TEST(SearchTextFieldFocus, CallersNodeDrivesFocusAndSurvivesTheField)
{
    KitWindow host;
    host.window->activateWindow();
    KsFocusNode node;
    std::vector<bool> changes;
    QObject::connect(&node, &KsFocusNode::focusChanged, [&](bool f) { changes.push_back(f); });
    node.requestFocus(); // before any input: remembered
    {
        SearchTextFieldOptions options;
        options.focusNode = &node;
        SearchTextField field(options, host.window.get());
        field.show();
        QApplication::processEvents();
        EXPECT_EQ(field.focusNode(), &node);
        EXPECT_EQ(node.editor(), field.input());
        EXPECT_TRUE(field.isFocused());
        EXPECT_EQ(field.searchIconColor(), UIKitColor::getTextColor(&field));
        node.unfocus();
        EXPECT_FALSE(field.isFocused());
    }
    EXPECT_EQ(node.editor(), nullptr);
    EXPECT_FALSE(node.hasFocus());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // The same node binds to a new field.
    SearchTextFieldOptions options;
    options.focusNode = &node;
    SearchTextField again(options, host.window.get());
    EXPECT_EQ(node.editor(), again.input());
}

TEST(SearchTextFieldFocus, WithoutACallersNodeTheFieldOwnsOne)
{
    KitWindow host;
    auto *field = new SearchTextField({}, host.window.get());
    ASSERT_NE(field->focusNode(), nullptr);
    EXPECT_EQ(field->focusNode()->parent(), field);
    EXPECT_EQ(field->focusNode()->editor(), field->input());
}
