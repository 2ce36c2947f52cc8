#include "kestrum_ui_kit/forms/ui_kit_form_field_title.h"
#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"
#include "kestrum_ui_kit/forms/ui_kit_web_form_field_frame.h"

#include "kit_test_support.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(FormFieldFrame, FieldStartsEightPixelsBelowAWrappedDescription)
{
    KitWindow host;
    auto *field = new QWidget;
    field->setFixedHeight(30);
    auto *frame = new UIKitWebFormFieldFrame(
        QStringLiteral("Bucket name"), field,
        QString("The bucket holds the uploaded files of the dataset. ").repeated(6), nullptr,
        host.window.get());
    frame->setFixedWidth(200);
    frame->show();
    frame->adjustSize();
    QApplication::processEvents();
    EXPECT_EQ(static_cast<QLabel *>(frame->titleView())->text(), QStringLiteral("BUCKET NAME"));
    const QRect description = frame->descriptionView()->geometry();
    EXPECT_GT(description.height(), QFontMetrics(frame->descriptionView()->font()).height() * 2);
    EXPECT_EQ(field->geometry().top(), description.bottom() + 1 + 8);
}

TEST(ControlledTextFormField, OutlinesByAccentErrorAndMode)
{
    const auto plain = ControlledTextFormFieldLook::of(std::nullopt, false, false);
    EXPECT_EQ(plain.restingOutline.rgba(), 0xFFE8E8E8u);
    EXPECT_EQ(plain.focusedOutline.rgba(), 0xFFA422E1u);
    const auto accent = ControlledTextFormFieldLook::of(QColor(Qt::green), false, true);
    EXPECT_EQ(accent.restingOutline.rgba(), 0xFF2A2A2Au);
    EXPECT_EQ(accent.focusedOutline, QColor(Qt::green));
    EXPECT_EQ(accent.cursor, QColor(Qt::green));
    const auto errorLight = ControlledTextFormFieldLook::of(std::nullopt, true, false);
    EXPECT_EQ(errorLight.restingOutline.rgba(), 0xFFD93636u);
    EXPECT_EQ(errorLight.focusedOutline.rgba(), 0xFFD93636u);
    EXPECT_EQ(errorLight.errorText.rgba(), 0xFF540404u);
    EXPECT_EQ(ControlledTextFormFieldLook::of(std::nullopt, true, true).errorText.rgba(),
              0xFFD93636u);
}

TEST(ControlledTextFormField, SecretHasOneLineAndPlainGrows)
{
    KitWindow host;
    ControlledTextFormFieldOptions secret;
    secret.obscureText = true;
    UIKitWebControlledTextFromField secretField(secret, host.window.get());
    EXPECT_FALSE(secretField.isMultiLine());

    std::vector<QString> edits;
    ControlledTextFormFieldOptions plain;
    plain.onChanged = [&](const QString &text) { edits.push_back(text); };
    auto *field = new UIKitWebControlledTextFromField(plain, host.window.get());
    field->setFixedWidth(300);
    field->show();
    QApplication::processEvents();
    const int oneLine = field->editor()->height();
    static_cast<QPlainTextEdit *>(field->editor())->setPlainText("a\nb\nc\nd");
    QApplication::processEvents();
    EXPECT_GT(field->editor()->height(), oneLine * 2);
    EXPECT_EQ(edits.back(), QStringLiteral("a\nb\nc\nd"));
}
