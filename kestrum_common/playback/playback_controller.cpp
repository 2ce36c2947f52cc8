#include "kestrum_common/playback/playback_controller.h"

#include "kestrum_common/playback/media_source.h"

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

using PlaybackKind = PlaybackControllerState::Kind;

[[nodiscard]] qint64 positiveModuloOfFrame(qint64 value, qint64 count)
{
    const qint64 remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

} // namespace

PlaybackController::PlaybackController(core::Clock &tickerClock, bool isLooping,
                                       std::chrono::milliseconds tickInterval, QObject *parent)
    : BasePlaybackController(parent),
      m_state(PlaybackControllerState::notInitialized(isLooping, 1.0)),
      m_ticker(
          tickerClock, [this](std::chrono::milliseconds elapsed) { onTick(elapsed); }, tickInterval,
          this)
{}

PlaybackController::~PlaybackController()
{
    dispose();
}

PlaybackController::Registration *PlaybackController::registration(const MediaSource *source)
{
    for (Registration &entry : m_sources) {
        if (entry.source == source)
            return &entry;
    }
    return nullptr;
}

bool PlaybackController::hasMediaSource(const MediaSource &source) const
{
    return std::any_of(m_sources.begin(), m_sources.end(),
                       [&source](const Registration &entry) { return entry.source == &source; });
}

void PlaybackController::addMediaSource(MediaSource &source)
{
    if (m_disposed || hasMediaSource(source))
        return;
    Registration entry;
    entry.source = &source;
    entry.previousReadiness = source.bufferStatus().readiness;
    MediaSource *raw = &source;
    entry.statusConnection =
        connect(raw, &MediaSource::mediaStatusChanged, this, [this] { recomputeContent(); });
    entry.bufferConnection = connect(raw, &MediaSource::bufferStatusChanged, this,
                                     [this, raw] { reactToBufferStatus(raw); });
    m_sources.push_back(std::move(entry));

    const bool known = m_state.isContentInitialized();
    source.onCurrentFrameChanged(known ? m_state.currentFrameIndex : 0,
                                 known ? m_state.playbackDirection : PlaybackDirection::forward);
    recomputeContent();
    if (Registration *added = registration(raw)) {
        added->previousReadiness.reset();
        reactToBufferStatus(raw);
    }
}

void PlaybackController::removeMediaSource(MediaSource &source)
{
    const auto found =
        std::find_if(m_sources.begin(), m_sources.end(),
                     [&source](const Registration &entry) { return entry.source == &source; });
    if (found == m_sources.end())
        return;
    disconnect(found->statusConnection);
    disconnect(found->bufferConnection);
    m_sources.erase(found);
}

void PlaybackController::playContent(PlaybackDirection direction)
{
    if (!m_state.isContentInitialized())
        return;
    if (m_state.isPlaying()) {
        if (m_state.playbackDirection == direction)
            return;
        m_state.playbackDirection = direction;
        startTicker();
        notify();
        return;
    }
    qint64 start = m_state.currentFrameIndex;
    if (direction == PlaybackDirection::forward && start >= m_state.totalFrames - 1)
        start = 0;
    else if (direction == PlaybackDirection::backward && start <= 0)
        start = m_state.totalFrames - 1;
    m_state = PlaybackControllerState::content(PlaybackKind::playing, start, m_state.totalDuration,
                                               m_state.totalFrames, direction, m_state.isLooping,
                                               m_state.playbackSpeed);
    startTicker();
    notify();
}

void PlaybackController::pauseAt(qint64 frame, bool forBuffering)
{
    m_ticker.stop();
    m_state = PlaybackControllerState::content(
        PlaybackKind::paused, frame, m_state.totalDuration, m_state.totalFrames,
        m_state.playbackDirection, m_state.isLooping, m_state.playbackSpeed, forBuffering);
}

void PlaybackController::pause()
{
    if (!m_state.isPlaying())
        return;
    pauseAt(m_state.currentFrameIndex, false);
    notify();
}

void PlaybackController::setFrame(qint64 index)
{
    if (!m_state.isContentInitialized() || index < 0 || index >= m_state.totalFrames)
        return;
    const bool wasPlaying = m_state.isPlaying();
    pause();
    if (wasPlaying) {
        // Playing at the new frame; the ticker waits for resumeTicker().
        m_state.kind = PlaybackKind::playing;
        m_state.isPausedForBuffering = false;
    }
    m_state.currentFrameIndex = index;
    notify();
}

void PlaybackController::seekTo(std::chrono::microseconds position)
{
    if (!m_state.isContentInitialized())
        return;
    qint64 frame = 0;
    const qint64 durationUs = m_state.totalDuration.count();
    if (durationUs >= 1)
        frame = std::clamp<qint64>(position.count() * m_state.totalFrames / durationUs, 0,
                                   m_state.totalFrames - 1);
    m_state.currentFrameIndex = frame;
    notify();
    if (m_state.isPlaying())
        startTicker();
}

void PlaybackController::setLooping(bool looping)
{
    m_state.isLooping = looping;
    notify();
}

void PlaybackController::setPlaybackSpeed(double speed)
{
    if (!std::isfinite(speed) || speed <= 0)
        return;
    m_state.playbackSpeed = speed;
    notify();
    if (m_state.isPlaying())
        startTicker();
}

void PlaybackController::followerSnapToFrame(qint64 index)
{
    if (!m_state.isContentInitialized() || index < 0 || index >= m_state.totalFrames ||
        index == m_state.currentFrameIndex)
        return;
    m_state.currentFrameIndex = index;
    if (m_state.isPlaying() && m_ticker.isActive())
        startTicker();
    notify();
}

void PlaybackController::suspendTicker()
{
    m_ticker.stop();
}

void PlaybackController::resumeTicker()
{
    if (m_state.isPlaying() && !m_ticker.isActive())
        startTicker();
}

bool PlaybackController::isTickerActive() const
{
    return m_ticker.isActive();
}

std::optional<std::chrono::microseconds> PlaybackController::currentPosition() const
{
    if (!m_state.isContentInitialized())
        return std::nullopt;
    const double fraction = double(m_state.currentFrameIndex) / double(m_state.totalFrames);
    return std::chrono::microseconds(
        std::llround(double(m_state.totalDuration.count()) * fraction));
}

std::optional<std::chrono::microseconds> PlaybackController::totalDuration() const
{
    if (!m_state.isContentInitialized())
        return std::nullopt;
    return m_state.totalDuration;
}

std::optional<qint64> PlaybackController::totalFrames() const
{
    if (!m_state.isContentInitialized())
        return std::nullopt;
    return m_state.totalFrames;
}

void PlaybackController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_ticker.stop();
    for (Registration &entry : m_sources) {
        disconnect(entry.statusConnection);
        disconnect(entry.bufferConnection);
    }
    m_sources.clear();
}

void PlaybackController::startTicker()
{
    m_ticker.stop();
    m_tickerStartFrameIndex = m_state.currentFrameIndex;
    m_ticker.start();
}

void PlaybackController::onTick(std::chrono::milliseconds elapsed)
{
    if (!m_state.isPlaying())
        return;
    // The period in microseconds, never below one: content of more than 1000 frames a second
    // has a whole-millisecond frame duration of zero.
    double baseUs = double(m_state.frameDuration.count()) * 1000.0;
    if (baseUs <= 0)
        baseUs = double(m_state.totalDuration.count()) / double(m_state.totalFrames);
    const double periodUs = std::max(1.0, baseUs / m_state.playbackSpeed);
    const int direction = step(m_state.playbackDirection);
    const auto advance = qint64(double(direction) * double(elapsed.count()) * 1000.0 / periodUs);
    const qint64 candidate = m_tickerStartFrameIndex + advance;
    const qint64 total = m_state.totalFrames;
    if ((direction > 0 && candidate < total - 1) || (direction < 0 && candidate >= 0)) {
        m_state.currentFrameIndex = candidate;
    } else if (m_state.isLooping) {
        m_state.currentFrameIndex = positiveModuloOfFrame(candidate, total);
    } else {
        pauseAt(direction > 0 ? total - 1 : 0, false);
    }
    notify();
}

void PlaybackController::recomputeContent()
{
    qint64 frames = 0;
    std::chrono::microseconds duration{0};
    for (const Registration &entry : m_sources) {
        if (!entry.source || !entry.source->mediaStatus())
            continue;
        frames = std::max(frames, entry.source->mediaStatus()->frameCount);
        duration = std::max(duration, entry.source->mediaStatus()->totalDuration);
    }
    if (frames < 1) {
        // Without frames there is no frame duration to play by: the content stays unknown.
        if (m_state.isContentInitialized()) {
            m_ticker.stop();
            m_state =
                PlaybackControllerState::notInitialized(m_state.isLooping, m_state.playbackSpeed);
        }
        notify();
        return;
    }
    qint64 current = m_state.isContentInitialized() ? m_state.currentFrameIndex : 0;
    if (current >= frames)
        current = frames - 1;
    const PlaybackKind kind = m_state.isContentInitialized() ? m_state.kind : PlaybackKind::paused;
    const PlaybackDirection direction =
        m_state.isContentInitialized() ? m_state.playbackDirection : PlaybackDirection::forward;
    const bool forBuffering = m_state.isPaused() && m_state.isPausedForBuffering;
    m_state =
        PlaybackControllerState::content(kind, current, duration, frames, direction,
                                         m_state.isLooping, m_state.playbackSpeed, forBuffering);
    notify();
}

void PlaybackController::reactToBufferStatus(MediaSource *source)
{
    Registration *entry = registration(source);
    if (!entry)
        return;
    const std::optional<BufferReadinessStatus> previous = entry->previousReadiness;
    const BufferReadinessStatus readiness = source->bufferStatus().readiness;
    entry->previousReadiness = readiness;

    if (readiness == BufferReadinessStatus::readyToPlay &&
        (previous == BufferReadinessStatus::starving || previous == BufferReadinessStatus::empty)) {
        if (!m_state.isPaused() || !m_state.isPausedForBuffering)
            return;
        for (const Registration &other : m_sources) {
            if (other.source && !allowsPlayback(other.source->bufferStatus().readiness))
                return;
        }
        if (m_state.currentFrameIndex < m_state.totalFrames - 1 || m_state.isLooping)
            playContent(m_state.playbackDirection);
        return;
    }
    if (readiness == BufferReadinessStatus::empty && previous != BufferReadinessStatus::empty) {
        if (!m_state.isPlaying())
            return;
        pauseAt(m_state.currentFrameIndex, true);
        notify();
    }
}

void PlaybackController::notify()
{
    if (m_disposed)
        return;
    if (m_state.isContentInitialized()) {
        const qint64 frame = m_state.currentFrameIndex;
        if (m_frameToldToSources != frame) {
            m_frameToldToSources = frame;
            const PlaybackDirection direction = m_state.playbackDirection;
            for (std::size_t index = 0; index < m_sources.size(); ++index) {
                if (MediaSource *source = m_sources[index].source)
                    source->onCurrentFrameChanged(frame, direction);
            }
        }
    } else {
        m_frameToldToSources.reset();
    }
    Q_EMIT changed();
}

} // namespace kestrum::common
