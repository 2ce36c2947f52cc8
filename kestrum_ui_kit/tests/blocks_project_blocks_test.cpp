// Project-graph nodes: badges, titles, chips, menus and the connector.
#include "kit_test_support.h"

#include "kestrum_ui_kit/blocks/ui_kit_web_project_base_block.h"
#include "kestrum_ui_kit/blocks/ui_kit_web_project_block.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
UIKitWebProjectBlockOptions blockOptions(UIKitWebProjectBlockType type)
{
    UIKitWebProjectBlockOptions o;
    o.type = type;
    o.title = QStringLiteral("Cars and people");
    o.inputCount = new QWidget;
    o.menuItems = {UIKitDropdownMenuButtonItem{.label = QStringLiteral("Delete")}};
    o.showAddStation = true;
    return o;
}
} // namespace

TEST(ProjectBlockBadge, KindsAndTheErrorTriangle)
{
    struct Case
    {
        UIKitWebProjectBlockType type;
        std::optional<UIKitStatus> status;
        UIKitWebProjectBadgeLook badge;
    };
    const Case cases[] = {
        {UIKitWebProjectBlockType::input,
         std::nullopt,
         {UIKitWebProjectBadgeType::hexagon, QColor::fromRgba(0xFFA422E1),
          UIKitIcon::solid(0xF1C0)}},
        {UIKitWebProjectBlockType::station,
         UIKitStatus::active,
         {UIKitWebProjectBadgeType::rectangle, QColor::fromRgba(0xFF50CC3D),
          UIKitIcon::solid(0xE212)}},
        {UIKitWebProjectBlockType::input,
         UIKitStatus::error,
         {UIKitWebProjectBadgeType::triangle, QColor::fromRgba(0xFFD93636),
          UIKitIcon::solid(0x21)}},
        {UIKitWebProjectBlockType::station,
         UIKitStatus::error,
         {UIKitWebProjectBadgeType::triangle, QColor::fromRgba(0xFFD93636),
          UIKitIcon::solid(0x21)}},
    };
    KitWindow host;
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type) * 100 + (c.status ? int(*c.status) : -1));
        EXPECT_EQ(projectBadgeFor(c.type, c.status), c.badge);
        auto options = blockOptions(c.type);
        options.status = c.status;
        UIKitWebProjectBlock block(options, host.window.get());
        EXPECT_EQ(block.badge(), c.badge);
        EXPECT_EQ(block.titleColor().rgba(),
                  c.status == UIKitStatus::error ? 0xFFD93636u : 0xFF000000u);
    }
    EXPECT_EQ(UIKitWebProjectBlockKind::of(UIKitWebProjectBlockType::input).caption,
              QStringLiteral("Data Source"));
    EXPECT_EQ(UIKitWebProjectBlockKind::of(UIKitWebProjectBlockType::station).caption,
              QStringLiteral("Annotate"));
}

TEST(ProjectBlockChips, OnlyWithThePrimaryHashAndCutToSix)
{
    struct Case
    {
        std::optional<QString> primary, secondary;
        std::vector<QString> chips;
    };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("abcdef12"), {}},
        {QStringLiteral("abcdef"), std::nullopt, {"abcdef"}},
        {QStringLiteral("abcdef1234"), QStringLiteral("98765432"), {"abcdef", "987654"}},
        {QStringLiteral("abc"), std::nullopt, {"abc"}},
    };
    KitWindow host;
    for (const Case &c : cases) {
        auto options = blockOptions(UIKitWebProjectBlockType::station);
        options.primaryHash = c.primary;
        options.secondaryHash = c.secondary;
        UIKitWebProjectBlock block(options, host.window.get());
        EXPECT_EQ(block.hashChips(), c.chips);
    }
}

TEST(ProjectBaseBlock, HoverSelectionAndMenusDriveTheLook)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark, QSize(1000, 700));
        int taps = 0, opened = 0;
        auto options = blockOptions(UIKitWebProjectBlockType::input);
        options.onTap = [&] { ++taps; };
        options.onMenuOpened = [&] { ++opened; };
        auto *block = new UIKitWebProjectBlock(options, host.window.get());
        block->move(60, 60); // away from where the offscreen pointer rests
        block->show();
        QApplication::processEvents();
        UIKitWebProjectBaseBlock *base = block->base();
        leave(base);
        EXPECT_EQ(base->nodeRect().size(), QSize(550, 500));
        EXPECT_EQ(base->caption(), QStringLiteral("DATA SOURCE"));
        EXPECT_FALSE(base->ellipsisButton()->isVisible());
        EXPECT_FALSE(base->connector()->isVisible());
        EXPECT_DOUBLE_EQ(base->elevation(), 5);
        EXPECT_DOUBLE_EQ(base->stripOpacity(), 0.5);
        EXPECT_EQ(base->borderColor().rgba(), dark ? 0xFF2A2A2Au : 0xFFE8E8E8u);
        enter(base);
        EXPECT_TRUE(base->ellipsisButton()->isVisible());
        EXPECT_TRUE(base->connector()->isVisible());
        EXPECT_DOUBLE_EQ(base->elevation(), 15);
        EXPECT_DOUBLE_EQ(base->stripOpacity(), 1);
        // An open menu keeps the controls after the pointer leaves, until it closes.
        auto *ellipsis = base->ellipsisButton();
        ellipsis->controller()->showMenu();
        QApplication::processEvents();
        EXPECT_EQ(opened, 1);
        leave(base);
        EXPECT_TRUE(base->connector()->isVisible());
        ellipsis->controller()->hideMenu();
        QApplication::processEvents();
        EXPECT_FALSE(base->connector()->isVisible());
        // Taps on the card reach onTap; taps in the connector column do not.
        release(base, base->cardRect().center());
        release(base, QPoint(600, 100));
        EXPECT_EQ(taps, 1);
    }
}

TEST(ProjectBaseBlock, WithoutMenuNoEllipsisNoConnectorEvenWhenSelected)
{
    KitWindow host(false, QSize(900, 600));
    auto options = blockOptions(UIKitWebProjectBlockType::station);
    options.showMenu = false;
    options.isSelected = true;
    UIKitWebProjectBlock block(options, host.window.get());
    EXPECT_EQ(block.base()->ellipsisButton(), nullptr);
    EXPECT_EQ(block.base()->connector(), nullptr);
    EXPECT_EQ(block.base()->borderColor().rgba(), 0xFF50CC3Du);
    EXPECT_DOUBLE_EQ(block.base()->elevation(), 15);
}

TEST(ProjectBaseBlock, NonHoverableKeepsItsLookAndCursor)
{
    KitWindow host(false, QSize(900, 600));
    auto options = blockOptions(UIKitWebProjectBlockType::station);
    options.isHoverable = false;
    auto *block = new UIKitWebProjectBlock(options, host.window.get());
    block->show();
    const QColor fill = block->base()->cardFill();
    enter(block->base());
    EXPECT_FALSE(block->base()->isHovered());
    EXPECT_EQ(block->base()->cardFill(), fill);
    EXPECT_DOUBLE_EQ(block->base()->elevation(), 5);
    EXPECT_NE(block->base()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(ProjectAddBlock, PlusColourByModeAndPressRunsTheCallbackWithoutOpening)
{
    for (bool dark : {false, true}) {
        KitWindow host(dark, QSize(900, 600));
        int presses = 0;
        auto *add = new UIKitWebProjectAddBlock(
            {}, [&] { ++presses; }, host.window.get());
        add->show();
        EXPECT_EQ(add->plusColor().rgba(), dark ? 0xFF41454Du : 0xFFB8BABFu);
        EXPECT_EQ(add->base()->ellipsisButton(), nullptr);
        release(add->base(), add->base()->cardRect().center());
        EXPECT_EQ(presses, 1);
    }
}
