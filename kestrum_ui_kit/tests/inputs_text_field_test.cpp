#include "kestrum_ui_kit/inputs/ks_text_editing_controller.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"

#include "kit_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(TextFieldLook, FiveStatesInBothModes)
{
    struct Case
    {
        const char *name;
        bool enabled, readOnly, error, focused, dark;
        KsTextFieldState state;
        QRgb fill, outline;
        int width;
        double opacity;
    };
    const Case cases[] = {
        {"disabled", false, false, true, false, false, KsTextFieldState::disabled, 0xFFF7F9FC,
         0xFFE6E8ED, 1, 0.6},
        {"error at rest", true, false, true, false, false, KsTextFieldState::error, 0xFFFFFFFF,
         0xFFD93636, 1, 1},
        {"error focused", true, false, true, true, true, KsTextFieldState::error, 0xFF1B1B1B,
         0xFFD93636, 2, 1},
        {"focused", true, false, false, true, false, KsTextFieldState::focused, 0xFFFFFFFF,
         0xFFB8BABF, 2, 1},
        {"focused dark", true, false, false, true, true, KsTextFieldState::focused, 0xFF1B1B1B,
         0xFF9C9FA6, 2, 1},
        {"enabled dark", true, false, false, false, true, KsTextFieldState::enabled, 0xFF1B1B1B,
         0xFF41454D, 1, 1},
        {"read-only", true, true, false, false, true, KsTextFieldState::readOnly, 0xFF292C33,
         0xFFE6E8ED, 1, 1},
        {"read-only with error keeps the disabled outline", true, true, true, false, false,
         KsTextFieldState::error, 0xFFFFFFFF, 0xFFE6E8ED, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto look = KsTextFieldLook::of(c.enabled, c.readOnly, c.error, c.focused, c.dark);
        EXPECT_EQ(look.state, c.state);
        EXPECT_EQ(look.fill.rgba(), c.fill);
        EXPECT_EQ(look.outline.rgba(), c.outline);
        EXPECT_EQ(look.outlineWidth, c.width);
        EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
    }
}

TEST(TextField, CompactHeightsBySizeAndEmptyLabelIsCompact)
{
    KitWindow host;
    const std::pair<KsTextFieldSize, int> sizes[] = {{KsTextFieldSize::lg, 48},
                                                     {KsTextFieldSize::md, 40},
                                                     {KsTextFieldSize::sm, 35},
                                                     {KsTextFieldSize::xs, 28}};
    for (const auto &[size, height] : sizes) {
        SCOPED_TRACE(height);
        KsTextFieldOptions options;
        options.label = QString();
        options.size = size;
        KsTextField field(options, host.window.get());
        field.show();
        QApplication::processEvents();
        EXPECT_EQ(field.box()->height(), height);
        EXPECT_EQ(field.labelView(), nullptr);
    }
}

TEST(TextField, ErrorHidesHelperAndTurnsTheLabelRed)
{
    KitWindow host;
    KsTextFieldOptions options;
    options.label = QStringLiteral("E-mail");
    options.helperText = QStringLiteral("We never share it");
    options.errorText = QStringLiteral("Invalid email format");
    KsTextField field(options, host.window.get());
    EXPECT_EQ(field.messageView()->text(), QStringLiteral("Invalid email format"));
    EXPECT_EQ(field.labelColor(), QColor::fromRgba(0xFFD93636));
    options.errorText.reset();
    field.setOptions(options);
    EXPECT_EQ(field.messageView()->text(), QStringLiteral("We never share it"));
}

TEST(TextField, ReadOnlyAndDisabledCannotBeEdited)
{
    KitWindow host;
    KsTextFieldOptions options;
    options.readOnly = true;
    KsTextField readOnly(options, host.window.get());
    EXPECT_FALSE(readOnly.input()->isEnabled());
    EXPECT_EQ(readOnly.input()->focusPolicy(), Qt::NoFocus);
    EXPECT_DOUBLE_EQ(readOnly.look().opacity, 1);
    options.readOnly = false;
    options.enabled = false;
    KsTextField disabled(options, host.window.get());
    EXPECT_EQ(disabled.inputTextColor(), QColor::fromRgba(0xFFB8BABF));
    EXPECT_DOUBLE_EQ(disabled.look().opacity, 0.6);
}

TEST(TextField, InitialValueAndControllers)
{
    KitWindow host;
    std::vector<QString> edits;
    KsTextFieldOptions options;
    options.initialValue = QStringLiteral("abc");
    options.onChanged = [&](const QString &text) { edits.push_back(text); };
    KsTextField own(options, host.window.get());
    EXPECT_EQ(own.input()->text(), QStringLiteral("abc"));
    own.input()->setCursorPosition(1);
    options.initialValue = QStringLiteral("abc"); // same text: nothing set, cursor stays
    own.setOptions(options);
    EXPECT_EQ(own.input()->cursorPosition(), 1);
    options.initialValue = QStringLiteral("xyz");
    own.setOptions(options);
    EXPECT_EQ(own.input()->text(), QStringLiteral("xyz"));
    own.input()->setFocus();
    QTest::keyClick(own.input(), Qt::Key_Q);
    EXPECT_EQ(edits.back(), QStringLiteral("xyzq"));

    KsTextEditingController controller(QStringLiteral("kept"));
    {
        KsTextFieldOptions external;
        external.controller = &controller;
        external.initialValue = QStringLiteral("ignored");
        KsTextField field(external, host.window.get());
        EXPECT_EQ(field.input()->text(), QStringLiteral("kept"));
        external.initialValue = QStringLiteral("still ignored");
        field.setOptions(external);
        EXPECT_EQ(field.input()->text(), QStringLiteral("kept"));
        controller.setText(QStringLiteral("from owner"));
        EXPECT_EQ(field.input()->text(), QStringLiteral("from owner"));
    }
    controller.setText(QStringLiteral("after")); // the field is gone; the controller lives
    EXPECT_EQ(controller.text(), QStringLiteral("after"));
}
