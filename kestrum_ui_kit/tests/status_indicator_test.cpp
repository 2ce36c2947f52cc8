#include "kit_test_support.h"

#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

TEST(StatusIndicator, NoneTakesNoSpaceAndHasNoTooltipEvenAsChip)
{
    KitWindow host;
    for (bool asChip : {false, true}) {
        auto *indicator =
            new UIKitWebStatusIndicator({UIKitStatus::none, 12.8, asChip}, host.window.get());
        EXPECT_EQ(indicator->sizeHint(), QSize(0, 0));
        EXPECT_EQ(indicator->size(), QSize(0, 0));
        EXPECT_EQ(indicator->tooltip(), nullptr);
        EXPECT_EQ(indicator->chip(), nullptr);
    }
}

TEST(StatusIndicator, LabelsFormsAndTooltips)
{
    struct Case
    {
        UIKitStatus status;
        const char *label;
        bool ring;
    };
    const Case cases[] = {
        {UIKitStatus::active, "live", true},
        {UIKitStatus::error, "Error", false},
        {UIKitStatus::pendingApproval, "pending-approval", true},
        {UIKitStatus::customerReview, "customer-review", true},
        {UIKitStatus::pending, "pending", true},
        {UIKitStatus::reworkRequired, "rework-required", false},
        {UIKitStatus::complete, "complete", false},
        {UIKitStatus::unattempted, "unattempted", false},
    };
    KitWindow host;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        auto *badge = new UIKitWebStatusIndicator({c.status, 12.8}, host.window.get());
        EXPECT_EQ(UIKitWebStatusIndicator::label(c.status), QString::fromLatin1(c.label));
        EXPECT_EQ(badge->isRing(), c.ring);
        ASSERT_NE(badge->tooltip(), nullptr);
        // The badge is 1.5 s across.
        EXPECT_EQ(badge->width(), 20);
        auto *pill = new UIKitWebStatusIndicator({c.status, 12.8, true}, host.window.get());
        ASSERT_NE(pill->chip(), nullptr);
        pill->chip()->resize(pill->chip()->sizeHint());
        EXPECT_EQ(pill->chip()->shownText(), QString::fromLatin1(c.label));
        EXPECT_EQ(pill->chip()->fillColor(), colorFromUIKitStatus(pill, c.status));
    }
}

TEST(StatusIndicator, PillWithoutPaddingIsAsSmallAsItsLabel)
{
    KitWindow host;
    auto *bare = new UIKitWebStatusIndicator({UIKitStatus::active, 12.8, true}, host.window.get());
    auto *padded = new UIKitWebStatusIndicator(
        {UIKitStatus::active, 12.8, true, QMargins(10, 4, 10, 4)}, host.window.get());
    EXPECT_EQ(padded->chip()->sizeHint().width() - bare->chip()->sizeHint().width(), 20);
    EXPECT_EQ(padded->chip()->sizeHint().height() - bare->chip()->sizeHint().height(), 8);
}

TEST(StatusIndicator, RingTrackIsDarkerInDarkModeAndLighterInLightMode)
{
    for (bool dark : {false, true}) {
        KitWindow host(dark);
        auto *ring = new UIKitWebStatusIndicator({UIKitStatus::active, 16}, host.window.get());
        const QColor c = colorFromUIKitStatus(ring, UIKitStatus::active);
        const QColor track = ring->trackColor();
        if (dark)
            EXPECT_LT(track.lightness(), c.lightness());
        else
            EXPECT_GT(track.lightness(), c.lightness());
    }
}

TEST(StatusIndicator, SymbolIsCutOutOfAFilledDot)
{
    KitWindow host;
    auto *badge = new UIKitWebStatusIndicator({UIKitStatus::complete, 16}, host.window.get());
    badge->move(20, 20);
    badge->show();
    const QImage image = host.grab();
    const QRgb status = colorFromUIKitStatus(badge, UIKitStatus::complete).rgb();
    // Near the rim: the status colour; the canvas-coloured glyph sits in the middle.
    EXPECT_TRUE(near(pixelOf(image, badge, QPoint(12, 2)), status, 30));
}

} // namespace
