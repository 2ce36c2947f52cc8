// The plain modal box and the bottom sheet.
#include "kit_test_support.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ui_kit_bottom_sheet.h"
#include "kestrum_ui_kit/dialogs/ui_kit_plain_modal_box.h"

#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(PlainModalBox, CentredFixedWidthOnTheFirstBackground)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark, QSize(800, 600));
        auto *child = new QWidget;
        child->setMinimumHeight(100);
        auto *box = new UIKitPlainModalBox(child, 400, 300, true, host.window.get());
        box->setGeometry(host.window->rect());
        box->show();
        EXPECT_EQ(box->boxRect(), QRect(200, 150, 400, 300));
        EXPECT_EQ(child->geometry(), QRect(216, 166, 368, 268));
        const QImage image = host.grab();
        EXPECT_TRUE(near(image.pixel(210, 300), UIKitColor::getBackground1(box).rgba(), 2));
        EXPECT_TRUE(near(image.pixel(200, 300), UIKitColor::getWebBorderColor(box).rgba(), 30));
        // Without a height the content decides.
        UIKitPlainModalBox free(new QLabel(QStringLiteral("text")), 300);
        EXPECT_EQ(free.sizeHint().width(), 300 + 32);
    }
}

TEST(BottomSheet, TitleShrinksToTwelveAndCloseAsksTheOwner)
{
    EXPECT_EQ(UIKitBottomSheet::titlePixelSize(QStringLiteral("Edit"), 400), 24);
    EXPECT_EQ(
        UIKitBottomSheet::titlePixelSize(QStringLiteral("Edit dimensions ").repeated(20), 200), 12);
    const int mid =
        UIKitBottomSheet::titlePixelSize(QStringLiteral("Edit dimensions of cuboid"), 200);
    EXPECT_GT(mid, 12);
    EXPECT_LT(mid, 24);

    KitWindow host(true, QSize(600, 400));
    int closes = 0;
    auto *sheet = new UIKitBottomSheet(
        {QStringLiteral("Edit dimensions")}, new QWidget, [&] { ++closes; }, host.window.get());
    sheet->setGeometry(0, 100, 600, 300);
    sheet->show();
    QApplication::processEvents();
    EXPECT_EQ(sheet->card()->geometry(), QRect(16, 0, 568, 284));
    EXPECT_EQ(sheet->closeButton()->size(), QSize(48, 48));
    EXPECT_EQ(sheet->titleView()->palette().color(QPalette::WindowText), QColor(Qt::white));
    press(sheet->closeButton());
    release(sheet->closeButton());
    host.advance(400ms);
    EXPECT_EQ(closes, 1);
}
