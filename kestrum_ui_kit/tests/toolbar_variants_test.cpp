#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_label_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_toggle_button.h"

#include "kit_test_support.h"

#include <QFontMetricsF>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(ToolbarIconButton, DisabledColoursAndAnExplicitIconColour)
{
    KitWindow host;
    int holds = 0;
    ToolbarIconButtonOptions options;
    options.icon = UIKitIcon::light(0xF00E);
    options.showChevron = true;
    options.onHold = [&] { ++holds; };
    auto *button = new UIKitWebToolbarIconButton(options, host.window.get());
    button->show();
    const QColor disabled = defaultButtonIconColor(button, ButtonStatus::disabled);
    EXPECT_EQ(button->iconColor(), disabled);
    EXPECT_EQ(button->chevronColor(), disabled);
    EXPECT_TRUE(button->isInteractive()) << "hold still makes it react";
    options.iconColor = QColor(Qt::red);
    auto *coloured = new UIKitWebToolbarIconButton(options, host.window.get());
    EXPECT_EQ(coloured->iconColor(), QColor(Qt::red));
    EXPECT_EQ(coloured->chevronColor(), disabled);
    EXPECT_EQ(button->size(), QSize(51, 51));
}

TEST(ToolbarIconToggleButton, SelectionShowsByIconAndRestColour)
{
    KitWindow host;
    ToolbarIconToggleButtonOptions options;
    options.icon = UIKitIcon::light(0xF06E);
    options.selectedIcon = UIKitIcon::solid(0xF06E);
    options.isSelected = true;
    options.onPressed = [] {};
    UIKitWebToolbarIconToggleButton selected(options, host.window.get());
    EXPECT_EQ(selected.shownIcon(), options.selectedIcon);
    EXPECT_EQ(selected.currentColor(),
              defaultButtonBaseColor(host.window.get(), ButtonStatus::hover));
    options.color = QColor(Qt::blue);
    UIKitWebToolbarIconToggleButton explicitColour(options, host.window.get());
    EXPECT_EQ(explicitColour.currentColor(), QColor(Qt::blue));
}

TEST(ToolbarIconToggleButton, SelectionColourFollowsAThemeChange)
{
    KitWindow host;
    ToolbarIconToggleButtonOptions options;
    options.icon = UIKitIcon::light(0xF06E);
    options.selectedIcon = UIKitIcon::solid(0xF06E);
    options.isSelected = true;
    // Made before it has a parent, as toolbars build their buttons.
    auto *button = new UIKitWebToolbarIconToggleButton(options);
    button->setParent(host.window.get());
    button->show();
    const QColor lightRest = defaultButtonBaseColor(host.window.get(), ButtonStatus::hover);
    EXPECT_EQ(button->currentColor(), lightRest);

    UIKitTheme::install(host.window.get(), UIKitTheme::getDarkTheme());
    QApplication::processEvents();
    const QColor darkRest = defaultButtonBaseColor(host.window.get(), ButtonStatus::hover);
    ASSERT_NE(darkRest, lightRest);
    EXPECT_EQ(button->currentColor(), darkRest);
    EXPECT_NE(button->currentColor(), button->iconColor()) << "the glyph must stay visible";
}

TEST(ToolbarIconLabelButton, AutoWidthCountsOnlyTheLabel)
{
    KitWindow host;
    ToolbarIconLabelButtonOptions options;
    options.label = QStringLiteral("Export dataset");
    options.autoWidth = true;
    options.icon = UIKitIcon::light(0xF56E);
    options.showChevron = true;
    UIKitWebToolbarIconLabelButton button(options, host.window.get());
    const double label =
        QFontMetricsF(UIKitTheme::ksBodySmall().font).horizontalAdvance(options.label);
    EXPECT_NEAR(button.sizeHint().width(), label + 20, 1);
    EXPECT_EQ(UIKitWebToolbarIconLabelButton::labelStyle(true).weight(), 700);
}
