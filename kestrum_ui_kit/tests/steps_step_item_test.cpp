#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/steps/ui_kit_step_navigation_item.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "kit_test_support.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(StepNavigationItem, StatesPickCircleContentAndOpacity)
{
    struct Case
    {
        bool active;
        bool done;
        bool check;
        double opacity;
        bool purple;
    };
    const Case cases[] = {
        {true, true, false, 1.0, true},   // active and done: the number, not the check
        {false, true, true, 1.0, true},   // done
        {true, false, false, 1.0, true},  // active
        {false, false, false, 0.5, false} // future: dimmed, texts included
    };
    KitWindow host;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " done " << c.done);
        StepNavigationItemOptions options;
        options.number = 3;
        options.isActive = c.active;
        options.isDone = c.done;
        UIKitStepNavigationItem item(options, host.window.get());
        EXPECT_EQ(item.showsCheckMark(), c.check);
        EXPECT_DOUBLE_EQ(item.itemOpacity(), c.opacity);
        if (c.purple) {
            EXPECT_EQ(item.circleColor(), QColor::fromRgba(0xFFA422E1));
            EXPECT_EQ(item.numberColor(), QColor(Qt::white));
        } else {
            EXPECT_EQ(item.circleColor(), UIKitColor::darken(UIKitColor::getAppCanvasColor(&item)));
            EXPECT_EQ(item.numberColor(), UIKitColor::getTextColor(&item));
        }
        EXPECT_EQ(item.height(), 44);
    }
}

TEST(StepNavigationItem, LongTitleShrinksToTwelveAndSubtitleShrinksOnItsOwn)
{
    KitWindow host;
    StepNavigationItemOptions options;
    options.title = QStringLiteral("A very long step title that cannot fit in the row at all");
    options.subtitle = QStringLiteral("Short");
    UIKitStepNavigationItem item(options, host.window.get());
    item.resize(200, 44);
    EXPECT_EQ(item.titleFont().pixelSize(), 12);
    EXPECT_EQ(item.subtitleFont().pixelSize(), UIKitTheme::ksBodySmall().font.pixelSize());
    item.grab(); // draws the cut title without trouble

    // A title that fits at a smaller size stops shrinking there.
    const QFont base = UIKitTheme::ksBodyLarge().font;
    const QString text = QStringLiteral("Upload");
    const double fullWidth = QFontMetricsF(base).horizontalAdvance(text);
    const QFont fitted = UIKitStepNavigationItem::fittedFont(base, text, fullWidth - 1);
    EXPECT_LT(fitted.pixelSize(), base.pixelSize());
    EXPECT_GT(fitted.pixelSize(), 12);
    EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(text), fullWidth - 1);
}
