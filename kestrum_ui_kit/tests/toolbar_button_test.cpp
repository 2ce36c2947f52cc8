#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_action_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_plain_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

struct ToolbarFixture : ::testing::Test
{
    KitWindow host;
    int pressed = 0;
    std::vector<qint64> holds;
    UIKitWebBaseToolbarButton *button = nullptr;

    ToolbarButtonOptions options()
    {
        ToolbarButtonOptions o;
        o.color = QColor::fromRgba(0xFFF5F5F5);
        o.tapColor = QColor::fromRgba(0xFFF7E5FF);
        o.hoverColor = QColor::fromRgba(0xFFF0F2F7);
        o.width = 40;
        o.height = 32;
        o.tooltip = QStringLiteral("Zoom in");
        o.onPressed = [this] { ++pressed; };
        o.onHold = [this] { holds.push_back(host.clock.monotonicMs()); };
        o.icon = UIKitIcon::solid(kit_icons::kCheck);
        return o;
    }

    void SetUp() override
    {
        button = new UIKitWebBaseToolbarButton(options(), host.window.get());
        button->move(100, 100);
        button->show();
    }
};

TEST_F(ToolbarFixture, HoldRepeatsAfterTheDelayAtTheInterval)
{
    press(button);
    host.advance(499ms);
    EXPECT_TRUE(holds.empty());
    host.advance(1ms);
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0], 500);
    host.advance(200ms);
    EXPECT_EQ(holds, (std::vector<qint64>{500, 600, 700}));
    release(button);
    EXPECT_EQ(pressed, 1) << "released after the sink: the tap action runs once, after the holds";
    host.advance(500ms);
    EXPECT_EQ(holds.size(), 3u);
    EXPECT_EQ(pressed, 1);
}

TEST_F(ToolbarFixture, ShortPressNeverHolds)
{
    press(button);
    host.advance(350ms);
    release(button);
    host.advance(1000ms);
    EXPECT_TRUE(holds.empty());
    EXPECT_EQ(pressed, 1);
}

TEST_F(ToolbarFixture, ActionWaitsForThePressAnimationAndTwoQuickPressesActOnce)
{
    press(button);
    host.advance(10ms);
    release(button);
    EXPECT_EQ(pressed, 0);
    host.advance(10ms);
    press(button);
    host.advance(10ms);
    release(button);
    // The second press restarts the sink from where it was; the first press's wait is dropped.
    host.advance(20ms);
    EXPECT_EQ(pressed, 0);
    host.advance(80ms);
    EXPECT_EQ(pressed, 1);
    host.advance(500ms);
    EXPECT_EQ(pressed, 1);
}

TEST_F(ToolbarFixture, CancelResetsTheChildAndCallsNothing)
{
    press(button);
    host.advance(450ms);
    moveTo(button, QPoint(-50, -50), true);
    EXPECT_EQ(button->childOffset(), -2.0);
    release(button, QPoint(-50, -50));
    host.advance(1000ms);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(holds.empty());
}

TEST_F(ToolbarFixture, BackgroundFollowsPressHoverFocusRest)
{
    EXPECT_EQ(button->currentColor().rgba(), 0xFFF5F5F5u);
    button->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(button->currentColor().rgba(), 0xFF88FB75u);
    enter(button);
    EXPECT_EQ(button->currentColor().rgba(), 0xFFF0F2F7u);
    press(button);
    EXPECT_EQ(button->currentColor().rgba(), 0xFFF7E5FFu);
    const QImage image = host.grab();
    EXPECT_TRUE(near(pixelOf(image, button, QPoint(3, 16)), 0xFFF7E5FF));
    release(button);
    leave(button);
    EXPECT_EQ(button->currentColor().rgba(), 0xFF88FB75u);
}

TEST_F(ToolbarFixture, TooltipWaitsAndPlacesBelowTheCentre)
{
    enter(button);
    host.advance(399ms);
    ASSERT_NE(button->tooltip(), nullptr);
    EXPECT_FALSE(button->tooltip()->isShown());
    host.advance(1ms);
    ASSERT_TRUE(button->tooltip()->isShown());
    const QWidget *bubble = button->tooltip()->bubble();
    EXPECT_EQ(bubble->objectName(), QStringLiteral("hv-tooltip"));
    EXPECT_EQ(bubble->parentWidget(), host.window.get());
    const QPoint centre = button->geometry().center();
    EXPECT_NEAR(bubble->y(), button->y() + 16 + 32, 1);
    EXPECT_NEAR(bubble->geometry().center().x(), centre.x(), 1);
    // Inverted box: background in the text colour, once it has faded in.
    host.advance(200ms);
    const QImage image = host.grab();
    EXPECT_TRUE(near(pixelOf(image, bubble, QPoint(2, bubble->height() / 2)), 0xFF000000, 30));
    leave(button);
    EXPECT_FALSE(button->tooltip()->isShown());
}

TEST(TooltipPlacement, GoesAboveWhenBelowDoesNotFitAndStaysOnScreen)
{
    const QSize host(400, 300);
    const QSize bubble(100, 20);
    EXPECT_EQ(UIKitTooltip::placement(QRect(100, 100, 40, 40), bubble, host, 32, true),
              QPoint(70, 152));
    EXPECT_EQ(UIKitTooltip::placement(QRect(100, 260, 40, 30), bubble, host, 32, true),
              QPoint(70, 223));
    EXPECT_EQ(UIKitTooltip::placement(QRect(0, 100, 20, 20), bubble, host, 32, true).x(), 10);
    EXPECT_EQ(UIKitTooltip::placement(QRect(390, 100, 10, 20), bubble, host, 32, true).x(), 290);
    EXPECT_EQ(UIKitTooltip::placement(QRect(100, 100, 40, 40), bubble, host, 32, false).y(), 68);
}

TEST(TooltipAttach, OnlyAbsentMessagesGiveNoTooltip)
{
    KitWindow host;
    QWidget target(host.window.get());
    EXPECT_EQ(UIKitTooltip::attach(&target, {}), nullptr);
    UIKitTooltipOptions empty;
    empty.message = QString();
    EXPECT_NE(UIKitTooltip::attach(&target, empty), nullptr);
}

TEST(ToolbarButtonPlain, WithoutActionsItIsAPlainBox)
{
    KitWindow host;
    ToolbarButtonOptions o;
    o.color = QColor::fromRgba(0xFF123456);
    o.hoverColor = QColor::fromRgba(0xFFFFFFFF);
    o.tapColor = QColor::fromRgba(0xFFFFFFFF);
    o.tooltip = QStringLiteral("Ignored");
    o.width = 40;
    UIKitWebBaseToolbarButton button(o, host.window.get());
    button.show();
    enter(&button);
    press(&button);
    EXPECT_EQ(button.currentColor().rgba(), 0xFF123456u);
    EXPECT_EQ(button.tooltip(), nullptr);
    EXPECT_NE(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST(ActionButtons, DisabledIsDimmedInertAndKeepsItsTooltip)
{
    KitWindow host;
    UIKitVisibilityButton hidden(false, nullptr, host.window.get());
    hidden.show();
    EXPECT_EQ(hidden.options().tooltip, QStringLiteral("Show"));
    EXPECT_EQ(hidden.options().icon.codePoint, kit_icons::kEyeSlash);
    EXPECT_EQ(hidden.cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_TRUE(hidden.iconButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_NE(hidden.graphicsEffect(), nullptr);
    EXPECT_NE(hidden.tooltip(), nullptr);
    EXPECT_EQ(hidden.width(), 26);
}

TEST(ActionButtons, HoverSwapsToTheSolidGlyphAndColoursFollowTheMode)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark);
        int clicks = 0;
        UIKitVisibilityButton visible(
            true, [&] { ++clicks; }, host.window.get());
        visible.move(30, 30);
        visible.show();
        EXPECT_EQ(visible.options().tooltip, QStringLiteral("Hide"));
        EXPECT_EQ(visible.options().iconColor.rgba(), dark ? 0xFFFFFFFFu : 0xFF000000u);
        UIKitIconButton *icon = visible.iconButton();
        EXPECT_EQ(icon->shownIcon().face, UIKitIconFace::regular);
        enter(icon);
        EXPECT_EQ(icon->shownIcon(), UIKitIcon::solid(kit_icons::kEye));
        press(icon);
        release(icon);
        EXPECT_EQ(clicks, 1);
        const QImage image = host.grab();
        EXPECT_TRUE(near(pixelOf(image, &visible, QPoint(13, 3)), dark ? 0xFF1E1E1E : 0xFFF5F5F5));
        UIKitIsolateButton isolate([] {}, host.window.get());
        EXPECT_EQ(isolate.options().tooltip, QStringLiteral("Isolate"));
    }
}

} // namespace

namespace {

TEST(PlainIconButton, TapsWithoutStates)
{
    KitWindow host;
    int taps = 0;
    UIKitPlainIconButton info(
        UIKitIcon::light(kit_icons::kCircleInfo),
        UIKitColor::withOpacity(UIKitColor::getTextColor(host.window.get()), 0.5), 12.8,
        [&] { ++taps; }, host.window.get());
    info.show();
    EXPECT_EQ(info.size(), QSize(13, 13));
    press(&info);
    release(&info);
    EXPECT_EQ(taps, 1);
}

TEST(Desaturate, DimsToThirtyPercentAndLeavesOthersUntouched)
{
    KitWindow host;
    QWidget card(host.window.get());
    UIKitColor::desaturate(false, &card);
    EXPECT_EQ(card.graphicsEffect(), nullptr);
    UIKitColor::desaturate(true, &card);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(card.graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.3);
    UIKitColor::desaturate(false, &card);
    EXPECT_EQ(card.graphicsEffect(), nullptr);
    EXPECT_EQ(UIKitColor::withOpacity(QColor::fromRgba(0xFFFFFFFF), 0.8).alpha(), 204);
    EXPECT_EQ(UIKitColor::withOpacity(QColor::fromRgba(0xFFFFFFFF), 0.3).alpha(), 77);
}

} // namespace

namespace {

TEST(ThemeSwitch, KitButtonsRecolourWhenTheWindowChangesMode)
{
    KitWindow host;
    auto *button = new UIKitButton(
        {.text = QStringLiteral("Edit"), .style = UIKitButtonStyle::secondary, .onPressed = [] {}},
        host.window.get());
    button->show();
    EXPECT_EQ(button->content().color.rgba(), 0xFF000000u);
    EXPECT_EQ(button->buttonStyle().borderColor->rgba(), 0xFFE8E8E8u);
    UIKitTheme::install(host.window.get(), UIKitTheme::getDarkTheme());
    EXPECT_EQ(button->content().color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(button->buttonStyle().borderColor->rgba(), 0xFF2A2A2Au);
}

TEST(ThemeSwitch, ToolbarIconButtonMadeApartTakesTheThemeOfTheWindowItJoins)
{
    KitWindow host;
    UIKitTheme::install(host.window.get(), UIKitTheme::getDarkTheme());
    // Made without a parent, as menus and toolbars build their buttons before placing them.
    auto *button = new UIKitWebToolbarIconButton({.onPressed = [] {}});
    EXPECT_EQ(button->options().color.rgba(), 0xFFFAFAFAu);
    button->setParent(host.window.get());
    button->show();
    EXPECT_EQ(button->options().color.rgba(), 0xFF1A1A1Au);
    UIKitTheme::install(host.window.get(), UIKitTheme::getLightTheme());
    EXPECT_EQ(button->options().color.rgba(), 0xFFFAFAFAu);
    // A colour given by the caller is kept whatever the theme.
    auto *fixed = new UIKitWebToolbarIconButton({.onPressed = [] {}, .color = QColor(Qt::red)},
                                                host.window.get());
    UIKitTheme::install(host.window.get(), UIKitTheme::getDarkTheme());
    EXPECT_EQ(fixed->options().color, QColor(Qt::red));
}

TEST(OverlayLifetime, ClosingAWindowWithShownOverlaysIsSafe)
{
    auto host = std::make_unique<KitWindow>();
    ToolbarButtonOptions o;
    o.color = Qt::white;
    o.hoverColor = Qt::gray;
    o.tapColor = Qt::gray;
    o.width = 40;
    o.tooltip = QStringLiteral("Tip");
    o.onPressed = [] {};
    auto *button = new UIKitWebBaseToolbarButton(o, host->window.get());
    button->show();
    enter(button);
    host->advance(400ms);
    ASSERT_TRUE(button->tooltip()->isShown());
    QPointer<QWidget> guardedButton(button);
    QPointer<UIKitTooltip> tooltip(button->tooltip());
    QPointer<QWidget> bubble(button->tooltip()->bubble());
    ASSERT_FALSE(bubble.isNull());
    ASSERT_TRUE(bubble->isVisible());
    host->window->close();
    host->window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The button, its tooltip and the shown bubble go with the window, and the clock ticking
    // on finds nothing of them to touch.
    EXPECT_TRUE(guardedButton.isNull());
    EXPECT_TRUE(tooltip.isNull());
    EXPECT_TRUE(bubble.isNull());
    host->advance(1000ms);
}

} // namespace
