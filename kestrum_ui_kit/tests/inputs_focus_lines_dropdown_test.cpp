// Text field lines, input kinds and owner focus; the thin form dropdown.
#include "kit_test_support.h"

#include "kestrum_ui_kit/inputs/ks_focus_node.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_dropdown_button_form_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(TextFieldLines, SeveralLinesGiveAMultiLineEditorThatFollowsTheController)
{
    KitWindow host;
    std::vector<QString> edits;
    KsTextEditingController controller(QStringLiteral("one\ntwo"));
    KsTextFieldOptions options;
    options.maxLines = 4;
    options.controller = &controller;
    options.onChanged = [&](const QString &text) { edits.push_back(text); };
    KsTextField field(options, host.window.get());
    field.show();
    ASSERT_EQ(field.input(), nullptr);
    ASSERT_NE(field.multiLineInput(), nullptr);
    EXPECT_EQ(field.multiLineInput()->toPlainText(), QStringLiteral("one\ntwo"));
    const int line = QFontMetrics(field.multiLineInput()->font()).lineSpacing();
    EXPECT_GE(field.multiLineInput()->height(), 4 * line);
    // Taller than the compact single-line box.
    EXPECT_GT(field.box()->height(), 40);
    controller.setText(QStringLiteral("owner"));
    EXPECT_EQ(field.multiLineInput()->toPlainText(), QStringLiteral("owner"));
    EXPECT_TRUE(edits.empty()); // the owner's change is not an edit
    field.multiLineInput()->setFocus();
    field.multiLineInput()->moveCursor(QTextCursor::End);
    QTest::keyClick(field.multiLineInput(), Qt::Key_X);
    EXPECT_EQ(controller.text(), QStringLiteral("ownerx"));
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back(), QStringLiteral("ownerx"));
}

TEST(TextFieldLines, OneLineKeepsTheLineEditorAndTheInputKindIsPassedOn)
{
    struct Case
    {
        KsTextInputType type;
        Qt::InputMethodHints expected;
    };
    const Case cases[] = {
        {KsTextInputType::text, Qt::ImhNone},
        {KsTextInputType::number, Qt::ImhFormattedNumbersOnly},
        {KsTextInputType::phone, Qt::ImhDialableCharactersOnly},
        {KsTextInputType::emailAddress, Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase},
        {KsTextInputType::url, Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase},
    };
    KitWindow host;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        KsTextFieldOptions options;
        options.keyboardType = c.type;
        KsTextField field(options, host.window.get());
        ASSERT_NE(field.input(), nullptr);
        EXPECT_EQ(field.multiLineInput(), nullptr);
        EXPECT_EQ(field.input()->inputMethodHints(), c.expected);
    }
}

TEST(TextFieldFocus, AnOwnersNodeDrivesTheFocusedLookAndOutlivesTheField)
{
    KitWindow host;
    host.window->activateWindow();
    KsFocusNode node;
    std::vector<bool> changes;
    QObject::connect(&node, &KsFocusNode::focusChanged, [&](bool f) { changes.push_back(f); });
    node.requestFocus(); // before any editor: remembered
    {
        KsTextFieldOptions options;
        options.focusNode = &node;
        KsTextField field(options, host.window.get());
        field.show();
        QApplication::processEvents();
        EXPECT_EQ(field.focusNode(), &node);
        EXPECT_EQ(node.editor(), field.input());
        EXPECT_TRUE(node.hasFocus());
        EXPECT_TRUE(field.isFocused());
        EXPECT_EQ(field.look().outlineWidth, 2);
        node.unfocus();
        EXPECT_FALSE(field.isFocused());
        EXPECT_EQ(field.look().outlineWidth, 1);
    }
    // The field is gone; the node is the owner's and reports no editor.
    EXPECT_EQ(node.editor(), nullptr);
    EXPECT_FALSE(node.hasFocus());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(DropdownButtonFormField, ShowsTheOwnersValueReportsPicksAndGuardsIndexes)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark);
        std::vector<QVariant> changes;
        UIKitWebDropdownButtonFormFieldOptions options;
        options.items = {{"One", 1}, {"Two", 2}, {"Three", 3}};
        options.value = 2;
        options.onChanged = [&](const QVariant &v) { changes.push_back(v); };
        options.errorText = QStringLiteral("Pick one");
        auto *field = new UIKitWebDropdownButtonFormField(options, host.window.get());
        field->show();
        EXPECT_EQ(field->shownIndex(), 1);
        EXPECT_TRUE(field->comboBox()->isEnabled());
        EXPECT_TRUE(field->errorView()->isVisible());
        EXPECT_EQ(field->errorView()->palette().color(QPalette::WindowText).rgba(),
                  dark ? 0xFFD93636u : 0xFF540404u);
        EXPECT_EQ(field->textStyle().pixelSize(), UIKitTheme::ksBodyRegular().pixelSize());
        field->pick(2);
        EXPECT_EQ(changes, std::vector<QVariant>{3});
        EXPECT_EQ(field->shownIndex(), 1); // still the owner's value until it passes a new one
        field->pick(3);
        field->pick(-1);
        EXPECT_EQ(changes.size(), 1u);

        options.value = 42; // a value no item has
        options.onChanged = nullptr;
        options.errorText.reset();
        field->setOptions(options);
        EXPECT_EQ(field->shownIndex(), -1);
        EXPECT_FALSE(field->comboBox()->isEnabled());
        EXPECT_FALSE(field->errorView()->isVisible());
        field->pick(0);
        EXPECT_EQ(changes.size(), 1u);
    }
}
