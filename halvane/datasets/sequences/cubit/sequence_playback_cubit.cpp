#include "halvane/datasets/sequences/cubit/sequence_playback_cubit.h"

#include <kestrum_common/playback/frame_ticker.h>

#include <cmath>

namespace halvane::sequences {

namespace {

class FrameTickerSequencePlaybackTicker final : public SequencePlaybackTicker
{
public:
    FrameTickerSequencePlaybackTicker(kestrum::core::Clock &clock,
                                      SequencePlaybackTickerProvider::OnTick onTick)
        : m_ticker(clock, [onTick = std::move(onTick)](std::chrono::milliseconds elapsed) {
              onTick(std::chrono::duration_cast<std::chrono::microseconds>(elapsed));
          })
    {}
    void start() override { m_ticker.start(); }
    void stop() override { m_ticker.stop(); }

private:
    kestrum::common::FrameTicker m_ticker;
};

} // namespace

ClockSequencePlaybackTickerProvider::ClockSequencePlaybackTickerProvider(
    kestrum::core::Clock &clock)
    : m_clock(clock)
{}

std::unique_ptr<SequencePlaybackTicker>
ClockSequencePlaybackTickerProvider::createTicker(OnTick onTick)
{
    return std::make_unique<FrameTickerSequencePlaybackTicker>(m_clock, std::move(onTick));
}

SequencePlaybackCubit::SequencePlaybackCubit(Frames frames,
                                             SequencePlaybackTickerProvider &tickerProvider,
                                             QObject *parent)
    : Cubit(SequencePlaybackState{}, parent), m_frames(std::move(frames)),
      m_tickerProvider(tickerProvider)
{}

SequencePlaybackCubit::~SequencePlaybackCubit() = default;

std::chrono::milliseconds SequencePlaybackCubit::stepInterval(double speed)
{
    return std::chrono::milliseconds(
        static_cast<std::int64_t>(std::round(double(kBaseStepInterval.count()) / speed)));
}

void SequencePlaybackCubit::publish(SequencePlaybackState state)
{
    emit(state);
}

void SequencePlaybackCubit::play()
{
    if (isClosed() || state().isPlaying)
        return;
    if (m_frames.isAtLastFrame()) {
        if (!state().loopEnabled)
            return;
        m_frames.goToFirstFrame();
    }
    startTicker();
    auto next = state();
    next.isPlaying = true;
    publish(next);
}

void SequencePlaybackCubit::pause()
{
    if (!state().isPlaying)
        return;
    stopTicker();
    auto next = state();
    next.isPlaying = false;
    publish(next);
}

void SequencePlaybackCubit::togglePlayPause()
{
    if (state().isPlaying)
        pause();
    else
        play();
}

void SequencePlaybackCubit::stop()
{
    stopTicker();
    m_frames.goToFirstFrame();
    auto next = state();
    next.isPlaying = false;
    publish(next);
}

void SequencePlaybackCubit::setSpeed(double speed)
{
    // The interval divides by the speed.
    if (!std::isfinite(speed) || speed <= 0)
        return;
    auto next = state();
    next.playbackSpeed = speed;
    publish(next);
    if (m_ticker)
        startTicker();
}

void SequencePlaybackCubit::toggleLoop()
{
    auto next = state();
    next.loopEnabled = !next.loopEnabled;
    publish(next);
}

void SequencePlaybackCubit::onClose()
{
    stopTicker();
    Cubit::onClose();
}

void SequencePlaybackCubit::startTicker()
{
    stopTicker();
    m_ticker = m_tickerProvider.createTicker([this](std::chrono::microseconds elapsed) {
        m_inTick = true;
        onTick(elapsed);
        m_inTick = false;
    });
    m_lastStep = std::chrono::microseconds(0);
    m_ticker->start();
}

void SequencePlaybackCubit::stopTicker()
{
    if (!m_ticker)
        return;
    m_ticker->stop();
    if (m_inTick) {
        // The ticker is calling us: it goes once its callback has returned.
        QMetaObject::invokeMethod(
            this, [retired = std::shared_ptr<SequencePlaybackTicker>(std::move(m_ticker))] {},
            Qt::QueuedConnection);
        return;
    }
    m_ticker.reset();
}

void SequencePlaybackCubit::onTick(std::chrono::microseconds elapsed)
{
    if (!state().isPlaying)
        return;
    if (elapsed - m_lastStep < stepInterval(state().playbackSpeed))
        return;
    // Steps land on displayed frames and never catch up.
    m_lastStep = elapsed;
    if (!m_frames.isAtLastFrame())
        m_frames.goToNextFrame();
    else if (!state().loopEnabled)
        pause();
    else
        m_frames.goToFirstFrame();
}

} // namespace halvane::sequences
