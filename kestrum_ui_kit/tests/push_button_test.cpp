#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"

#include <QVBoxLayout>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

QString hex(QRgb color)
{
    return QString::number(color, 16);
}

struct StyleCase
{
    UIKitButtonStyle style;
    bool dark;
    QRgb fill;   // probed inside the surface, left of the label
    QRgb border; // probed on the outermost column
};

TEST(UIKitButtonProbes, EveryStyleAndSizeHasItsHeightFillAndBorder)
{
    const StyleCase cases[] = {
        {UIKitButtonStyle::primary, false, 0xFFA422E1, 0xFFFFFFFF},
        {UIKitButtonStyle::primary, true, 0xFFA422E1, 0xFF121212},
        {UIKitButtonStyle::danger, false, 0xFFD93636, 0xFFFFFFFF},
        {UIKitButtonStyle::secondary, false, 0xFFFFFFFF, 0xFFE8E8E8},
        {UIKitButtonStyle::secondary, true, 0xFF121212, 0xFF2A2A2A},
        {UIKitButtonStyle::ghost, false, 0xFFFFFFFF, 0xFFFFFFFF},
        {UIKitButtonStyle::ghost, true, 0xFF121212, 0xFF121212},
    };
    const UIKitButtonSize sizes[] = {UIKitButtonSize::lg, UIKitButtonSize::md, UIKitButtonSize::sm,
                                     UIKitButtonSize::xs};
    for (const StyleCase &c : cases) {
        KitWindow host(c.dark);
        for (const UIKitButtonSize size : sizes) {
            SCOPED_TRACE((toString(c.style) + QLatin1Char(' ') + toString(size) +
                          (c.dark ? " dark" : " light"))
                             .toStdString());
            auto *button = new UIKitButton({.text = QStringLiteral("Save"),
                                            .style = c.style,
                                            .size = size,
                                            .onPressed = [] {}},
                                           host.window.get());
            button->move(20, 20);
            button->show();
            const UIKitButtonMetrics metrics = UIKitButton::metrics(size);
            EXPECT_EQ(button->height(), int(metrics.height));
            const QImage image = host.grab();
            const int middle = button->height() / 2;
            EXPECT_TRUE(near(pixelOf(image, button, QPoint(4, middle)), c.fill))
                << hex(pixelOf(image, button, QPoint(4, middle))).toStdString();
            EXPECT_TRUE(near(pixelOf(image, button, QPoint(0, middle)), c.border, 40))
                << hex(pixelOf(image, button, QPoint(0, middle))).toStdString();
            // Width: label + padding on both sides + the push button's own corner padding.
            EXPECT_GE(button->width(), int(2 * metrics.padding + 2 * 4));
            delete button;
        }
    }
}

TEST(UIKitButtonProbes, DisabledButtonsLookDisabledAndSecondaryKeepsItsBorder)
{
    KitWindow host;
    auto *secondary = new UIKitButton(
        {.text = QStringLiteral("Go"), .style = UIKitButtonStyle::secondary}, host.window.get());
    auto *ghost = new UIKitButton({.text = QStringLiteral("Go"),
                                   .style = UIKitButtonStyle::ghost,
                                   .onPressed = [] {},
                                   .enabled = false},
                                  host.window.get());
    secondary->move(10, 10);
    ghost->move(10, 80);
    secondary->show();
    ghost->show();
    EXPECT_TRUE(secondary->isDisabled());
    EXPECT_EQ(secondary->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(secondary->buttonStyle().color.rgba(), 0xFFD2D4D9u);
    EXPECT_EQ(secondary->content().color.rgba(), 0xFF9E9E9Eu);
    EXPECT_TRUE(secondary->buttonStyle().showBorder);
    EXPECT_EQ(secondary->buttonStyle().borderColor->rgba(), 0xFFE8E8E8u);
    EXPECT_FALSE(ghost->buttonStyle().showBorder);
    const QImage image = host.grab();
    EXPECT_TRUE(near(pixelOf(image, secondary, QPoint(6, secondary->height() / 2)), 0xFFD2D4D9));
}

TEST(UIKitButtonProbes, IconReplacesLabelAndExtraSmallMetricsHold)
{
    KitWindow host;
    UIKitButton iconOnly({.text = QStringLiteral("Hidden"),
                          .icon = UIKitIcon::solid(kit_icons::kCheck),
                          .onPressed = [] {}},
                         host.window.get());
    EXPECT_TRUE(iconOnly.content().text.isEmpty());
    EXPECT_FALSE(iconOnly.content().icon.isNull());
    UIKitButton small({.text = QStringLiteral("Add"),
                       .size = UIKitButtonSize::xs,
                       .leadingIcon = UIKitIcon::solid(kit_icons::kCheck),
                       .onPressed = [] {}},
                      host.window.get());
    EXPECT_EQ(small.height(), 28);
    EXPECT_EQ(small.content().iconSize, 12);
    EXPECT_EQ(small.content().gap, 6);
    EXPECT_EQ(small.content().horizontalPadding, 12);
    EXPECT_EQ(small.content().textStyle.pixelSize(), 12);
    UIKitButton ghost(
        {.text = QStringLiteral("Add"), .style = UIKitButtonStyle::ghost, .onPressed = [] {}},
        host.window.get());
    EXPECT_FALSE(ghost.buttonStyle().animatePress);
    EXPECT_EQ(ghost.content().textStyle.weight(), 700);
}

struct PressFixture : ::testing::Test
{
    KitWindow host;
    int actions = 0;
    UIKitPushButton *button = nullptr;

    void SetUp() override
    {
        PushButtonStyle style;
        style.color = QColor::fromRgba(0xFFA422E1);
        style.width = 120;
        style.height = 40;
        button = new UIKitPushButton(host.window.get(), style);
        button->setOnPressed([this] { ++actions; });
        button->move(50, 50);
        button->show();
    }
};

TEST_F(PressFixture, ActionComesAfterThePressAnimation)
{
    press(button);
    host.advance(20ms);
    release(button);
    host.advance(40ms);
    EXPECT_EQ(actions, 0) << "the action must wait for the 80 ms sink";
    EXPECT_GT(button->pressOffset(), 0.0);
    host.advance(30ms);
    EXPECT_EQ(actions, 1);
    host.advance(200ms);
    EXPECT_EQ(button->pressOffset(), 0.0);
    EXPECT_EQ(actions, 1);
}

TEST_F(PressFixture, ReleaseAfterTheSinkActsAtOnce)
{
    press(button);
    host.advance(150ms);
    EXPECT_EQ(actions, 0);
    release(button);
    EXPECT_EQ(actions, 1);
}

TEST_F(PressFixture, CancelledPressNeverActs)
{
    press(button);
    host.advance(30ms);
    moveTo(button, QPoint(-30, 5), true);
    EXPECT_EQ(button->pressOffset(), 0.0) << "a cancel resets the surface at once";
    release(button, QPoint(-30, 5));
    host.advance(300ms);
    EXPECT_EQ(actions, 0);
}

TEST_F(PressFixture, TwoQuickPressesGiveOneAction)
{
    press(button);
    host.advance(10ms);
    release(button);
    host.advance(10ms);
    press(button);
    host.advance(10ms);
    release(button);
    host.advance(400ms);
    EXPECT_EQ(actions, 1);
}

TEST_F(PressFixture, WithoutActionTheButtonIsInert)
{
    button->setOnPressed(nullptr);
    EXPECT_EQ(button->cursor().shape(), Qt::ForbiddenCursor);
    press(button);
    host.advance(100ms);
    EXPECT_EQ(button->pressOffset(), 0.0);
}

TEST(PushButtonSurface, ProgressDarkensItsShareAndFitContentPadsAPill)
{
    KitWindow host;
    PushButtonStyle style;
    style.color = QColor::fromRgba(0xFFFFFFFF);
    style.width = 200;
    style.height = 40;
    style.progress = 0.5;
    auto *button = new UIKitPushButton(host.window.get(), style);
    button->move(10, 10);
    button->show();
    const QImage image = host.grab();
    const QRgb left = pixelOf(image, button, QPoint(50, 20));
    const QRgb right = pixelOf(image, button, QPoint(150, 20));
    EXPECT_LT(qRed(left), 200);
    EXPECT_TRUE(near(right, 0xFFFFFFFF));

    PushButtonStyle pill;
    pill.color = QColor::fromRgba(0xFFA422E1);
    pill.height = 40;
    pill.borderRadius = 9999;
    pill.fitContent = true;
    PushButtonContent content;
    content.text = QStringLiteral("Pill");
    content.textStyle = UIKitTheme::ksButton();
    UIKitPushButton fitted(host.window.get(), pill, content);
    const double label = QFontMetricsF(content.textStyle.font).horizontalAdvance(content.text);
    EXPECT_NEAR(fitted.sizeHint().width(), label + 2 * 10, 1.0);
}

TEST(TypedButtons, FollowTheirFixedConfigurations)
{
    KitWindow host;
    std::unique_ptr<UIKitPushButton> one(
        makeButtonTypeOne({.onPressed = [] {}, .text = QStringLiteral("One")}, host.window.get()));
    EXPECT_EQ(one->height(), 48);
    EXPECT_EQ(one->buttonStyle().color.rgba(), 0xFFA422E1u);
    EXPECT_EQ(one->content().color.rgba(), 0xFFFFFFFFu);
    std::unique_ptr<UIKitPushButton> glass(makeButtonTypeOne(
        {.onPressed = [] {}, .text = QStringLiteral("Glass"), .color = QColor(Qt::transparent)},
        host.window.get()));
    EXPECT_NE(glass->content().color.rgba(), 0xFFFFFFFFu);
    std::unique_ptr<UIKitPushButton> three(
        makeButtonTypeThree({.text = QStringLiteral("Three")}, host.window.get()));
    EXPECT_EQ(three->buttonStyle().color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(three->content().color.rgba(), 0xFF141821u);
    EXPECT_FALSE(three->isInteractive());
    std::unique_ptr<UIKitPushButton> five(
        makeButtonTypeFive({.text = QStringLiteral("Five")}, host.window.get()));
    EXPECT_EQ(five->buttonStyle().color.rgba(), 0xFFD2D4D9u);
    EXPECT_FALSE(five->buttonStyle().animatePress);
}

} // namespace
