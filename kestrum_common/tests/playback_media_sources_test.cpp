#include "kestrum_common/playback/buffer_indices_range_set.h"
#include "kestrum_common/playback/dummy_media_source.h"
#include "kestrum_common/playback/sequenced_data_media_source.h"
#include "kestrum_common/tests/playback_test_sources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <numeric>

using kestrum::common::BufferIndicesRangeSet;
using kestrum::common::BufferIndicesRawRange;
using kestrum::common::BufferReadinessStatus;
using kestrum::common::CacheEntryLoadStatus;
using kestrum::common::DummyMediaSource;
using kestrum::common::PlaybackDirection;
using kestrum::common::testing_playback::GatedFrameLoader;

namespace {

using FrameSource = kestrum::common::SequencedDataMediaSource<int, int>;

QList<int> frameItems(int count)
{
    QList<int> items(count);
    std::iota(items.begin(), items.end(), 0);
    return items;
}

QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

QList<int> rangeOf(int first, int last)
{
    QList<int> values;
    for (int index = first; index <= last; ++index)
        values.push_back(index);
    return values;
}

void drainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(BufferIndicesRangeSet, BuildsTheWindowAroundTheCurrentFrame)
{
    struct Case
    {
        const char *name;
        PlaybackDirection direction;
        qint64 size;
        qint64 current;
        qint64 frames;
        QList<BufferIndicesRawRange> ranges;
    };
    const Case cases[] = {
        {"forward from 0 wraps behind",
         PlaybackDirection::forward,
         20,
         0,
         100,
         {{0, 19}, {81, 99}}},
        {"backward from 5 wraps ahead",
         PlaybackDirection::backward,
         20,
         5,
         100,
         {{0, 5}, {86, 99}, {6, 24}}},
        {"shorter than the window", PlaybackDirection::forward, 20, 0, 10, {{0, 9}}},
        {"current past the end wraps", PlaybackDirection::forward, 3, 102, 100, {{2, 4}, {0, 1}}},
        {"no frames", PlaybackDirection::forward, 20, 0, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BufferIndicesRangeSet::create(c.direction, c.size, c.current, c.frames).ranges(),
                  c.ranges);
    }
}

TEST(BufferIndicesRangeSet, SubtractsAndRemovesIndicesKeepingOrder)
{
    const BufferIndicesRangeSet tenFrames({{0, 9}});
    EXPECT_EQ(tenFrames.removeIndex(5).ranges(), (QList<BufferIndicesRawRange>{{0, 4}, {6, 9}}));
    EXPECT_TRUE(BufferIndicesRangeSet({{5, 5}}).removeIndex(5).isEmpty());
    EXPECT_EQ(tenFrames.removeIndex(12), tenFrames);

    const BufferIndicesRangeSet window({{10, 19}, {0, 3}});
    const BufferIndicesRangeSet removed({{2, 12}, {15, 15}});
    EXPECT_EQ(window.subtract(removed).ranges(),
              (QList<BufferIndicesRawRange>{{13, 14}, {16, 19}, {0, 1}}));

    QList<qint64> backward;
    BufferIndicesRangeSet({{3, 5}, {0, 1}})
        .forEachValueInRange([&backward](qint64 index) { backward.push_back(index); },
                             PlaybackDirection::backward);
    EXPECT_EQ(backward, (QList<qint64>{5, 4, 3, 1, 0}));
}

TEST(DummyMediaSource, IsAlwaysReadyWithFortyMillisecondFrames)
{
    const auto source = DummyMediaSource::withDefaultNonVideoSourceFps(25);
    ASSERT_TRUE(source->mediaStatus());
    EXPECT_EQ(source->mediaStatus()->totalDuration, std::chrono::milliseconds(1000));
    EXPECT_EQ(source->bufferStatus().readiness, BufferReadinessStatus::readyToPlay);
    EXPECT_EQ(source->bufferStatus().cachedFrames, 25);
}

TEST(SequencedDataMediaSource, LoadsTheWindowAheadFirstAndMovesItOneFrameAtATime)
{
    GatedFrameLoader frames;
    FrameSource source(frameItems(100), frames.disposer(), frames.loader());
    EXPECT_TRUE(frames.requested.isEmpty()) << "nothing loads before the first frame is known";
    source.onCurrentFrameChanged(0, PlaybackDirection::forward);
    EXPECT_EQ(frames.requested.mid(0, 20), rangeOf(0, 19));
    EXPECT_EQ(sorted(frames.requested.mid(20)), rangeOf(81, 99));
    frames.finishAll();
    drainEvents();
    EXPECT_EQ(source.getDataAtFrame(7).data, 70);
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::readyToPlay);

    frames.requested.clear();
    source.onCurrentFrameChanged(1, PlaybackDirection::forward);
    EXPECT_EQ(frames.requested, QList<int>{20});
    EXPECT_EQ(frames.disposed, QList<int>{810});
    EXPECT_EQ(source.getDataAtFrame(81).loadStatus, CacheEntryLoadStatus::notRequested);

    // Frames ahead in the play direction are requested first, nearest first.
    frames.requested.clear();
    source.onCurrentFrameChanged(60, PlaybackDirection::backward);
    EXPECT_EQ(frames.requested.mid(0, 3), (QList<int>{60, 59, 58}));
}

TEST(SequencedDataMediaSource, HoldsEveryFrameOfAShortSequence)
{
    GatedFrameLoader frames;
    FrameSource source(frameItems(10), frames.disposer(), frames.loader());
    source.onCurrentFrameChanged(3, PlaybackDirection::forward);
    EXPECT_EQ(sorted(frames.requested), rangeOf(0, 9));
    EXPECT_EQ(source.currentWindow().ranges().size(), 2)
        << "3..9 and the wrap to 0..2, none behind";
}

TEST(SequencedDataMediaSource, HandsLateLoadsToTheDisposer)
{
    GatedFrameLoader frames;
    auto source =
        std::make_unique<FrameSource>(frameItems(100), frames.disposer(), frames.loader());
    source->onCurrentFrameChanged(0, PlaybackDirection::forward);
    source->onCurrentFrameChanged(50, PlaybackDirection::forward); // evicts 0..19 while loading
    frames.finish(5);
    drainEvents();
    EXPECT_EQ(frames.disposed, QList<int>{50});
    EXPECT_EQ(source->getDataAtFrame(5).loadStatus, CacheEntryLoadStatus::notRequested);

    // Disposing releases what is loaded, and loads still running end in the disposer too.
    frames.finish(55);
    drainEvents();
    frames.disposed.clear();
    source->dispose();
    EXPECT_EQ(frames.disposed, QList<int>{550});
    frames.finish(56);
    drainEvents();
    EXPECT_EQ(frames.disposed, (QList<int>{550, 560}));
    EXPECT_FALSE(source->getDataAtFrame(56).data);

    // So do loads that finish after the source is gone.
    source->onCurrentFrameChanged(10, PlaybackDirection::forward);
    source.reset();
    frames.finish(10);
    drainEvents();
    EXPECT_EQ(frames.disposed.back(), 100);
}

TEST(SequencedDataMediaSource, CountsFailedFramesAsCached)
{
    GatedFrameLoader frames;
    FrameSource source(frameItems(100), frames.disposer(), frames.loader());
    source.onCurrentFrameChanged(0, PlaybackDirection::forward);
    frames.finishAll(false);
    drainEvents();
    EXPECT_EQ(source.getDataAtFrame(4).loadStatus, CacheEntryLoadStatus::error);
    // Failures do not publish; the next update does.
    source.onCurrentFrameChanged(0, PlaybackDirection::forward);
    source.onCurrentFrameChanged(1, PlaybackDirection::forward);
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::readyToPlay);
}

TEST(SequencedDataMediaSource, ReportsReadinessByHalfTheWindowAndGrowsAfterADryUp)
{
    GatedFrameLoader frames;
    FrameSource source(frameItems(100), frames.disposer(), frames.loader());
    QList<BufferReadinessStatus> published;
    QObject::connect(&source, &FrameSource::bufferStatusChanged, &source,
                     [&] { published.push_back(source.bufferStatus().readiness); });
    source.onCurrentFrameChanged(0, PlaybackDirection::forward);
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::empty);
    for (int index = 1; index <= 9; ++index)
        frames.finish(index);
    drainEvents();
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::starving);
    EXPECT_EQ(source.bufferStatus().cachedFrames, 9);
    frames.finish(10);
    drainEvents();
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::readyToPlay);
    EXPECT_EQ(published.front(), BufferReadinessStatus::empty);

    // Playback jumps past everything loaded: the window grows by half.
    source.onCurrentFrameChanged(40, PlaybackDirection::forward);
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::empty);
    EXPECT_EQ(source.bufferStatus().bufferSize, 30);
    frames.finishAll();
    drainEvents();
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::readyToPlay);
    source.onCurrentFrameChanged(80, PlaybackDirection::forward);
    EXPECT_EQ(source.bufferStatus().bufferSize, 45);
}

TEST(SequencedDataMediaSource, WithoutItemsComputesNoWindow)
{
    GatedFrameLoader frames;
    FrameSource source({}, frames.disposer(), frames.loader());
    source.onCurrentFrameChanged(0, PlaybackDirection::forward);
    EXPECT_TRUE(frames.requested.isEmpty());
    EXPECT_EQ(source.bufferStatus().readiness, BufferReadinessStatus::empty);
    EXPECT_EQ(source.getCachedFramesCount(0, PlaybackDirection::forward), 0);
}
