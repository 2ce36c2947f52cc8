#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include "kit_test_support.h"

#include <QEnterEvent>
#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(KsDropdownLook, StatesInBothModes)
{
    EXPECT_EQ(KsDropdownLook::of(false, false, true, false).opacity, 0.6);
    EXPECT_EQ(KsDropdownLook::of(false, false, true, false).border.rgba(), 0xFFE6E8EDu);
    EXPECT_EQ(KsDropdownLook::of(true, true, true, true).border.rgba(), 0xFFD93636u);
    EXPECT_EQ(KsDropdownLook::of(true, true, false, true).fill.rgba(), 0xFF292C33u);
    EXPECT_EQ(KsDropdownLook::of(true, true, false, false).opacity, 1);
    EXPECT_EQ(KsDropdownLook::of(true, false, false, true).border.rgba(), 0xFF41454Du);
    EXPECT_EQ(KsDropdownMetrics::of(KsDropdownSize::xs).height, 28);
}

TEST(KsDropdown, OpensUnderTheFieldAsWideAsItAndReportsThePick)
{
    KitWindow host;
    std::vector<QVariant> picked;
    KsDropdownOptions options;
    options.items = {{1, "One"}, {2, "Two"}};
    options.value = 7;
    options.hint = QStringLiteral("Choose");
    options.helperText = QStringLiteral("Help");
    options.errorText = QStringLiteral("Required");
    options.onChanged = [&](const QVariant &value) { picked.push_back(value); };
    auto *dropdown = new KsDropdown(options, host.window.get());
    dropdown->setGeometry(20, 20, 220, 80);
    dropdown->show();
    QApplication::processEvents();
    EXPECT_FALSE(dropdown->shownValue().has_value()) << "no option carries 7";
    EXPECT_EQ(dropdown->messageView()->text(), QStringLiteral("Required"));
    EXPECT_EQ(dropdown->field()->height(), 40);
    press(dropdown->field());
    release(dropdown->field());
    ASSERT_TRUE(dropdown->popupMenu()->isMenuShown());
    const QRect menu = dropdown->popupMenu()->menuRect();
    const QRect field(dropdown->field()->mapTo(host.window.get(), QPoint()),
                      dropdown->field()->size());
    EXPECT_EQ(menu.top(), field.bottom() + 1 + 4);
    EXPECT_EQ(menu.width(), field.width());
    dropdown->popupMenu()->menuLayer()->findChild<UIKitDropdownMenuBody *>()->pressRow(1);
    EXPECT_EQ(picked, std::vector<QVariant>{2});
    EXPECT_FALSE(dropdown->controller()->menuIsShowing());
}

TEST(KsDropdown, ReadOnlyAndDisabledDoNotOpen)
{
    KitWindow host;
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        KsDropdownOptions options;
        options.items = {{1, "One"}};
        options.value = 1;
        options.readOnly = !disabled;
        options.enabled = !disabled;
        auto *dropdown = new KsDropdown(options, host.window.get());
        dropdown->setGeometry(20, 200, 200, 60);
        dropdown->show();
        QApplication::processEvents();
        EXPECT_EQ(dropdown->shownValue(), QStringLiteral("One"));
        press(dropdown->field());
        release(dropdown->field());
        EXPECT_FALSE(dropdown->popupMenu()->isMenuShown());
        EXPECT_DOUBLE_EQ(dropdown->look().opacity, disabled ? 0.6 : 1);
    }
}

TEST(KsDropdown, ItemTooltipsShowAfterTheWaitWhileTheRowStaysPickable)
{
    KitWindow host;
    std::vector<QVariant> picked;
    KsDropdownOptions options;
    options.items = {{1, "One", QStringLiteral("The first")}, {2, "Two"}};
    options.value = 1;
    options.size = KsDropdownSize::xs;
    options.onChanged = [&](const QVariant &value) { picked.push_back(value); };
    auto *dropdown = new KsDropdown(options, host.window.get());
    dropdown->setGeometry(20, 20, 120, 28);
    dropdown->show();
    QApplication::processEvents();
    press(dropdown->field());
    release(dropdown->field());
    ASSERT_TRUE(dropdown->popupMenu()->isMenuShown());
    auto *body = dropdown->popupMenu()->menuLayer()->findChild<UIKitDropdownMenuBody *>();
    ASSERT_NE(body, nullptr);
    // Only the row with a tooltip carries one, over the whole row.
    const auto anchors =
        body->findChildren<QWidget *>(QStringLiteral("hv-dropdown-menu-row-tooltip"));
    ASSERT_EQ(anchors.size(), 1);
    QWidget *anchor = anchors.front();
    EXPECT_EQ(anchor->geometry(), body->rowRect(0));
    auto *tooltip = anchor->findChild<UIKitTooltip *>();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->message(), QStringLiteral("The first"));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), anchor->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(anchor, &enter);
    EXPECT_EQ(body->hoveredRow(), 0);
    host.advance(399ms);
    EXPECT_FALSE(tooltip->isShown());
    host.advance(1ms);
    EXPECT_TRUE(tooltip->isShown());

    press(anchor);
    release(anchor);
    EXPECT_EQ(picked, std::vector<QVariant>{1});
    EXPECT_FALSE(dropdown->controller()->menuIsShowing());
}
