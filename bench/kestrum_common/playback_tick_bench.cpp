// The frame clock's tick over four media sources and one listener: time per 10,000 ticks and
// heap allocations per tick while the frame only advances (expected: none).
#include "kestrum_common/playback/media_source.h"
#include "kestrum_common/playback/playback_controller.h"

#include "kestrum_core/time/clock.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> gPlaybackBenchAllocations{0};

// A source that is always ready and counts the frames it is told.
class CountingTickSource final : public kestrum::common::MediaSource
{
public:
    explicit CountingTickSource(qint64 frames)
    {
        setMediaStatus(kestrum::common::MediaSourceStatusInitialized{
            frames, std::chrono::milliseconds(frames * 40)});
        setBufferStatus({kestrum::common::BufferReadinessStatus::readyToPlay, 20, 20});
    }
    void onCurrentFrameChanged(qint64, kestrum::common::PlaybackDirection) override { ++told; }
    void dispose() override {}

    long long told = 0;
};

void BM_PlaybackControllerTicks(benchmark::State &state)
{
    constexpr int kTicks = 10'000;
    constexpr qint64 kFrames = 100'000;
    kestrum::core::ManualClock clock;
    kestrum::common::PlaybackController controller(clock, true);
    CountingTickSource sources[4]{CountingTickSource(kFrames), CountingTickSource(kFrames),
                                  CountingTickSource(kFrames), CountingTickSource(kFrames)};
    for (CountingTickSource &source : sources)
        controller.addMediaSource(source);
    long long notifications = 0;
    QObject context;
    QObject::connect(&controller, &kestrum::common::PlaybackController::changed, &context,
                     [&notifications] { ++notifications; });
    controller.setPlaybackSpeed(2.0);
    long long allocations = 0;
    long long ticks = 0;
    for (auto _ : state) {
        controller.setFrame(0);
        controller.playContent();
        const long long before = gPlaybackBenchAllocations.load();
        for (int tick = 0; tick < kTicks; ++tick)
            clock.advance(kestrum::common::kFrameTickInterval);
        allocations += gPlaybackBenchAllocations.load() - before;
        ticks += kTicks;
        controller.pause();
    }
    benchmark::DoNotOptimize(notifications);
    state.counters["allocations_per_tick"] = double(allocations) / double(ticks);
    state.counters["frames_told_per_source"] = double(sources[0].told);
    state.counters["ticks"] = double(ticks);
}
BENCHMARK(BM_PlaybackControllerTicks)->Unit(benchmark::kMillisecond);

} // namespace

void *operator new(std::size_t size)
{
    gPlaybackBenchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}
