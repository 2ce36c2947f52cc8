#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/inputs/ui_kit_checkbox.h"
#include "kestrum_ui_kit/inputs/ui_kit_web_radio_option_field.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(Checkbox, ColoursByValueColoursAndDisabled)
{
    KitWindow host;
    const QColor primary = host.window->palette().color(QPalette::Highlight);
    int calls = 0;
    UIKitCheckboxOptions disabled;
    disabled.value = true;
    disabled.isDisabled = true;
    disabled.onChanged = [&](bool) { ++calls; };
    auto *box = new UIKitCheckbox(disabled, host.window.get());
    box->show();
    EXPECT_EQ(box->borderColor(), primary);
    EXPECT_EQ(box->fillColor(), UIKitColor::lighten(primary, 50));
    press(box);
    release(box);
    EXPECT_EQ(calls, 0);

    UIKitCheckboxOptions onlyActive;
    onlyActive.activeColor = QColor(Qt::green);
    std::vector<bool> reported;
    onlyActive.onChanged = [&](bool value) { reported.push_back(value); };
    auto *unchecked = new UIKitCheckbox(onlyActive, host.window.get());
    unchecked->show();
    EXPECT_EQ(unchecked->borderColor(), QColor(Qt::green));
    EXPECT_EQ(unchecked->fillColor(), UIKitColor::getAppCanvasColor(unchecked));
    press(unchecked);
    release(unchecked);
    EXPECT_EQ(reported, std::vector<bool>{true});
}

TEST(RadioOption, TappingTheSelectedOptionCallsAgain)
{
    KitWindow host;
    int taps = 0;
    auto *option = new UIKitWebRadioOptionField(
        [&] { ++taps; }, true, UIKitIcon::light(0xF023), QStringLiteral("Private"),
        QStringLiteral("Only members see it"), QColor::fromRgba(0xFFA422E1), host.window.get());
    option->resize(option->sizeHint());
    option->show();
    EXPECT_EQ(option->indicatorFill(), QColor::fromRgba(0xFFA422E1));
    for (int i = 0; i < 2; ++i) {
        press(option);
        release(option);
    }
    EXPECT_EQ(taps, 2);
}

TEST(Toggle, ReportsTheSameNewValueUntilRebuiltAndAnimates)
{
    KitWindow host(true);
    std::vector<bool> reported;
    auto *toggle = new KsToggle(
        false, [&](bool value) { reported.push_back(value); }, KsToggleSize::md, host.window.get());
    toggle->show();
    EXPECT_EQ(toggle->size(), QSize(36, 20));
    EXPECT_EQ(toggle->trackColor(false), QColor::fromRgba(0xFF41454D));
    for (int i = 0; i < 3; ++i) {
        press(toggle);
        release(toggle);
    }
    EXPECT_EQ(reported, (std::vector<bool>{true, true, true}));
    EXPECT_DOUBLE_EQ(toggle->position(), 0);
    toggle->setValue(true);
    host.advance(75ms);
    QApplication::processEvents();
    EXPECT_GT(toggle->position(), 0);
    EXPECT_LT(toggle->position(), 1);
    host.advance(100ms);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(toggle->position(), 1);
}
