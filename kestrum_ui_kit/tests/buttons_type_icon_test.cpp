// The icon button centres its child at the child's own size.
#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"

#include <functional>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(ButtonTypeIconContent, ChildKeepsItsOwnSizeCentredInTheTapArea)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> child;
        QRect expected; // in a 48 × 48 button
    };
    const Case cases[] = {
        {"glyph view sized by its glyph",
         [] { return new UIKitGlyphView(UIKitIcon::light(0xF00D), 24, Qt::black); },
         {12, 12, 24, 24}},
        {"glyph view in a box of its own",
         [] { return new UIKitGlyphView(UIKitIcon::light(0xF060), 20, Qt::black, QSize(40, 30)); },
         {4, 9, 40, 30}},
        {"fixed-size widget without a size hint",
         [] {
             auto *w = new QWidget;
             w->setFixedSize(30, 20);
             return w;
         },
         {9, 14, 30, 20}},
        {"flexible child with a hint larger than the tap area",
         [] {
             auto *w = new UIKitGlyphView(UIKitIcon::light(0xF00D), 60, Qt::black);
             w->setMinimumSize(0, 0);
             return w;
         },
         {0, 0, 48, 48}},
        {"fixed child larger than the tap area stays centred", // and is cut at the edges
         [] { return new UIKitGlyphView(UIKitIcon::light(0xF00D), 60, Qt::black); },
         {-6, -6, 60, 60}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host;
        QWidget *child = c.child();
        auto *button = new UIKitButtonTypeIcon(
            child, [] {}, 48, 48, host.window.get());
        button->show();
        QApplication::processEvents();
        const QRect got = child->geometry();
        EXPECT_EQ(got, c.expected)
            << got.x() << "," << got.y() << " " << got.width() << "x" << got.height();
    }
}

TEST(KitGlyphView, SizeHintIsItsBox)
{
    EXPECT_EQ(UIKitGlyphView(UIKitIcon::light(0xF00D), 23.5, std::nullopt).sizeHint(),
              QSize(24, 24));
    EXPECT_EQ(UIKitGlyphView(UIKitIcon::light(0xF00D), 16, std::nullopt, QSize(40, 30)).sizeHint(),
              QSize(40, 30));
}
