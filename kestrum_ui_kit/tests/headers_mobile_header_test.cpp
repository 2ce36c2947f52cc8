#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/headers/ui_kit_mobile_header.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(UIKitMobileHeader, PreferredHeightIsTheAppBarsAndStatusBarFollowsTheMode)
{
    struct Case
    {
        const char *name;
        bool dark;
        std::optional<UIKitStatusBarStyle> given;
        UIKitStatusBarStyle expected;
    };
    const Case cases[] = {
        {"light mode: dark content", false, std::nullopt, UIKitStatusBarStyle::dark},
        {"dark mode: light content", true, std::nullopt, UIKitStatusBarStyle::light},
        {"a given style wins", true, UIKitStatusBarStyle::dark, UIKitStatusBarStyle::dark},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host(c.dark);
        UIKitMobileHeaderOptions options;
        options.appBarHeight = 64;
        options.systemOverlayStyle = c.given;
        UIKitMobileHeader header(options, host.window.get());
        EXPECT_EQ(header.preferredHeight(), 64);
        EXPECT_EQ(header.sizeHint().height(), 64);
        EXPECT_EQ(header.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(header.statusBarStyle(), c.expected);
    }
}

TEST(UIKitMobileHeader, TitleIsUpperCasedAndWinsOverTheFlexibleSpace)
{
    KitWindow host;
    UIKitMobileHeaderOptions withTitle;
    withTitle.title = QStringLiteral("Wallet");
    auto *ignored = new QWidget;
    withTitle.flexibleSpace = ignored;
    UIKitMobileHeader titled(withTitle, host.window.get());
    titled.setGeometry(0, 0, 400, 56);
    titled.show();
    ASSERT_NE(titled.titleView(), nullptr);
    EXPECT_EQ(titled.titleView()->text(), QStringLiteral("WALLET"));
    EXPECT_EQ(titled.flexibleSpace(), nullptr);
    EXPECT_FALSE(ignored->isVisible());
    // Centred between the leading slots; a long title shrinks to 12 and no further.
    const QRect title = titled.titleView()->geometry();
    EXPECT_EQ(title.left(), 56);
    EXPECT_EQ(title.width(), 288);
    EXPECT_NEAR(title.center().y(), 28, 1);
    EXPECT_LT(title.height(), 56);
    EXPECT_EQ(titled.titleView()->fittedSize(288), 14);
    UIKitMobileHeaderOptions longTitle;
    longTitle.title = QStringLiteral("Coworker learning journey and the weekly summary");
    UIKitMobileHeader crowded(longTitle, host.window.get());
    EXPECT_EQ(crowded.titleView()->fittedSize(150), 12);

    UIKitMobileHeaderOptions withSpace;
    auto *space = new QWidget;
    withSpace.flexibleSpace = space;
    UIKitMobileHeader plain(withSpace, host.window.get());
    plain.setGeometry(0, 0, 400, 120);
    plain.show();
    EXPECT_EQ(plain.titleView(), nullptr);
    EXPECT_EQ(plain.flexibleSpace(), space);
    EXPECT_EQ(space->geometry(), QRect(0, 0, 400, 120));
    EXPECT_TRUE(space->isVisible());
}

TEST(UIKitMobileHeader, BottomSitsUnderAToolbarThatGivesWayWhenShort)
{
    struct Case
    {
        const char *name;
        int height;
        QRect toolbar;
        QRect bottom;
    };
    const Case cases[] = {
        {"room for both", 127, QRect(0, 0, 300, 56), QRect(0, 56, 300, 71)},
        {"toolbar squeezed", 76, QRect(0, 0, 300, 5), QRect(0, 5, 300, 71)},
        {"only the bottom", 71, QRect(0, 0, 300, 0), QRect(0, 0, 300, 71)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host;
        UIKitMobileHeaderOptions options;
        auto *bottom = new SizedWidget(QSize(100, 71));
        options.bottom = bottom;
        UIKitMobileHeader header(options, host.window.get());
        header.setGeometry(0, 0, 300, c.height);
        header.show();
        EXPECT_EQ(header.toolbarRect(), c.toolbar);
        EXPECT_EQ(bottom->geometry(), c.bottom);
    }
}

TEST(UIKitMobileHeader, BackButtonRunsItsActionAndAGivenLeadingReplacesIt)
{
    KitWindow host;
    int backs = 0;
    UIKitMobileHeaderOptions options;
    options.onBack = [&backs] { ++backs; };
    UIKitMobileHeader header(options, host.window.get());
    header.setGeometry(0, 0, 400, 56);
    header.show();
    QWidget *back = header.leading();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->objectName(), QStringLiteral("hv-mobile-header-back"));
    EXPECT_EQ(back->geometry(), QRect(4, 4, 48, 48));
    press(back);
    release(back);
    EXPECT_EQ(backs, 1);

    auto *own = new SizedWidget(QSize(40, 40));
    UIKitMobileHeaderOptions custom;
    custom.leading = own;
    custom.onBack = [&backs] { ++backs; };
    UIKitMobileHeader customHeader(custom, host.window.get());
    customHeader.setGeometry(0, 0, 400, 56);
    customHeader.show();
    EXPECT_EQ(customHeader.leading(), own);
    EXPECT_EQ(customHeader.findChildren<UIKitButtonTypeIcon *>().size(), 0);
    EXPECT_EQ(own->geometry(), QRect(8, 8, 40, 40));
}

TEST(UIKitMobileHeader, PaintsItsColourOverFrostedGlass)
{
    KitWindow host(false, QSize(300, 200));
    auto *stripe = new QWidget(host.window.get());
    stripe->setAutoFillBackground(true);
    QPalette palette = stripe->palette();
    palette.setColor(QPalette::Window, Qt::black);
    stripe->setPalette(palette);
    stripe->setGeometry(0, 0, 150, 200);
    stripe->show();
    UIKitMobileHeaderOptions options;
    UIKitMobileHeader glass(options, host.window.get());
    glass.setGeometry(0, 0, 300, 56);
    glass.show();
    const QImage image = host.grab();
    // Transparent: the black-white edge behind the bar is blurred, not sharp.
    EXPECT_GT(qGray(image.pixel(148, 28)), 10);
    EXPECT_LT(qGray(image.pixel(152, 28)), 245);
    // Below the bar the edge stays sharp.
    EXPECT_EQ(qGray(image.pixel(152, 100)), 255);

    options.backgroundColor = QColor::fromRgba(0xFFA422E1);
    UIKitMobileHeader coloured(options, host.window.get());
    coloured.setGeometry(0, 0, 300, 56);
    coloured.show();
    EXPECT_TRUE(near(host.grab().pixel(100, 28), 0xFFA422E1, 1));
}
