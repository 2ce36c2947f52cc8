#include "kestrum_common/timeline/timeline_controller.h"
#include "kestrum_common/timeline/timeline_controls_bar.h"
#include "kestrum_common/timeline/timeline_interval_layer.h"
#include "kestrum_common/timeline/timeline_layer_row.h"
#include "kestrum_common/timeline/timeline_playhead_overlay.h"
#include "kestrum_common/timeline/timeline_ruler.h"
#include "kestrum_common/timeline/timeline_scrollbar.h"
#include "kestrum_common/timeline/timeline_ticks.h"
#include "kestrum_common/timeline/timeline_view.h"

#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/tests/kit_test_support.h"
#include "testing/test_helpers.h"

#include <QLabel>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kestrum::common;

namespace {

constexpr std::int64_t kSec = kNanosecondsPerSecond;

void sendTimelineMouse(QWidget *widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Global positions far from the widget's own, so that no mapping rounds them.
    QMouseEvent event(type, at, at, at + QPointF(1000, 1000), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void sendTimelineWheel(QWidget *widget, QPointF at, QPoint angleDelta)
{
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

struct LogLine
{
    std::int64_t start;
};

TimelineLayerPtr intervalLayer(const char *id, std::vector<LogLine> lines)
{
    return std::make_shared<TimelineIntervalLayer<LogLine>>(
        QString::fromLatin1(id), QColor(0xFF3B82F6), 22,
        std::make_shared<const std::vector<LogLine>>(std::move(lines)),
        TimelineIntervalLayer<LogLine>::Accessors{[](const LogLine &l) { return l.start; }},
        [id](QWidget *parent) { return new QLabel(QString::fromLatin1(id), parent); });
}

// A shown timeline of 10 s with a 180 px label column over a 780 px wide window.
struct TimelineFixture
{
    kit_test::KitWindow window{false, QSize(780, 300)};
    TimelineController controller{window.clock};
    TimelineView *view = nullptr;

    explicit TimelineFixture(std::vector<TimelineLayerPtr> layers = {}, double labelWidth = 180)
    {
        TimelineViewOptions options;
        options.layers = std::move(layers);
        options.labelColumnWidth = labelWidth;
        view = new TimelineView(controller, std::move(options), window.window.get());
        view->setGeometry(0, 0, 780, 300);
        view->show();
        controller.setRange(0, 10 * kSec);
        testing_support::processEvents();
    }
};

} // namespace

TEST(TimelineRuler, TicksEverySecondWithLabelsEveryFifthFromTheRangeStart)
{
    const TimelineGeometry whole{0, 10 * kSec, 0, 10 * kSec, 0, 600};
    EXPECT_EQ(timelineTickInterval(10 * kSec, 600), kSec);
    EXPECT_EQ(timelineTickInterval(10 * kSec, 1000), kSec);
    const auto ticks = timelineTicks(whole, 600);
    ASSERT_EQ(ticks.size(), 11u);
    std::vector<std::int64_t> majors;
    for (const TimelineTick &tick : ticks) {
        if (tick.major)
            majors.push_back(tick.offset);
    }
    EXPECT_EQ(majors, (std::vector<std::int64_t>{0, 5 * kSec, 10 * kSec}));

    const TimelineGeometry later{0, 60 * kSec, 7300 * 1'000'000LL, 17300 * 1'000'000LL, 0, 600};
    const auto shifted = timelineTicks(later, 600);
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(shifted.front().offset, 8 * kSec);
    EXPECT_NEAR(shifted.front().x, 42, 1e-9);
    EXPECT_TRUE(timelineTicks(TimelineGeometry{0, 10, 0, 10, 0, 0}, 0).empty());
}

TEST(TimelineRuler, WheelZoomKeepsTheTimeUnderThePointer)
{
    TimelineFixture f;
    TimelineRuler *ruler = f.view->ruler();
    const double x = 150;
    const std::int64_t under = f.view->timelineGeometry().timeForX(x);
    sendTimelineWheel(ruler, QPointF(x, 10), QPoint(0, 120)); // up: zoom in
    testing_support::processEvents();
    EXPECT_EQ(f.controller.state().viewport.span(), std::llround(10 * kSec / 1.15));
    EXPECT_NEAR(double(f.view->timelineGeometry().timeForX(x) - under), 0, 1e3);

    sendTimelineWheel(ruler, QPointF(x, 10), QPoint(0, -120));
    sendTimelineWheel(ruler, QPointF(x, 10), QPoint(0, -120));
    EXPECT_EQ(f.controller.state().viewport, (TimelineViewport{0, 10 * kSec}));
}

TEST(TimelineRuler, ShiftDragPansWithoutMovingThePlayhead)
{
    TimelineFixture f;
    f.controller.setVisibleRange(4 * kSec, 6 * kSec);
    f.controller.seek(5 * kSec);
    testing_support::processEvents();
    TimelineRuler *ruler = f.view->ruler();
    sendTimelineMouse(ruler, QEvent::MouseButtonPress, {300, 10}, Qt::LeftButton,
                      Qt::ShiftModifier);
    sendTimelineMouse(ruler, QEvent::MouseMove, {200, 10}, Qt::LeftButton, Qt::ShiftModifier);
    sendTimelineMouse(ruler, QEvent::MouseButtonRelease, {200, 10}, Qt::NoButton,
                      Qt::ShiftModifier);
    EXPECT_EQ(f.controller.state().currentTime, 5 * kSec);
    // 600 px show 2 s: dragging 100 px to the left shows a third of a second later.
    EXPECT_NEAR(double(f.controller.state().viewport.visibleStart), 4 * kSec + kSec / 3.0, 1e3);
    EXPECT_EQ(f.controller.state().viewport.span(), 2 * kSec);

    // Without Shift the press scrubs.
    sendTimelineMouse(ruler, QEvent::MouseButtonPress, {0, 10}, Qt::LeftButton);
    sendTimelineMouse(ruler, QEvent::MouseButtonRelease, {0, 10}, Qt::NoButton);
    EXPECT_EQ(f.controller.state().currentTime, f.controller.state().viewport.visibleStart);
}

TEST(TimelineLayerRow, TapOnABarSeeksToItsStartAndElsewhereToThePoint)
{
    TimelineFixture f({intervalLayer("log", {{2 * kSec}, {5 * kSec}})});
    ASSERT_EQ(f.view->rows().size(), 1u);
    TimelineLayerRow *row = f.view->rows().front();
    ASSERT_EQ(row->width(), 600);
    ASSERT_EQ(row->regions().size(), 2u);
    sendTimelineMouse(row, QEvent::MouseButtonPress, {240, 11}, Qt::LeftButton); // 4 s
    sendTimelineMouse(row, QEvent::MouseButtonRelease, {240, 11}, Qt::NoButton);
    EXPECT_EQ(f.controller.state().currentTime, 2 * kSec);
    sendTimelineMouse(row, QEvent::MouseButtonPress, {60, 11}, Qt::LeftButton); // 1 s, no bar
    sendTimelineMouse(row, QEvent::MouseButtonRelease, {60, 11}, Qt::NoButton);
    EXPECT_EQ(f.controller.state().currentTime, kSec);
    EXPECT_EQ(row->objectName(), QString());
    EXPECT_EQ(row->parentWidget()->objectName(), QStringLiteral("hv-timeline-layer-row-log"));
}

TEST(TimelineView, HorizontalWheelOverTheRowsPans)
{
    TimelineFixture f({intervalLayer("log", {{0}})});
    f.controller.setVisibleRange(0, 2 * kSec); // 600 px for 2 s
    testing_support::processEvents();
    QWidget *viewport = f.view->rows().front()->parentWidget()->parentWidget()->parentWidget();
    ASSERT_NE(viewport, nullptr);
    // 120 units to the right: the window moves 120 px later.
    sendTimelineWheel(viewport, {100, 10}, QPoint(-120, 0));
    EXPECT_EQ(f.controller.state().viewport, (TimelineViewport{400'000'000, 2400'000'000}));
}

TEST(TimelineLayerRow, SameLayerDataDoesNotRepaintTheBody)
{
    const auto lines = std::make_shared<const std::vector<LogLine>>(std::vector<LogLine>{{0}});
    const auto make = [&](QColor colour) -> TimelineLayerPtr {
        return std::make_shared<TimelineIntervalLayer<LogLine>>(
            QStringLiteral("log"), colour, 22, lines,
            TimelineIntervalLayer<LogLine>::Accessors{[](const LogLine &l) { return l.start; }},
            nullptr);
    };
    TimelineFixture f({make(Qt::red)});
    TimelineLayerRow *row = f.view->rows().front();
    testing_support::processEvents();
    const int painted = row->bodyPaintCount();
    f.view->setLayers({make(Qt::red)});
    testing_support::processEvents();
    EXPECT_EQ(f.view->rows().front(), row);
    EXPECT_EQ(row->bodyPaintCount(), painted);
    f.view->setLayers({make(Qt::green)});
    f.view->grab();
    EXPECT_GT(row->bodyPaintCount(), painted);
}

TEST(TimelinePlayhead, IsDrawnUpToTwoPixelsOutsideTheWindow)
{
    TimelineFixture f;
    f.controller.setVisibleRange(kSec, 7 * kSec); // 600 px for 6 s: 1 px = 10 ms
    f.controller.seek(kSec - 10'000'000);
    testing_support::processEvents();
    ASSERT_TRUE(f.view->playhead()->playheadX().has_value());
    EXPECT_NEAR(*f.view->playhead()->playheadX(), -1, 1e-9);
    f.controller.seek(kSec - 30'000'000);
    EXPECT_FALSE(f.view->playhead()->playheadX().has_value());
    EXPECT_TRUE(f.view->playhead()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(TimelineScrollbar, ThumbFollowsTheWindowAndItsFullTravelCoversTheRange)
{
    TimelineFixture f;
    TimelineScrollbar *bar = f.view->scrollbar();
    const double track = bar->trackWidth();
    ASSERT_EQ(track, 600 - 12);
    // The whole range: the thumb fills the track, and a tap on it does nothing.
    EXPECT_EQ(bar->thumb(), (TimelineScrollbarThumb{0, track}));

    f.controller.setVisibleRange(0, 5 * kSec);
    const auto thumb = bar->thumb();
    ASSERT_TRUE(thumb);
    EXPECT_NEAR(thumb->width, track / 2, 1e-9);
    const double free = track - thumb->width;
    const QPointF grip(6 + thumb->width / 2, 6);
    sendTimelineMouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    EXPECT_TRUE(bar->isDragging());
    sendTimelineMouse(bar, QEvent::MouseMove, grip + QPointF(free, 0), Qt::LeftButton);
    sendTimelineMouse(bar, QEvent::MouseButtonRelease, grip + QPointF(free, 0), Qt::NoButton);
    EXPECT_EQ(f.controller.state().viewport, (TimelineViewport{5 * kSec, 10 * kSec}));
    EXPECT_FALSE(bar->isDragging());

    // A tap on the track left of the thumb centres the window there, within the range.
    sendTimelineMouse(bar, QEvent::MouseButtonPress, {6 + track / 4, 6}, Qt::LeftButton);
    sendTimelineMouse(bar, QEvent::MouseButtonRelease, {6 + track / 4, 6}, Qt::NoButton);
    EXPECT_EQ(f.controller.state().viewport, (TimelineViewport{0, 5 * kSec}));
}

TEST(TimelineScrollbar, ThumbOnATrackNarrowerThanItsMinimumIsTheWholeTrack)
{
    TimelineState state;
    state.endTime = 100 * kSec;
    state.viewport = {0, kSec};
    EXPECT_EQ(TimelineScrollbar::thumbFor(state, 10), (TimelineScrollbarThumb{0, 10}));
    EXPECT_EQ(TimelineScrollbar::thumbFor(state, 200)->width, 24);
    state.endTime = 0;
    EXPECT_FALSE(TimelineScrollbar::thumbFor(state, 200));
}

TEST(TimelineView, ControlsAreDisabledAndTimeUnknownBeforeARange)
{
    kit_test::KitWindow window;
    TimelineController controller(window.clock);
    auto *view = new TimelineView(controller, {}, window.window.get());
    view->resize(600, 200);
    view->show();
    EXPECT_EQ(view->controlsBar()->timeText(), QStringLiteral("--:-- / --:--"));
    for (const char *key :
         {"hv-timeline-controls-play-pause-button", "hv-timeline-controls-stop-button",
          "hv-timeline-controls-zoom-in-button", "hv-timeline-controls-zoom-out-button",
          "hv-timeline-controls-zoom-reset-button", "hv-timeline-controls-loop-button"}) {
        auto *control = view->findChild<QWidget *>(QString::fromLatin1(key));
        ASSERT_NE(control, nullptr) << key;
        EXPECT_FALSE(control->isEnabled()) << key;
    }
    auto *speed = view->findChild<kestrum::ui_kit::KsDropdown *>(
        QStringLiteral("hv-timeline-controls-speed-dropdown"));
    ASSERT_NE(speed, nullptr);
    EXPECT_FALSE(speed->canOpen());
    // Before any zoom the view shows the whole range.
    controller.setRange(0, 120 * kSec);
    controller.setVisibleRange(0, 0);
    controller.seek(65 * kSec + 250'000'000);
    EXPECT_EQ(view->controlsBar()->timeText(), QStringLiteral("01:05.250 / 02:00.000"));
    EXPECT_EQ(view->timelineGeometry().visibleEnd, 120 * kSec);
    auto *play =
        view->findChild<QWidget *>(QStringLiteral("hv-timeline-controls-play-pause-button"));
    EXPECT_TRUE(play->isEnabled());
}

TEST(TimelineView, PlayButtonRunsTheClockAndBufferingShowsTheSpinner)
{
    TimelineFixture f;
    auto *play =
        f.view->findChild<QWidget *>(QStringLiteral("hv-timeline-controls-play-pause-button"));
    kit_test::press(play);
    kit_test::release(play);
    EXPECT_TRUE(f.controller.state().isPlaying);
    EXPECT_FALSE(f.view->controlsBar()->isSpinnerShown());
    f.controller.startBuffering();
    EXPECT_TRUE(f.view->controlsBar()->isSpinnerShown());
    EXPECT_TRUE(play->isEnabled());
    auto *zoomIn =
        f.view->findChild<QWidget *>(QStringLiteral("hv-timeline-controls-zoom-in-button"));
    kit_test::press(zoomIn);
    kit_test::release(zoomIn);
    EXPECT_EQ(f.controller.state().viewport.span(), std::llround(10 * kSec / 1.5));
}

TEST(TimelineView, LabelCellsIndentByDepth)
{
    const auto group = std::make_shared<TimelineGroupLayer>(
        QStringLiteral("persona"), QColor(Qt::red), 24,
        std::vector<TimelineLayerPtr>{intervalLayer("a", {}), intervalLayer("b", {})},
        [](QWidget *parent) { return new QLabel(QStringLiteral("persona"), parent); });
    TimelineFixture f({group});
    ASSERT_EQ(f.view->rows().size(), 3u);
    f.view->grab();
    const auto headerX = [&](std::size_t i) {
        return f.view->labelCells()[i]->findChild<QLabel *>()->x();
    };
    EXPECT_EQ(headerX(0), 10);
    EXPECT_EQ(headerX(1), 22);
    EXPECT_EQ(headerX(2), 22);

    TimelineFixture bare({group}, 0);
    EXPECT_EQ(bare.view->rows().front()->width(), 780);
    EXPECT_EQ(bare.view->ruler()->width(), 780);
    EXPECT_EQ(bare.view->labelCells().front()->width(), 0);
}
