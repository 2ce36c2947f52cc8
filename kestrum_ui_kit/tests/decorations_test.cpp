#include "kit_test_support.h"

#include "kestrum_ui_kit/decorations/confetti_emitter.h"
#include "kestrum_ui_kit/decorations/holiday_type.h"
#include "kestrum_ui_kit/decorations/new_year_simulation.h"
#include "kestrum_ui_kit/decorations/shapes_custom_painter.h"
#include "kestrum_ui_kit/decorations/snowfall_simulation.h"
#include "kestrum_ui_kit/decorations/ui_kit_animated_hover_grid.h"
#include "kestrum_ui_kit/decorations/ui_kit_confetti.h"
#include "kestrum_ui_kit/decorations/ui_kit_holiday_background.h"
#include "kestrum_ui_kit/decorations/ui_kit_new_year_background.h"
#include "kestrum_ui_kit/decorations/ui_kit_winter_background.h"

#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

TEST(Holiday, DatesPickTheirLayer)
{
    struct Case
    {
        int month, day;
        HolidayType type;
    };
    const Case cases[] = {
        {12, 14, HolidayType::none},      {12, 15, HolidayType::christmas},
        {12, 30, HolidayType::christmas}, {12, 31, HolidayType::newYear},
        {1, 1, HolidayType::newYear},     {1, 3, HolidayType::newYear},
        {1, 4, HolidayType::winter},      {1, 10, HolidayType::winter},
        {1, 11, HolidayType::none},       {7, 1, HolidayType::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.month).arg(c.day).toStdString());
        EXPECT_EQ(getHolidayType(QDate(2026, c.month, c.day)), c.type);
    }
}

TEST(Holiday, BackgroundFollowsTheRegionClock)
{
    struct Case
    {
        QDate date;
        HolidayType type;
        int winterLayers, newYearLayers;
        int flakes;
    };
    const Case cases[] = {
        {QDate(2026, 12, 20), HolidayType::christmas, 1, 0, 15},
        {QDate(2027, 1, 2), HolidayType::newYear, 1, 1, 8},
        {QDate(2027, 1, 5), HolidayType::winter, 1, 0, 10},
        {QDate(2027, 2, 5), HolidayType::none, 0, 0, 0},
    };
    for (const Case &c : cases) {
        KitWindow host;
        host.clock.setWallClock(QDateTime(c.date, QTime(12, 0)));
        auto *background = new UIKitHolidayBackground(host.window.get());
        background->setGeometry(0, 0, 400, 300);
        background->show();
        EXPECT_EQ(background->holiday(), c.type);
        const auto winter = background->findChildren<UIKitWinterBackground *>();
        EXPECT_EQ(winter.size(), c.winterLayers);
        EXPECT_EQ(background->findChildren<UIKitNewYearBackground *>().size(), c.newYearLayers);
        if (!winter.isEmpty()) {
            EXPECT_EQ(static_cast<int>(winter.first()->simulation().flakes().size()), c.flakes);
            // The New Year snowfall is drawn over the rockets.
            if (c.newYearLayers) {
                EXPECT_GT(background->children().indexOf(winter.first()),
                          background->children().indexOf(
                              background->findChild<UIKitNewYearBackground *>()));
            }
        }
    }
}

TEST(Snowfall, FlakesFallDriftAndAreRecycledAboveTheTop)
{
    SnowfallSimulation snow({10, 4, 12, 0.4, 1.0}, 7);
    snow.initialize(QSizeF(400, 300));
    ASSERT_EQ(snow.flakes().size(), 10u);
    for (const Snowflake &f : snow.flakes()) {
        EXPECT_GE(f.size, 4);
        EXPECT_LT(f.size, 12);
        EXPECT_GE(f.opacity, 0.5);
        EXPECT_LT(f.opacity, 1.0);
    }
    const Snowflake before = snow.flakes()[0];
    snow.step(QSizeF(400, 300));
    const Snowflake after = snow.flakes()[0];
    EXPECT_NEAR(after.y, before.y + before.speed, 1e-9);
    EXPECT_NEAR(after.x, before.x + 0.5 * std::sin(before.rotation), 1e-9);
    EXPECT_NEAR(after.rotation, before.rotation + 0.01, 1e-9);
    // Enough steps push every flake past the bottom at least once: they come back from above.
    bool recycled = false;
    for (int i = 0; i < 2000; ++i) {
        snow.step(QSizeF(400, 300));
        for (const Snowflake &f : snow.flakes())
            recycled = recycled || f.y < 0;
    }
    EXPECT_TRUE(recycled);
    EXPECT_EQ(snow.flakes().size(), 10u);
}

TEST(Snowfall, WithoutAWindowSizeFlakesStartAtTheCorner)
{
    SnowfallSimulation snow({5, 3, 10, 0.2, 0.8}, 1);
    snow.initialize(QSizeF());
    for (const Snowflake &f : snow.flakes()) {
        EXPECT_EQ(f.x, 0);
        EXPECT_EQ(f.y, 0);
    }
}

TEST(NewYear, RocketsLaunchEveryIntervalAndConfettiKeepsItsCap)
{
    NewYearSimulation sky(45, 25, 3);
    sky.initialize(QSizeF(800, 600));
    EXPECT_EQ(sky.stars().size(), 25u);
    for (int i = 0; i < 44; ++i)
        sky.step(QSizeF(800, 600));
    EXPECT_TRUE(sky.fireworks().empty());
    sky.step(QSizeF(800, 600));
    EXPECT_EQ(sky.fireworks().size(), 1u);

    size_t most = 0;
    for (int i = 0; i < 20000; ++i) {
        sky.step(QSizeF(800, 600));
        most = std::max(most, sky.confetti().size());
        for (const FireworkParticle &star : sky.stars()) {
            ASSERT_GE(star.life / star.maxLife, 0.2);
            ASSERT_LE(star.life / star.maxLife, 1.0);
        }
    }
    EXPECT_LE(most, 107u);
}

TEST(NewYear, BurstAddsNoConfettiAtTheCap)
{
    NewYearSimulation sky(45, 0, 5);
    for (int i = 0; i < 13; ++i) {
        Firework rocket;
        rocket.x = 100;
        rocket.y = 100;
        sky.explode(rocket);
    }
    EXPECT_EQ(sky.confetti().size(), 104u);
    Firework more;
    sky.explode(more);
    EXPECT_EQ(sky.confetti().size(), 104u);
    EXPECT_GE(more.particles.size(), 30u);
}

TEST(NewYear, SlowRocketBurstsEvenWhenLow)
{
    NewYearSimulation sky(1000, 0, 9);
    sky.mutableFireworks().push_back(Firework{400, 590, -1.02, Qt::red, false, {}});
    sky.step(QSizeF(800, 600));
    EXPECT_TRUE(sky.fireworks().front().exploded);
}

TEST(HoverGrid, DotsBlendByDistanceAndStrength)
{
    const QColor rest = QColor::fromRgba(0xFFE8E8E8);
    const QColor glow = QColor::fromRgba(0xFFA422E1);
    EXPECT_EQ(UIKitAnimatedHoverGrid::dotColor(rest, glow, 0, 100, 1).rgba(), glow.rgba());
    const QColor half = UIKitAnimatedHoverGrid::dotColor(rest, glow, 50, 100, 1);
    EXPECT_NEAR(half.red(), (0xE8 + 0xA4) / 2.0, 1);
    EXPECT_NEAR(half.blue(), (0xE8 + 0xE1) / 2.0, 1);
    EXPECT_EQ(UIKitAnimatedHoverGrid::dotColor(rest, glow, 100, 100, 1).rgba(), rest.rgba());
    EXPECT_EQ(UIKitAnimatedHoverGrid::dotColor(rest, glow, 150, 100, 1).rgba(), rest.rgba());
    EXPECT_EQ(UIKitAnimatedHoverGrid::dotColor(rest, glow, 0, 100, 0).rgba(), rest.rgba());
}

TEST(HoverGrid, GlowFadesInAndOutWhereThePointerWas)
{
    KitWindow host;
    auto *grid = new UIKitAnimatedHoverGrid({QColor::fromRgba(0x80E8E8E8)}, host.window.get());
    grid->setGeometry(0, 0, 300, 300);
    grid->show();
    grid->pointerEntered(QPointF(30, 30));
    EXPECT_DOUBLE_EQ(grid->strength(), 0.0);
    host.advance(300ms);
    EXPECT_DOUBLE_EQ(grid->strength(), 1.0);
    grid->pointerMoved(QPointF(60, 90));
    grid->pointerExited();
    grid->pointerMoved(QPointF(200, 200)); // not hovering: ignored
    EXPECT_EQ(grid->hoverPosition(), QPointF(60, 90));
    host.advance(150ms);
    EXPECT_GT(grid->strength(), 0.0);
    host.advance(200ms);
    EXPECT_DOUBLE_EQ(grid->strength(), 0.0);
}

TEST(Confetti, PoolNeverGrowsBeyondItsCap)
{
    ConfettiEmitter emitter(11);
    for (int i = 0; i < 200; ++i)
        emitter.burst(QPointF(100, 0));
    EXPECT_EQ(static_cast<int>(emitter.particles().size()), ConfettiEmitter::kPoolSize);
    for (int i = 0; i < 1000; ++i)
        emitter.frame(QPointF(100, 0), QSizeF(200, 10000), 1.0 / 60.0, true);
    EXPECT_LE(static_cast<int>(emitter.particles().size()), ConfettiEmitter::kPoolSize);
}

TEST(Confetti, SlowFramesEmitNothing)
{
    ConfettiEmitter emitter(2);
    for (int i = 0; i < 100; ++i)
        emitter.frame(QPointF(100, 0), QSizeF(200, 200), 0.05, true);
    EXPECT_EQ(emitter.activeCount(), 0);
}

TEST(Confetti, TapTogglesAndDisabledIsJustThePage)
{
    KitWindow host;
    auto *off = new UIKitConfetti(new QLabel(QStringLiteral("page")), false, host.window.get());
    // The page inside keeps taking the pointer (decorations_confetti_input_test.cpp clicks it).
    EXPECT_FALSE(off->testAttribute(Qt::WA_TransparentForMouseEvents));
    host.advance(400ms);
    EXPECT_FALSE(off->isPlaying());

    auto *on = new UIKitConfetti(new QLabel(QStringLiteral("page")), true, host.window.get(), 4);
    on->setGeometry(0, 0, 400, 400);
    on->show();
    host.advance(250ms);
    EXPECT_FALSE(on->isPlaying());
    host.advance(100ms);
    EXPECT_TRUE(on->isPlaying());
    host.advance(6000ms); // runs loop
    EXPECT_TRUE(on->isPlaying());
    EXPECT_GT(on->emitter().activeCount(), 0);
    press(on);
    release(on);
    EXPECT_FALSE(on->isPlaying());
    press(on);
    release(on);
    EXPECT_TRUE(on->isPlaying());
}

TEST(BadgeShapes, ScaleToTheCanvas)
{
    const QRectF rect =
        ShapesCustomPainter::path(UIKitWebProjectBadgeType::rectangle, QSizeF(40, 40))
            .boundingRect();
    EXPECT_NEAR(rect.left(), 0.5, 1e-6);
    EXPECT_NEAR(rect.right(), 39.5, 1e-6);
    EXPECT_NEAR(rect.top(), 0.5, 1e-6);
    EXPECT_NEAR(rect.bottom(), 39.5, 1e-6);
    const QRectF circle =
        ShapesCustomPainter::path(UIKitWebProjectBadgeType::ellipse, QSizeF(40, 60)).boundingRect();
    EXPECT_NEAR(circle.width(), 39, 1e-6);
    EXPECT_NEAR(circle.height(), 39, 1e-6);
    const QRectF triangle =
        ShapesCustomPainter::path(UIKitWebProjectBadgeType::triangle, QSizeF(40, 40))
            .boundingRect();
    EXPECT_NEAR(triangle.bottom(), 35.5, 0.01);
    const QRectF stretched =
        ShapesCustomPainter::path(UIKitWebProjectBadgeType::diamond, QSizeF(80, 40)).boundingRect();
    EXPECT_GT(stretched.width(), 1.8 * stretched.height());
}

} // namespace
