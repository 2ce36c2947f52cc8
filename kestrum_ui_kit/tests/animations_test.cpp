#include "kit_test_support.h"

#include "kestrum_ui_kit/animation/ui_kit_animated_banner_text.h"
#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/animation/ui_kit_entrance_animator.h"
#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"
#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"

#include <QPainter>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

// A plain filled box (what placeholders and cards draw).
class Block final : public QWidget
{
public:
    Block(QSize size, QColor color) : m_color(color) { setFixedSize(size); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

TEST(Curves, NamedCurvesHitTheirEndsAndShape)
{
    EXPECT_EQ(UIKitCurve::easeInOut().transform(0), 0.0);
    EXPECT_EQ(UIKitCurve::easeInOut().transform(1), 1.0);
    EXPECT_NEAR(UIKitCurve::easeInOut().transform(0.5), 0.5, 1e-6);
    EXPECT_LT(UIKitCurve::easeIn().transform(0.25), 0.25);
    EXPECT_GT(UIKitCurve::standard().transform(0.5), 0.5);
}

TEST(ZoomAnimator, ShrinksWhilePressedOnlyWithATapAction)
{
    KitWindow host;
    int taps = 0;
    auto *zoom = new UIKitZoomAnimator(
        new Block(QSize(100, 60), Qt::red), [&] { ++taps; }, QStringLiteral("Open"),
        host.window.get());
    zoom->move(100, 100);
    zoom->show();
    press(zoom->child());
    host.advance(150ms);
    EXPECT_NEAR(zoom->scale(), 0.929, 1e-9);
    release(zoom->child());
    EXPECT_EQ(taps, 1);
    host.advance(150ms);
    EXPECT_EQ(zoom->scale(), 1.0);
    EXPECT_EQ(zoom->cursor().shape(), Qt::PointingHandCursor);

    auto *inert = new UIKitZoomAnimator(new Block(QSize(50, 50), Qt::blue), nullptr,
                                        QStringLiteral("Info"), host.window.get());
    inert->show();
    press(inert->child());
    host.advance(150ms);
    EXPECT_EQ(inert->scale(), 1.0);
    EXPECT_NE(inert->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_NE(inert->tooltip(), nullptr);
}

TEST(EntranceAnimators, FastFadeHalvesBothDurations)
{
    KitWindow host;
    UIKitEntranceAnimator *fade =
        makeWebFadeAnimator(new Block(QSize(100, 50), Qt::red), {}, true, false, host.window.get());
    EXPECT_EQ(fade->opacity(), 0.0);
    fade->show();
    host.advance(150ms);
    EXPECT_GT(fade->opacity(), 0.0);
    EXPECT_GT(fade->offset().y(), 0.0) << "slides up into place";
    host.advance(150ms);
    EXPECT_NEAR(fade->opacity(), 1.0, 0.01); // the last frame before 300 ms
    EXPECT_GT(fade->offset().y(), 0.0) << "the slide lasts 350 ms";
    host.advance(60ms);
    EXPECT_EQ(fade->offset().y(), 0.0);

    UIKitEntranceAnimator *grow =
        makeWebScaleAnimator(new Block(QSize(40, 40), Qt::blue), 100ms, host.window.get());
    grow->show();
    host.advance(100ms);
    EXPECT_EQ(grow->scale(), 0.0);
    host.advance(600ms);
    EXPECT_EQ(grow->scale(), 1.0);
}

TEST(BannerText, SweepDurationFollowsTheOverflow)
{
    EXPECT_EQ(UIKitAnimatedBannerText::sweepDurationFor(400), 10000ms);
    EXPECT_EQ(UIKitAnimatedBannerText::sweepDurationFor(60), 2000ms);
    EXPECT_EQ(UIKitAnimatedBannerText::sweepDurationFor(2000), 20000ms);
}

TEST(BannerText, ScrollsBackAndForthAfterTheDelayOnlyWhenItOverflows)
{
    KitWindow host;
    const QString longText =
        QStringLiteral("Scheduled maintenance tonight: uploads pause between 22:00 and 23:00 UTC");
    auto *banner =
        new UIKitAnimatedBannerText(longText, UIKitTheme::ksBodySmall(), 2s, host.window.get());
    banner->setGeometry(10, 10, 120, 20);
    banner->show();
    ASSERT_GT(banner->overflow(), 0);
    host.advance(1999ms);
    EXPECT_FALSE(banner->isScrolling());
    host.advance(1ms);
    EXPECT_TRUE(banner->isScrolling());
    const auto sweep = banner->sweepDuration();
    host.advance(sweep);
    EXPECT_NEAR(banner->scrollOffset(), banner->overflow(), 1.0);
    host.advance(sweep);
    EXPECT_NEAR(banner->scrollOffset(), 0.0, 1.0);

    auto *fits = new UIKitAnimatedBannerText(QStringLiteral("Short"), UIKitTheme::ksBodySmall(), 2s,
                                             host.window.get());
    fits->setGeometry(10, 40, 300, 20);
    fits->show();
    host.advance(5s);
    EXPECT_FALSE(fits->isScrolling());
}

TEST(Shimmer, OneAnimationWhileLoadingOneContinuousBand)
{
    KitWindow host(false, QSize(400, 200));
    auto *controller = new UIKitShimmerController(host.window.get());
    controller->setGeometry(0, 0, 400, 200);
    auto *left = new UIKitShimmerLoading(new Block(QSize(200, 40), Qt::black), true, controller);
    auto *right = new UIKitShimmerLoading(new Block(QSize(200, 40), Qt::black), true, controller);
    left->setGeometry(0, 80, 200, 40);
    right->setGeometry(200, 80, 200, 40);
    controller->show();
    left->show();
    right->show();
    EXPECT_EQ(controller->subscriberCount(), 2);
    ASSERT_NE(controller->animation(), nullptr);
    host.advance(250ms); // sweep value 0: the band's bright stop is at 30 % of the width
    const QImage image = host.grab();
    const auto gray = [&](int x) { return qGray(image.pixel(x, 100)); };
    // The placeholders' black is replaced by the light gradient; the band is continuous across
    // the two placeholders (no jump at their shared edge).
    EXPECT_GT(gray(10), 200);
    EXPECT_NEAR(gray(199), gray(200), 3);
    EXPECT_TRUE(near(image.pixel(120, 100), 0xFFF0F2F7, 3)) << std::hex << image.pixel(120, 100);
    left->setLoading(false);
    right->setLoading(false);
    EXPECT_EQ(controller->subscriberCount(), 0);
    EXPECT_EQ(controller->animation(), nullptr);
    EXPECT_EQ(qGray(host.grab().pixel(50, 100)), 0) << "a loaded placeholder shows its child";
    right->setLoading(true);
    EXPECT_NE(controller->animation(), nullptr);
}

TEST(Shimmer, GradientFollowsTheMode)
{
    KitWindow host(true);
    auto *controller = new UIKitShimmerController(host.window.get());
    controller->resize(100, 10);
    EXPECT_TRUE(controller->gradientIsDark());
    UIKitTheme::install(host.window.get(), UIKitTheme::getLightTheme());
    EXPECT_FALSE(controller->gradientIsDark());
    EXPECT_EQ(controller->gradient().stops().at(1).second.rgba(), 0xFFF0F2F7u);
}

} // namespace
