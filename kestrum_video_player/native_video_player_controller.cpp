#include "kestrum_video_player/native_video_player_controller.h"

#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"
#include "platform/console/url_scrub.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

namespace kestrum::video_player {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr milliseconds kVideoOpenStallTimeout{30000};
constexpr milliseconds kVideoRefreshDelay{100};
constexpr milliseconds kVideoOpenPollInterval{10};
constexpr double kMinimumVideoRate = 0.25;
constexpr double kMaximumVideoRate = 4.0;

[[nodiscard]] bool isLoadedStatus(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

void logVideoFailure(const QString &what, const QString &error)
{
    platform::debugPrint(what + platform::withoutUrlSecrets(error));
}

} // namespace

NativeVideoPlayerController::NativeVideoPlayerController(core::Clock &clock, QObject *parent)
    : VideoPlayerController(parent), m_clock(clock)
{}

NativeVideoPlayerController::~NativeVideoPlayerController()
{
    dispose();
}

std::optional<double> NativeVideoPlayerController::engineVolume() const
{
    if (!m_player || !m_opened)
        return std::nullopt;
    return m_audio->volume();
}

std::optional<double> NativeVideoPlayerController::engineRate() const
{
    if (!m_player || !m_opened)
        return std::nullopt;
    return m_player->playbackRate();
}

std::optional<bool> NativeVideoPlayerController::engineRepeats() const
{
    if (!m_player || !m_opened)
        return std::nullopt;
    return m_player->loops() == QMediaPlayer::Infinite;
}

std::optional<double> NativeVideoPlayerController::streamFrameRate() const
{
    if (!m_player)
        return std::nullopt;
    const double rate = m_player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    if (!std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    return rate;
}

void NativeVideoPlayerController::setState(VideoPlayerState state)
{
    m_state = std::move(state);
    Q_EMIT changed();
}

QCoro::Task<void> NativeVideoPlayerController::initialize(VideoPlayerConfig config)
{
    QPointer<NativeVideoPlayerController> self(this);
    m_config = std::move(config);
    setState(VideoPlayerStateInitializing{});
    if (!self || m_disposed)
        co_return;
    try {
        m_player = new QMediaPlayer(this);
        m_audio = new QAudioOutput(this);
        m_sink = new QVideoSink(this);
        m_player->setAudioOutput(m_audio);
        m_player->setVideoSink(m_sink);
        const auto refresh = [this] { refreshFromEngine(); };
        m_subscriptions.push_back(
            connect(m_player, &QMediaPlayer::playbackStateChanged, this, refresh));
        m_subscriptions.push_back(
            connect(m_player, &QMediaPlayer::mediaStatusChanged, this, refresh));
        m_subscriptions.push_back(connect(m_player, &QMediaPlayer::positionChanged, this, refresh));
        m_subscriptions.push_back(connect(m_player, &QMediaPlayer::durationChanged, this, refresh));
        m_subscriptions.push_back(
            connect(m_player, &QMediaPlayer::bufferProgressChanged, this, refresh));
        m_subscriptions.push_back(connect(m_player, &QMediaPlayer::metaDataChanged, this, refresh));
        m_subscriptions.push_back(connect(m_sink, &QVideoSink::videoSizeChanged, this, refresh));
        m_subscriptions.push_back(connect(m_sink, &QVideoSink::videoFrameChanged, this,
                                          [this](const QVideoFrame &frame) { onFrame(frame); }));
        m_subscriptions.push_back(
            connect(m_player, &QMediaPlayer::errorOccurred, this,
                    [this](QMediaPlayer::Error, const QString &text) { reportEngineError(text); }));

        const bool hasStart = m_config.startPosition && *m_config.startPosition > microseconds(0);
        m_player->setSource(m_config.uri);
        if (m_config.autoPlay && !hasStart)
            m_player->play();
        const bool loaded = co_await waitUntilLoaded();
        if (!self || m_disposed)
            co_return;
        if (!loaded) {
            if (!std::holds_alternative<VideoPlayerStateError>(m_state))
                throw std::runtime_error("the video did not open");
            co_return;
        }
        m_opened = true;
        m_audio->setVolume(float(std::clamp(m_config.volume, 0.0, 1.0)));
        m_player->setPlaybackRate(m_config.playbackSpeed);
        m_player->setLoops(m_config.looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
        if (hasStart)
            seekTo(*m_config.startPosition);
        if (m_config.autoPlay && hasStart && !m_disposed)
            play();
        else if (!m_config.autoPlay && !m_disposed)
            m_player
                ->pause(); // paused, not stopped: the engine presents the picture and later seeks

        co_await core::sleepFor(m_clock, kVideoRefreshDelay);
        if (!self || m_disposed)
            co_return;
        refreshFromEngine();
    } catch (const std::exception &error) {
        if (!self || m_disposed)
            co_return;
        logVideoFailure(QStringLiteral("Failed to initialize native video player: "),
                        QString::fromUtf8(error.what()));
        setState(
            VideoPlayerStateError{QStringLiteral("Failed to initialize video: ") +
                                  platform::withoutUrlSecrets(QString::fromUtf8(error.what()))});
    }
}

QCoro::Task<bool> NativeVideoPlayerController::waitUntilLoaded()
{
    QPointer<QMediaPlayer> player(m_player);
    const qint64 deadline = m_clock.monotonicMs() + kVideoOpenStallTimeout.count();
    while (player && !m_disposed) {
        const QMediaPlayer::MediaStatus status = player->mediaStatus();
        if (isLoadedStatus(status))
            co_return true;
        if (status == QMediaPlayer::InvalidMedia ||
            std::holds_alternative<VideoPlayerStateError>(m_state))
            co_return false;
        const qint64 left = deadline - m_clock.monotonicMs();
        if (left <= 0)
            throw std::runtime_error("the video did not open in time");
        // Polled: a signal awaiter of this QCoro version crashes when the signal fires again
        // after it resumed.
        co_await core::sleepFor(m_clock, kVideoOpenPollInterval);
    }
    co_return false;
}

void NativeVideoPlayerController::reportEngineError(const QString &text)
{
    if (m_disposed || text.isEmpty())
        return;
    logVideoFailure(QStringLiteral("Video error: "), text);
    setState(VideoPlayerStateError{platform::withoutUrlSecrets(text)});
}

void NativeVideoPlayerController::onFrame(const QVideoFrame &frame)
{
    if (m_disposed)
        return;
    m_frame = frame;
    Q_EMIT frameChanged();
}

void NativeVideoPlayerController::refreshFromEngine()
{
    if (m_disposed || !m_player || m_nudging)
        return;
    if (std::holds_alternative<VideoPlayerStateError>(m_state))
        return;
    QSize picture = m_sink->videoSize();
    if (!picture.isValid())
        picture = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    const qreal width = picture.isValid() ? picture.width() : 0;
    const qreal height = picture.isValid() ? picture.height() : 0;
    const qint64 durationMs = m_player->duration();
    if (durationMs == 0 && width == 0 && height == 0)
        return;
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    VideoPlayerStateReady ready;
    ready.duration = milliseconds(durationMs);
    ready.position = milliseconds(m_player->position());
    ready.size = QSizeF(width, height);
    ready.isPlaying = m_player->playbackState() == QMediaPlayer::PlayingState;
    ready.isBuffering = status == QMediaPlayer::BufferingMedia ||
                        status == QMediaPlayer::StalledMedia ||
                        status == QMediaPlayer::LoadingMedia;
    setState(ready);
}

void NativeVideoPlayerController::play()
{
    if (!m_player)
        return;
    m_pausedAtTail = false;
    m_player->play();
}

void NativeVideoPlayerController::pause()
{
    if (!m_player)
        return;
    m_player->pause();
}

void NativeVideoPlayerController::seekTo(microseconds position)
{
    if (!m_player)
        return;
    const qint64 durationMs = std::max<qint64>(m_player->duration(), 0);
    qint64 targetMs = std::clamp<qint64>(std::chrono::duration_cast<milliseconds>(position).count(),
                                         0, durationMs);
    bool atTail = false;
    if (const auto fps = streamFrameRate()) {
        // The engine presents the first frame at or after the position it is given. A frame is
        // sought at its start in whole milliseconds, rounded down, and a time is taken to show
        // the frame that starts within the millisecond after it, so that a position read back
        // from the engine names the frame it shows.
        const double frames = double(durationMs) * *fps / 1000.0;
        const qint64 lastFrame = std::max<qint64>(qint64(std::ceil(frames - 1e-6)) - 1, 0);
        const qint64 frame = std::clamp<qint64>(
            qint64(std::floor((double(targetMs) + 1.0 - 1e-6) * *fps / 1000.0)), 0, lastFrame);
        targetMs =
            std::min<qint64>(qint64(std::floor(double(frame) * 1000.0 / *fps + 1e-6)), durationMs);
        atTail = frame >= lastFrame - 1;
    }
    const bool paused = m_player->playbackState() != QMediaPlayer::PlayingState;
    m_player->setPosition(targetMs);
    if (paused && m_pausedAtTail) {
        // Wake the decoder that stopped at the end; it presents nothing on paused seeks
        // otherwise.
        m_nudging = true;
        m_player->play();
        m_player->pause();
        m_nudging = false;
        refreshFromEngine();
    }
    m_pausedAtTail = paused && atTail;
}

void NativeVideoPlayerController::setPlaybackSpeed(double speed)
{
    if (!m_player || !std::isfinite(speed))
        return;
    m_player->setPlaybackRate(std::clamp(speed, kMinimumVideoRate, kMaximumVideoRate));
}

void NativeVideoPlayerController::setLooping(bool looping)
{
    if (!m_player)
        return;
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void NativeVideoPlayerController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    for (const QMetaObject::Connection &subscription : m_subscriptions)
        disconnect(subscription);
    m_subscriptions.clear();
    if (m_player) {
        m_player->stop();
        m_player->deleteLater();
        m_audio->deleteLater();
        m_sink->deleteLater();
    }
    m_player = nullptr;
    m_audio = nullptr;
    m_sink = nullptr;
    m_frame = QVideoFrame();
}

} // namespace kestrum::video_player
