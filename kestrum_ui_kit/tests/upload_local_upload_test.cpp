// The local upload area: its texts and its hover fill.
#include "kit_test_support.h"

#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/upload/ui_kit_web_local_upload.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(LocalUpload, ListsTheExtensionsAsGiven)
{
    struct Case
    {
        const char *name;
        QStringList extensions;
        QString expected;
    };
    const Case cases[] = {
        {"two, in the given order",
         {QStringLiteral("json"), QStringLiteral("csv")},
         QStringLiteral("Supported Filetypes: json, csv")},
        {"one", {QStringLiteral("json")}, QStringLiteral("Supported Filetypes: json")},
        {"none", {}, QStringLiteral("Supported Filetypes: ")},
        {"kept as given",
         {QStringLiteral(".PCD"), QStringLiteral("")},
         QStringLiteral("Supported Filetypes: .PCD, ")},
    };
    KitWindow host;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIKitWebLocalUpload::supportedFiletypesText(c.extensions), c.expected);
        UIKitWebLocalUpload upload(c.extensions, host.window.get());
        EXPECT_EQ(upload.filetypesText()->text(), c.expected);
        EXPECT_EQ(upload.selectText()->text(), QStringLiteral("Select files"));
    }
}

TEST(LocalUpload, HoverSwitchesTheFillWithoutChangingTheSize)
{
    struct Case
    {
        bool dark;
        QRgb canvas;
        QRgb toolbar;
    };
    const Case cases[] = {{false, 0xFFFFFFFF, 0xFFFAFAFA}, {true, 0xFF121212, 0xFF1A1A1A}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        KitWindow host(c.dark, QSize(600, 400));
        auto *upload = new UIKitWebLocalUpload({QStringLiteral("json")}, host.window.get());
        upload->setGeometry(20, 20, 500, upload->sizeHint().height());
        upload->show();
        QApplication::processEvents();
        EXPECT_EQ(upload->height(), 250 + 28);
        EXPECT_EQ(upload->boxRect(), QRect(0, 0, 500, 250));
        const QPoint inside(10, 240);
        const QSize before = upload->size();
        EXPECT_FALSE(upload->isHovered());
        EXPECT_TRUE(near(pixelOf(host.grab(), upload, inside), c.canvas, 1));

        enter(upload);
        EXPECT_TRUE(upload->isHovered());
        EXPECT_EQ(upload->fillColor().rgba(), c.toolbar);
        EXPECT_TRUE(near(pixelOf(host.grab(), upload, inside), c.toolbar, 1));
        EXPECT_EQ(upload->size(), before);

        leave(upload);
        EXPECT_FALSE(upload->isHovered());
        EXPECT_EQ(upload->fillColor().rgba(), c.canvas);
        EXPECT_TRUE(near(pixelOf(host.grab(), upload, inside), c.canvas, 1));
        EXPECT_EQ(upload->size(), before);
    }
}

TEST(LocalUpload, SelectTextShrinksToFitANarrowArea)
{
    KitWindow host;
    UIKitWebLocalUpload upload({QStringLiteral("json")}, host.window.get());
    const int wide = upload.selectText()->fittedSize(400);
    EXPECT_EQ(wide,
              UIKitTheme::ksHeading5().pixelSize() > 0 ? UIKitTheme::ksHeading5().pixelSize() : 24);
    EXPECT_LT(upload.selectText()->fittedSize(60), wide);
    EXPECT_GE(upload.selectText()->fittedSize(10), 12);
}
