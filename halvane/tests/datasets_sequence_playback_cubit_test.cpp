#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"
#include "halvane/datasets/sequences/view/navigation/sequence_playback_tickers.h"

#include <kestrum_core/time/clock.h>

#include <QCoreApplication>
#include <QOpenGLWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include <limits>

namespace {

using halvane::sequences::SequencePlaybackCubit;
using halvane::sequences::SequencePlaybackState;
using namespace std::chrono_literals;

// A timeline of `count` frames whose selection the holder moves.
struct PlaybackTimeline
{
    int count = 5;
    std::optional<int> selected = 0;
    int firstFrameCalls = 0;

    SequencePlaybackCubit::Frames frames()
    {
        return {[this] { return selected && *selected == count - 1; },
                [this] {
                    if (selected)
                        ++*selected;
                },
                [this] {
                    ++firstFrameCalls;
                    selected = 0;
                }};
    }
};

// Tickers that tick only when the test says so.
class ManualPlaybackTickers final : public halvane::sequences::SequencePlaybackTickerProvider
{
public:
    class Ticker final : public halvane::sequences::SequencePlaybackTicker
    {
    public:
        Ticker(ManualPlaybackTickers &owner, OnTick onTick)
            : m_owner(owner), m_onTick(std::move(onTick))
        {}
        ~Ticker() override
        {
            if (m_owner.current == this)
                m_owner.current = nullptr;
        }
        void start() override { running = true; }
        void stop() override { running = false; }
        void tick(std::chrono::microseconds elapsed) { m_onTick(elapsed); }
        bool running = false;

    private:
        ManualPlaybackTickers &m_owner;
        OnTick m_onTick;
    };

    std::unique_ptr<halvane::sequences::SequencePlaybackTicker> createTicker(OnTick onTick) override
    {
        ++created;
        auto ticker = std::make_unique<Ticker>(*this, std::move(onTick));
        current = ticker.get();
        return ticker;
    }
    bool isRunning() const { return current && current->running; }
    void tick(std::chrono::microseconds elapsed)
    {
        ASSERT_NE(current, nullptr);
        current->tick(elapsed);
    }

    Ticker *current = nullptr;
    int created = 0;
};

TEST(SequencePlaybackCubit, StartsPausedAtSpeedOneWithLooping)
{
    PlaybackTimeline timeline;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    EXPECT_FALSE(cubit.state().isPlaying);
    EXPECT_EQ(cubit.state().playbackSpeed, 1.0);
    EXPECT_TRUE(cubit.state().loopEnabled);
    EXPECT_EQ(tickers.created, 0);
}

TEST(SequencePlaybackCubit, StepIntervalRoundsHalvesAwayFromZero)
{
    const struct
    {
        double speed;
        std::chrono::milliseconds interval;
    } cases[] = {{1, 200ms}, {2, 100ms}, {0.5, 400ms}, {3, 67ms}, {400.0 / 3.0, 2ms}, {80, 3ms}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(SequencePlaybackCubit::stepInterval(c.speed), c.interval);
    }
}

TEST(SequencePlaybackCubit, StepsOnTheFirstTickOneIntervalAfterTheLastStep)
{
    PlaybackTimeline timeline;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    cubit.play();
    ASSERT_TRUE(tickers.isRunning());
    tickers.tick(0us);
    tickers.tick(199'999us);
    EXPECT_EQ(timeline.selected, 0) << "never at once";
    tickers.tick(216'000us);
    EXPECT_EQ(timeline.selected, 1);
    tickers.tick(400'000us);
    EXPECT_EQ(timeline.selected, 1) << "counts from the tick that stepped, no catching up";
    tickers.tick(416'000us);
    EXPECT_EQ(timeline.selected, 2);
}

TEST(SequencePlaybackCubit, StepsOnDisplayFramesOfTheClock)
{
    kestrum::core::ManualClock clock;
    halvane::sequences::ClockSequencePlaybackTickerProvider provider(clock);
    PlaybackTimeline timeline;
    SequencePlaybackCubit cubit(timeline.frames(), provider);
    cubit.setSpeed(2);
    cubit.play();
    clock.advance(96ms);
    EXPECT_EQ(timeline.selected, 0);
    clock.advance(16ms); // 112 ms: the first 16 ms tick at least 100 ms in
    EXPECT_EQ(timeline.selected, 1);
    cubit.close();
    EXPECT_EQ(clock.activeTimerCount(), 0) << "close leaves no running ticker";
}

TEST(SequencePlaybackCubit, PlayAtTheLastFrame)
{
    PlaybackTimeline timeline;
    timeline.selected = 4;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    cubit.toggleLoop();
    cubit.play();
    EXPECT_FALSE(cubit.state().isPlaying) << "without looping nothing starts";
    EXPECT_EQ(tickers.created, 0);
    EXPECT_EQ(timeline.selected, 4);

    cubit.toggleLoop();
    cubit.play();
    EXPECT_TRUE(cubit.state().isPlaying);
    EXPECT_EQ(timeline.selected, 0) << "with looping it starts over";
}

TEST(SequencePlaybackCubit, TheEndOfTheSequenceWrapsOrPauses)
{
    PlaybackTimeline timeline;
    timeline.selected = 3;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    cubit.play();
    tickers.tick(200'000us);
    EXPECT_EQ(timeline.selected, 4);
    tickers.tick(400'000us);
    EXPECT_EQ(timeline.selected, 0) << "looping wraps";

    timeline.selected = 4;
    cubit.toggleLoop();
    tickers.tick(600'000us);
    EXPECT_EQ(timeline.selected, 4) << "stays on the last frame";
    EXPECT_FALSE(cubit.state().isPlaying);
    EXPECT_FALSE(cubit.hasRunningTicker());
    QCoreApplication::processEvents(); // the ticker that paused from its own tick goes now
    EXPECT_EQ(tickers.current, nullptr);
}

TEST(SequencePlaybackCubit, PauseAndStopWhileNotPlaying)
{
    PlaybackTimeline timeline;
    timeline.selected = 3;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    QObject context;
    auto states = std::make_shared<std::vector<SequencePlaybackState>>();
    cubit.listen(&context, [states](const SequencePlaybackState &s) { states->push_back(s); });
    cubit.pause();
    QCoreApplication::processEvents();
    EXPECT_TRUE(states->empty()) << "pause while paused emits nothing";

    cubit.stop();
    cubit.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(timeline.selected, 0);
    EXPECT_EQ(timeline.firstFrameCalls, 2);
    ASSERT_EQ(states->size(), 2u) << "every copy is published, equal or not";
    EXPECT_FALSE(states->back().isPlaying);
}

TEST(SequencePlaybackCubit, SpeedChanges)
{
    PlaybackTimeline timeline;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    for (double ignored : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        cubit.setSpeed(ignored);
        EXPECT_EQ(cubit.state().playbackSpeed, 1.0) << ignored;
    }
    cubit.setSpeed(0.5);
    EXPECT_EQ(tickers.created, 0) << "paused: only the state changes";
    cubit.play();
    tickers.tick(399'000us);
    EXPECT_EQ(timeline.selected, 0);
    tickers.tick(400'000us);
    EXPECT_EQ(timeline.selected, 1);

    cubit.setSpeed(2);
    EXPECT_EQ(tickers.created, 2) << "a new ticker counts from the change";
    tickers.tick(99'000us);
    EXPECT_EQ(timeline.selected, 1);
    tickers.tick(100'000us);
    EXPECT_EQ(timeline.selected, 2);
}

TEST(SequencePlaybackCubit, NothingAdvancesWithoutASelectedFrame)
{
    PlaybackTimeline timeline;
    timeline.selected = std::nullopt;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    cubit.play();
    tickers.tick(200'000us);
    tickers.tick(400'000us);
    EXPECT_TRUE(cubit.state().isPlaying);
    EXPECT_TRUE(tickers.isRunning());
    EXPECT_FALSE(timeline.selected.has_value());
}

TEST(SequencePlaybackCubit, CloseWhilePlayingStopsTheTicker)
{
    PlaybackTimeline timeline;
    ManualPlaybackTickers tickers;
    SequencePlaybackCubit cubit(timeline.frames(), tickers);
    cubit.play();
    cubit.close();
    EXPECT_EQ(tickers.current, nullptr);
    EXPECT_FALSE(cubit.hasRunningTicker());
}

// The viewer's tickers: the clock's timer without a shown 3D view; the frames a shown view
// swaps to the screen while it is there, the clock again once it goes.
TEST(SequenceViewerPlaybackTickers, FollowTheShownViewsFramesElseTheClock)
{
    kestrum::core::ManualClock clock;
    halvane::sequences::SequenceViewerPlaybackTickers tickers(clock);
    std::vector<long long> ticks;
    const auto record = [&ticks](std::chrono::microseconds elapsed) {
        ticks.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    };

    auto onClock = tickers.createTicker(record);
    onClock->start();
    clock.advance(32ms);
    EXPECT_EQ(ticks, (std::vector<long long>{16, 32}));
    onClock->stop();
    clock.advance(32ms);
    EXPECT_EQ(ticks.size(), 2u);

    QWidget window;
    QPointer<QOpenGLWidget> view = new QOpenGLWidget(&window);
    tickers.setShownView([&view]() -> QOpenGLWidget * { return view; });
    // A hidden view does not count as shown.
    view->hide();
    window.show();
    ticks.clear();
    auto hidden = tickers.createTicker(record);
    hidden->start();
    clock.advance(16ms);
    EXPECT_EQ(ticks, (std::vector<long long>{16}));
    hidden->stop();

    view->show();
    ticks.clear();
    auto onView = tickers.createTicker(record);
    onView->start();
    clock.advance(40ms);
    EXPECT_TRUE(ticks.empty()) << "the timer stays quiet while the view leads";
    Q_EMIT view->frameSwapped();
    EXPECT_EQ(ticks, (std::vector<long long>{40}));
    delete view.data();
    clock.advance(16ms);
    EXPECT_EQ(ticks, (std::vector<long long>{40, 56}));
    onView->stop();
}

} // namespace
