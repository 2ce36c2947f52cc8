#include "kestrum_common/timeline/timeline_controller.h"
#include "kestrum_common/timeline/timeline_geometry.h"
#include "kestrum_common/timeline/timeline_interval_layer.h"

#include "kestrum_core/time/clock.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kestrum::common;
using namespace std::chrono_literals;

namespace {

constexpr std::int64_t kSecond = kNanosecondsPerSecond;
constexpr std::int64_t kMillisecond = 1'000'000;

// Time passes on one clock while timers wait on another: advancing `time` alone is an event
// loop that stalled.
class StallingClock final : public kestrum::core::Clock
{
public:
    kestrum::core::ManualClock time;
    kestrum::core::ManualClock timers;

    [[nodiscard]] QDateTime now() const override { return time.now(); }
    [[nodiscard]] qint64 monotonicMs() const override { return time.monotonicMs(); }
    [[nodiscard]] std::unique_ptr<kestrum::core::ClockTimer> createTimer(QObject *parent) override
    {
        return timers.createTimer(parent);
    }
    void advanceBoth(std::chrono::milliseconds by)
    {
        // Step in timer periods so that every tick sees its own share of time.
        for (auto done = 0ms; done < by; done += 1ms) {
            time.advance(1ms);
            timers.advance(1ms);
        }
    }
};

} // namespace

TEST(TimelineController, PlayRestartsAtTheEndAndDoesNothingOnAnEmptyRange)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.play();
    EXPECT_FALSE(controller.state().isPlaying);
    EXPECT_FALSE(controller.isClockRunning());

    controller.setRange(5 * kSecond, 5 * kSecond);
    controller.play();
    EXPECT_FALSE(controller.state().isPlaying);

    controller.setRange(0, 10 * kSecond);
    controller.seek(10 * kSecond);
    controller.play();
    EXPECT_TRUE(controller.state().isPlaying);
    EXPECT_EQ(controller.state().currentTime, 0);
}

TEST(TimelineController, NonLoopingRunEndsExactlyAtTheEnd)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(100, 100 + kSecond);
    controller.play();
    clock.advance(2s);
    EXPECT_EQ(controller.state().currentTime, 100 + kSecond);
    EXPECT_FALSE(controller.state().isPlaying);
    EXPECT_FALSE(controller.isClockRunning());
}

TEST(TimelineController, LoopingRunContinuesByTheOvershoot)
{
    StallingClock clock;
    TimelineController controller(clock);
    controller.setRange(0, 10 * kSecond);
    controller.toggleLoop();
    controller.seek(10 * kSecond - 13 * kMillisecond);
    controller.play();
    // One tick 16 ms later passes the end by 3 ms.
    clock.advanceBoth(16ms);
    EXPECT_EQ(controller.state().currentTime, 3 * kMillisecond);
    EXPECT_TRUE(controller.state().isPlaying);
}

TEST(TimelineController, StalledTickAdvancesAtMostThirtyTwoMillisecondsOfClock)
{
    StallingClock clock;
    TimelineController controller(clock);
    controller.setRange(0, 10 * kSecond);
    controller.setSpeed(2);
    controller.play();
    clock.time.advance(500ms);
    clock.timers.advance(16ms);
    EXPECT_EQ(controller.state().currentTime, 64 * kMillisecond);
}

TEST(TimelineController, IgnoresSpeedsThatAreNotFiniteOrNotPositive)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(0, kSecond);
    controller.setSpeed(0.5);
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        controller.setSpeed(bad);
        EXPECT_EQ(controller.state().speed, 0.5) << bad;
    }
}

TEST(TimelineController, BufferingPausesAndResumesOnlyWhatWasPlaying)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(0, 10 * kSecond);
    controller.play();
    controller.startBuffering();
    EXPECT_FALSE(controller.state().isPlaying);
    EXPECT_TRUE(controller.state().isBuffering);
    controller.stopBuffering();
    EXPECT_TRUE(controller.state().isPlaying);
    EXPECT_FALSE(controller.state().isBuffering);

    // Twice in a row: the second start sees a paused clock and forgets the first.
    controller.startBuffering();
    controller.startBuffering();
    controller.stopBuffering();
    EXPECT_FALSE(controller.state().isPlaying);
}

TEST(TimelineController, BufferedRangeIsClampedIntoTheRange)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(10, 100);
    controller.setBufferedRange(-50, 500);
    EXPECT_EQ(controller.state().bufferedStartTime, 10);
    EXPECT_EQ(controller.state().bufferedTime, 100);
    controller.setBufferedRange(80, 40);
    EXPECT_EQ(controller.state().bufferedStartTime, 40);
    EXPECT_EQ(controller.state().bufferedTime, 40);
}

TEST(TimelineController, ZoomKeepsTheAnchorAndStaysWithinItsBounds)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    const std::int64_t start = 1'700'000'000 * kSecond; // epoch times beyond 2^53
    controller.setRange(start, start + 100 * kSecond);
    controller.setVisibleRange(start + 20 * kSecond, start + 60 * kSecond);
    const std::int64_t anchor = start + 30 * kSecond;
    const auto relative = [&](const TimelineViewport &v) {
        return double(anchor - v.visibleStart) / double(v.span());
    };
    const double before = relative(controller.state().viewport);
    controller.zoomBy(1.15, anchor);
    EXPECT_NEAR(relative(controller.state().viewport), before, 1e-9);
    EXPECT_EQ(controller.state().viewport.span(), std::llround(40 * kSecond * 1.15));

    for (int i = 0; i < 200; ++i)
        controller.zoomBy(1 / 1.5, anchor);
    EXPECT_EQ(controller.state().viewport.span(), 1000);

    for (int i = 0; i < 200; ++i)
        controller.zoomBy(1.5, anchor);
    EXPECT_EQ(controller.state().viewport, (TimelineViewport{start, start + 100 * kSecond}));

    controller.zoomBy(0);
    controller.zoomBy(-2);
    EXPECT_EQ(controller.state().viewport, (TimelineViewport{start, start + 100 * kSecond}));
}

TEST(TimelineController, ZoomOnARangeShorterThanTheFloorShowsTheWholeRange)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(0, 400);
    controller.zoomBy(0.5, 100);
    EXPECT_EQ(controller.state().viewport, (TimelineViewport{0, 400}));
}

TEST(TimelineController, ZoomWithNoWindowShowsTheWholeRange)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(0, 10 * kSecond);
    controller.setVisibleRange(3 * kSecond, 3 * kSecond); // no window: the whole range
    EXPECT_EQ(controller.state().viewport, (TimelineViewport{0, 10 * kSecond}));
}

TEST(TimelineController, VisibleRangeIsClampedAndFallsBackToTheWholeRange)
{
    struct Case
    {
        const char *name;
        std::int64_t a, b;
        TimelineViewport expected;
    };
    const Case cases[] = {
        {"reversed", 8 * kSecond, 2 * kSecond, {0, 10 * kSecond}},
        {"both before the start", -5 * kSecond, -1 * kSecond, {0, 10 * kSecond}},
        {"partly outside", -5 * kSecond, 4 * kSecond, {0, 4 * kSecond}},
        {"inside", 2 * kSecond, 4 * kSecond, {2 * kSecond, 4 * kSecond}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kestrum::core::ManualClock clock;
        TimelineController controller(clock);
        controller.setRange(0, 10 * kSecond);
        controller.setVisibleRange(c.a, c.b);
        EXPECT_EQ(controller.state().viewport, c.expected);
    }
}

TEST(TimelineController, PanKeepsTheSpanInsideTheRange)
{
    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(0, 10 * kSecond);
    controller.setVisibleRange(2 * kSecond, 4 * kSecond);
    controller.panBy(100 * kSecond);
    EXPECT_EQ(controller.state().viewport, (TimelineViewport{8 * kSecond, 10 * kSecond}));
    controller.panBy(-100 * kSecond);
    EXPECT_EQ(controller.state().viewport, (TimelineViewport{0, 2 * kSecond}));
}

TEST(TimelineGeometry, MapsTimeAndPixelsAndNotifiesOnlyRealChanges)
{
    const TimelineGeometry geometry{0, 10 * kSecond, 2 * kSecond, 4 * kSecond, 100, 400};
    EXPECT_DOUBLE_EQ(geometry.xForTime(3 * kSecond), 200);
    EXPECT_DOUBLE_EQ(geometry.xForTime(kSecond), -200);
    EXPECT_EQ(geometry.timeForX(100), 2500 * kMillisecond);
    EXPECT_EQ((TimelineGeometry{0, 1, 5, 5, 0, 400}).xForTime(7), 0);
    EXPECT_EQ((TimelineGeometry{0, 1, 5, 9, 0, 0}).timeForX(50), 5);

    const TimelineGeometryScope same{geometry};
    TimelineGeometry wider = geometry;
    wider.trackWidth = 401;
    TimelineGeometry broken = geometry;
    broken.trackWidth = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(TimelineGeometryScope{geometry}.updateShouldNotify(same));
    EXPECT_TRUE(TimelineGeometryScope{wider}.updateShouldNotify(same));
    EXPECT_TRUE(TimelineGeometryScope{broken}.updateShouldNotify(TimelineGeometryScope{broken}));
}

TEST(DefaultTimeFormatter, WritesSignedOffsetsWithHoursFromOneHourOn)
{
    EXPECT_EQ(defaultTimeFormatter(0), QStringLiteral("00:00.000"));
    EXPECT_EQ(defaultTimeFormatter(-1500 * kMillisecond), QStringLiteral("-00:01.500"));
    EXPECT_EQ(defaultTimeFormatter(3600 * kSecond), QStringLiteral("01:00:00.000"));
    EXPECT_EQ(defaultTimeFormatter(3665 * kSecond + 250 * kMillisecond),
              QStringLiteral("01:01:05.250"));
}

namespace {

struct LogEntry
{
    std::int64_t start;
    QString name;
};

std::shared_ptr<TimelineIntervalLayer<LogEntry>> logLayer(std::vector<LogEntry> entries)
{
    return std::make_shared<TimelineIntervalLayer<LogEntry>>(
        QStringLiteral("log"), QColor(Qt::blue), 22,
        std::make_shared<const std::vector<LogEntry>>(std::move(entries)),
        TimelineIntervalLayer<LogEntry>::Accessors{[](const LogEntry &e) { return e.start; },
                                                   [](const LogEntry &) { return QColor(Qt::red); },
                                                   [](const LogEntry &e) { return e.name; },
                                                   [](const LogEntry &e) { return e.name; }},
        nullptr);
}

} // namespace

TEST(TimelineIntervalLayer, ItemsLastUntilTheNextStartAndTinyOnesAreLeftOut)
{
    const auto layer = logLayer({{0, "a"}, {5 * kSecond, "c"}, {2 * kSecond, "b"}});
    const TimelineGeometry geometry{0, 10 * kSecond, 0, 10 * kSecond, 0, 1000};
    const auto extents = layer->extents(QSizeF(1000, 22), geometry);
    ASSERT_EQ(extents.size(), 3u);
    EXPECT_EQ(extents[0].rect, QRectF(0, 3, 200, 16));
    EXPECT_EQ(extents[1].rect, QRectF(200, 3, 300, 16));
    EXPECT_EQ(extents[2].rect, QRectF(500, 3, 500, 16));
    EXPECT_EQ(extents[1].item, 2u);

    kestrum::core::ManualClock clock;
    TimelineController controller(clock);
    controller.setRange(0, 10 * kSecond);
    const auto regions = layer->hitRegions(QSizeF(1000, 22), geometry, controller);
    ASSERT_EQ(regions.size(), 3u);
    regions[1].onTap();
    EXPECT_EQ(controller.state().currentTime, 2 * kSecond);
    EXPECT_EQ(regions[1].tooltip, QStringLiteral("b"));

    // 0.8 px: painted but not touchable; 0.4 px: neither.
    const auto narrow = logLayer({{0, "a"}, {8 * kMillisecond, "b"}, {12 * kMillisecond, "c"}});
    const auto narrowRegions = narrow->hitRegions(QSizeF(1000, 22), geometry, controller);
    EXPECT_EQ(narrowRegions.size(), 1u);
    QImage image(1000, 22, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const TimelineGeometry zoomed{0, 10 * kSecond, 0, 10 * kSecond, 0, 1000};
    narrow->paintBody(painter, QSizeF(1000, 22), zoomed);
    painter.end();
    EXPECT_NE(image.pixel(0, 11), qRgb(255, 255, 255));

    // A row 6 px high has no room for bars.
    EXPECT_TRUE(layer->extents(QSizeF(1000, 6), geometry).empty());
}

TEST(TimelineIntervalLayer, VisitsOnlyItemsInsideTheWindow)
{
    std::vector<LogEntry> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back({i * kSecond, QString()});
    const auto layer = logLayer(std::move(entries));
    const TimelineGeometry geometry{
        0, 1000 * kSecond, 500 * kSecond + kSecond / 2, 503 * kSecond, 0, 300};
    const auto extents = layer->extents(QSizeF(300, 22), geometry);
    ASSERT_EQ(extents.size(), 4u);
    EXPECT_EQ(extents.front().item, 500u);
    EXPECT_EQ(extents.back().item, 503u);
    EXPECT_DOUBLE_EQ(extents.front().rect.left(), 0);
}

TEST(TimelineLayers, RepaintOnlyWhenTheirDrawingCanDiffer)
{
    const auto items =
        std::make_shared<const std::vector<LogEntry>>(std::vector<LogEntry>{{0, "a"}});
    const auto make = [&](QColor colour, std::shared_ptr<const std::vector<LogEntry>> list) {
        return std::make_shared<TimelineIntervalLayer<LogEntry>>(
            QStringLiteral("x"), colour, 22, list,
            TimelineIntervalLayer<LogEntry>::Accessors{[](const LogEntry &e) { return e.start; }},
            nullptr);
    };
    const auto base = make(Qt::red, items);
    EXPECT_FALSE(make(Qt::red, items)->bodyDiffersFrom(*base));
    EXPECT_TRUE(make(Qt::green, items)->bodyDiffersFrom(*base));
    EXPECT_TRUE(make(Qt::red, std::make_shared<const std::vector<LogEntry>>(*items))
                    ->bodyDiffersFrom(*base));
    const TimelineGroupLayer group(QStringLiteral("g"), Qt::red, 24, {}, nullptr);
    EXPECT_FALSE(
        TimelineGroupLayer(QStringLiteral("g"), Qt::red, 24, {}, nullptr).bodyDiffersFrom(group));
    EXPECT_TRUE(base->bodyDiffersFrom(group));
}

TEST(TimelineLayers, FlattenListsChildrenRightAfterTheirGroup)
{
    const auto leaf = [](const char *id) -> TimelineLayerPtr {
        return std::make_shared<TimelineGroupLayer>(QString::fromLatin1(id), Qt::red, 22,
                                                    std::vector<TimelineLayerPtr>{}, nullptr);
    };
    const auto first = std::make_shared<TimelineGroupLayer>(
        QStringLiteral("p1"), Qt::red, 24, std::vector<TimelineLayerPtr>{leaf("a"), leaf("b")},
        nullptr);
    const auto flat = flattenLayers({first, leaf("c")}, 1);
    ASSERT_EQ(flat.size(), 4u);
    const std::pair<const char *, int> expected[] = {{"p1", 1}, {"a", 2}, {"b", 2}, {"c", 1}};
    for (std::size_t i = 0; i < flat.size(); ++i) {
        EXPECT_EQ(flat[i].layer->id(), QString::fromLatin1(expected[i].first));
        EXPECT_EQ(flat[i].depth, expected[i].second);
    }
}
