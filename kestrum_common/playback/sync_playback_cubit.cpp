#include "kestrum_common/playback/sync_playback_cubit.h"

#include "kestrum_common/playback/base_playback_controller.h"
#include "kestrum_common/playback/playback_controller.h"

#include "kestrum_core/time/clock.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr milliseconds kSyncStartSettleDelay{500};
constexpr milliseconds kSyncVideoSeekDelay{50};
constexpr qint64 kSyncSeekToleranceMs = 50;

[[nodiscard]] qint64 wholeMilliseconds(microseconds value)
{
    return std::chrono::duration_cast<milliseconds>(value).count();
}

QCoro::Task<void> startGroupAfterSettling(QPointer<SyncPlaybackCubit> cubit, core::Clock &clock,
                                          std::function<void()> start)
{
    co_await core::sleepFor(clock, kSyncStartSettleDelay);
    if (cubit && !cubit->isClosed())
        start();
}

} // namespace

bool SyncPlaybackCubitState::isPlaying() const
{
    return isPlayingBackward || std::any_of(controllerStatuses.begin(), controllerStatuses.end(),
                                            [](const auto &entry) { return entry.second; });
}

SyncPlaybackCubit::SyncPlaybackCubit(core::Clock &clock, QObject *parent)
    : core::Cubit<SyncPlaybackCubitState>(SyncPlaybackCubitState{}, parent), m_clock(clock),
      m_seekTimer(clock.createTimer(this)), m_backwardTimer(clock.createTimer(this))
{
    connect(m_seekTimer.get(), &core::ClockTimer::timeout, this, [this] {
        const microseconds position = m_pendingSeek;
        for (BasePlaybackController *controller : controllers()) {
            if (!qobject_cast<PlaybackController *>(controller))
                controller->seekTo(position);
        }
    });
    connect(m_backwardTimer.get(), &core::ClockTimer::timeout, this, [this] { onBackwardTick(); });
}

SyncPlaybackCubit::~SyncPlaybackCubit()
{
    close();
}

SyncPlaybackCubit::Registration *SyncPlaybackCubit::findRegistration(qint64 id)
{
    for (Registration &registration : m_registrations) {
        if (registration.id == id)
            return &registration;
    }
    return nullptr;
}

SyncPlaybackCubit::Registration *
SyncPlaybackCubit::findRegistration(const BasePlaybackController &controller)
{
    for (Registration &registration : m_registrations) {
        if (registration.controller == &controller)
            return &registration;
    }
    return nullptr;
}

bool SyncPlaybackCubit::isRegistered(const BasePlaybackController &controller) const
{
    return std::any_of(
        m_registrations.begin(), m_registrations.end(),
        [&controller](const Registration &entry) { return entry.controller == &controller; });
}

std::vector<BasePlaybackController *> SyncPlaybackCubit::controllers() const
{
    std::vector<BasePlaybackController *> result;
    for (const Registration &registration : m_registrations) {
        if (registration.controller)
            result.push_back(registration.controller);
    }
    return result;
}

BasePlaybackController *SyncPlaybackCubit::master() const
{
    BasePlaybackController *best = nullptr;
    microseconds bestDuration{0};
    for (BasePlaybackController *controller : controllers()) {
        if (!controller->isVideoPlayer())
            continue;
        const auto duration = controller->totalDuration();
        if (duration && *duration > bestDuration) {
            best = controller;
            bestDuration = *duration;
        }
    }
    if (best)
        return best;
    for (BasePlaybackController *controller : controllers()) {
        if (!controller->isVideoPlayer())
            return controller;
    }
    return nullptr;
}

PlaybackController *SyncPlaybackCubit::timelinePlaybackController() const
{
    for (BasePlaybackController *controller : controllers()) {
        if (auto *clock = qobject_cast<PlaybackController *>(controller))
            return clock;
    }
    return nullptr;
}

void SyncPlaybackCubit::publishStatus(qint64 id, std::optional<bool> playing)
{
    if (isClosed())
        return;
    SyncPlaybackCubitState next = state();
    if (playing)
        next.controllerStatuses[id] = *playing;
    else
        next.controllerStatuses.erase(id);
    emit(std::move(next));
}

void SyncPlaybackCubit::registerVideoPlayerController(BasePlaybackController &controller)
{
    if (isClosed() || isRegistered(controller))
        return;
    std::optional<microseconds> masterPosition;
    if (BasePlaybackController *leader = master())
        masterPosition = leader->currentPosition();

    const qint64 id = ++m_nextRegistrationId;
    controller.setPlaybackSpeed(state().playbackSpeed);
    controller.setLooping(false);
    Registration registration;
    registration.id = id;
    registration.controller = &controller;
    registration.connection = connect(&controller, &BasePlaybackController::changed, this,
                                      [this, id] { onRegisteredControllerChanged(id); });
    registration.destroyedConnection = connect(&controller, &QObject::destroyed, this, [this, id] {
        // A controller destroyed without unregistering leaves no status behind.
        const auto found = std::find_if(m_registrations.begin(), m_registrations.end(),
                                        [id](const Registration &entry) { return entry.id == id; });
        if (found == m_registrations.end())
            return;
        detach(*found);
        m_registrations.erase(found);
        publishStatus(id, std::nullopt);
    });
    m_registrations.push_back(std::move(registration));
    // A controller whose content is already known (a frame clock with its sources) may not
    // change again before the group needs its duration.
    adoptContentOf(controller);

    if (state().isPlaying() && !controller.isPlaying()) {
        controller.playContent();
    } else if (!state().isPlaying() && controller.isPlaying()) {
        publishStatus(id, true);
        m_sharedPosition = microseconds(0);
        for (BasePlaybackController *other : controllers()) {
            if (other != &controller && !other->isPlaying())
                other->playContent();
        }
    }
    if (state().isPlaying() && state().isLooping) {
        if (Registration *added = findRegistration(id))
            addLoopingListener(*added);
    }
    refreshMasterFollowerLinks();

    const microseconds position =
        masterPosition && *masterPosition >= microseconds(1) ? *masterPosition : m_sharedPosition;
    if (position > microseconds(0))
        controller.seekTo(position);
}

void SyncPlaybackCubit::detach(Registration &registration)
{
    disconnect(registration.connection);
    disconnect(registration.destroyedConnection);
    if (registration.looping)
        disconnect(registration.looping->connection);
    if (registration.link)
        disconnect(registration.link->connection);
    registration.looping.reset();
    registration.link.reset();
}

void SyncPlaybackCubit::unregisterVideoPlayerController(BasePlaybackController &controller)
{
    const auto found = std::find_if(
        m_registrations.begin(), m_registrations.end(),
        [&controller](const Registration &entry) { return entry.controller == &controller; });
    if (found == m_registrations.end())
        return;
    const qint64 id = found->id;
    detach(*found);
    m_registrations.erase(found);
    publishStatus(id, std::nullopt);
}

void SyncPlaybackCubit::onRegisteredControllerChanged(qint64 id)
{
    Registration *registration = findRegistration(id);
    if (!registration || !registration->controller)
        return;
    BasePlaybackController *controller = registration->controller;
    const bool playing = controller->isPlaying();
    if (registration->lastSeenPlaying != playing) {
        registration->lastSeenPlaying = playing;
        publishStatus(id, playing);
    }
    adoptContentOf(*controller);
}

void SyncPlaybackCubit::adoptContentOf(const BasePlaybackController &controller)
{
    const auto duration = controller.totalDuration();
    const auto frames = controller.totalFrames();
    if ((state().duration == microseconds(0) && duration) || (state().totalFrames == 0 && frames)) {
        SyncPlaybackCubitState next = state();
        next.duration = duration.value_or(next.duration);
        next.totalFrames = frames.value_or(next.totalFrames);
        emit(std::move(next));
    }
}

void SyncPlaybackCubit::refreshMasterFollowerLinks()
{
    if (!timelinePlaybackController())
        return;
    for (Registration &registration : m_registrations) {
        if (!registration.controller || !registration.controller->isVideoPlayer() ||
            registration.link)
            continue;
        const qint64 id = registration.id;
        registration.link = FollowerLink{};
        registration.link->connection =
            connect(registration.controller, &BasePlaybackController::changed, this,
                    [this, id] { onFollowerLinkChanged(id); });
    }
}

void SyncPlaybackCubit::onFollowerLinkChanged(qint64 id)
{
    Registration *registration = findRegistration(id);
    if (!registration || !registration->link || !registration->controller)
        return;
    BasePlaybackController *video = registration->controller;
    PlaybackController *clock = timelinePlaybackController();
    if (video != master() || !clock)
        return;
    FollowerLink &link = *registration->link;
    if (!video->isPlaying()) {
        link.lastSnappedFrame = -1;
        link.lastBuffering.reset();
        clock->suspendTicker();
        return;
    }
    const auto position = video->currentPosition();
    const auto duration = video->totalDuration();
    const auto frames = clock->totalFrames();
    if (!position || !duration || *duration <= microseconds(0) || !frames || *frames <= 0)
        return;
    const qint64 frame =
        std::clamp<qint64>(*frames * position->count() / duration->count(), 0, *frames - 1);
    if (frame != link.lastSnappedFrame) {
        link.lastSnappedFrame = frame;
        clock->followerSnapToFrame(frame);
    }
    // The snap may have re-entered this handler through the clock; read the link again.
    registration = findRegistration(id);
    if (!registration || !registration->link)
        return;
    const bool buffering = video->isBuffering();
    if (registration->link->lastBuffering != buffering) {
        registration->link->lastBuffering = buffering;
        if (buffering)
            clock->suspendTicker();
        else
            clock->resumeTicker();
    }
}

void SyncPlaybackCubit::addLoopingListener(Registration &registration)
{
    if (registration.looping)
        disconnect(registration.looping->connection);
    if (!registration.controller) {
        registration.looping.reset();
        return;
    }
    const qint64 id = registration.id;
    registration.looping = LoopingListener{};
    registration.looping->sawPlaying = registration.controller->isPlaying();
    registration.looping->connection =
        connect(registration.controller, &BasePlaybackController::changed, this,
                [this, id] { onLoopingListenerChanged(id); });
}

void SyncPlaybackCubit::onLoopingListenerChanged(qint64 id)
{
    Registration *registration = findRegistration(id);
    if (!registration || !registration->looping || !registration->controller)
        return;
    if (registration->controller->isPlaying()) {
        registration->looping->sawPlaying = true;
        return;
    }
    if (!registration->looping->sawPlaying)
        return;
    disconnect(registration->looping->connection);
    registration->looping.reset();
    const bool anyPlaying =
        std::any_of(state().controllerStatuses.begin(), state().controllerStatuses.end(),
                    [](const auto &entry) { return entry.second; });
    if (state().isLooping && !anyPlaying) {
        QTimer::singleShot(0, this, [this] {
            if (!isClosed())
                playRequested();
        });
    }
}

void SyncPlaybackCubit::removeLoopingListeners()
{
    for (Registration &registration : m_registrations) {
        if (registration.looping)
            disconnect(registration.looping->connection);
        registration.looping.reset();
    }
}

void SyncPlaybackCubit::stopBackwardPlay()
{
    m_backwardTimer->stop();
    m_backwardInterval.reset();
    if (state().isPlayingBackward && !isClosed()) {
        SyncPlaybackCubitState next = state();
        next.isPlayingBackward = false;
        emit(std::move(next));
    }
}

void SyncPlaybackCubit::playRequested()
{
    if (isClosed())
        return;
    m_isPlayRequested = true;
    stopBackwardPlay();
    m_seekTimer->stop();
    const qint64 generation = ++m_playGeneration;
    if (m_sharedPosition > state().duration)
        m_sharedPosition = microseconds(0);
    const qint64 sharedMs = wholeMilliseconds(m_sharedPosition);
    for (BasePlaybackController *controller : controllers()) {
        const auto position = controller->currentPosition();
        if (!position || std::abs(wholeMilliseconds(*position) - sharedMs) >= kSyncSeekToleranceMs)
            controller->seekTo(m_sharedPosition);
    }
    startGroupAfterSettling(QPointer<SyncPlaybackCubit>(this), m_clock, [this, generation] {
        if (generation != m_playGeneration)
            return;
        m_sharedPosition = microseconds(0);
        if (state().isLooping) {
            for (Registration &registration : m_registrations)
                addLoopingListener(registration);
        }
        for (BasePlaybackController *controller : controllers())
            controller->playContent();
    });
}

void SyncPlaybackCubit::pauseRequested()
{
    if (isClosed())
        return;
    m_isPlayRequested = false;
    ++m_playGeneration;
    m_seekTimer->stop();
    stopBackwardPlay();
    removeLoopingListeners();
    for (BasePlaybackController *controller : controllers())
        controller->pause();
    BasePlaybackController *leader = master();
    if (leader) {
        if (const auto position = leader->currentPosition())
            m_sharedPosition = *position;
    }
    for (BasePlaybackController *controller : controllers()) {
        if (controller != leader)
            controller->seekTo(m_sharedPosition);
    }
}

void SyncPlaybackCubit::playBackwardRequested()
{
    if (isClosed())
        return;
    m_isPlayRequested = false;
    ++m_playGeneration;
    m_seekTimer->stop();
    removeLoopingListeners();
    for (BasePlaybackController *controller : controllers())
        controller->pause();
    if (BasePlaybackController *leader = master()) {
        if (const auto position = leader->currentPosition())
            m_sharedPosition = *position;
    }
    const double durationMs = double(wholeMilliseconds(state().duration));
    const double periodMs =
        state().totalFrames < 1 ? 33.0 : durationMs / double(state().totalFrames);
    const double speed = state().playbackSpeed;
    const auto interval = milliseconds(std::llround(std::clamp(periodMs / speed, 16.0, 100.0)));
    m_backwardStepMs = periodMs * speed;
    m_backwardTimer->stop();
    if (!state().isPlayingBackward) {
        SyncPlaybackCubitState next = state();
        next.isPlayingBackward = true;
        emit(std::move(next));
    }
    m_backwardInterval = interval;
    m_backwardTimer->start(interval, false);
}

std::optional<std::chrono::milliseconds> SyncPlaybackCubit::backwardTickInterval() const
{
    return m_backwardInterval;
}

void SyncPlaybackCubit::onBackwardTick()
{
    if (!state().isPlayingBackward) {
        m_backwardTimer->stop();
        return;
    }
    const qint64 stepMs = std::llround(m_backwardStepMs);
    const qint64 sharedMs = wholeMilliseconds(m_sharedPosition);
    if (sharedMs - stepMs > 0) {
        m_sharedPosition = milliseconds(sharedMs - stepMs);
    } else if (!state().isLooping) {
        m_sharedPosition = microseconds(0);
        stopBackwardPlay();
    } else {
        m_sharedPosition = state().duration;
    }
    for (BasePlaybackController *controller : controllers())
        controller->seekTo(m_sharedPosition);
}

void SyncPlaybackCubit::restartSeekTimer(microseconds position)
{
    m_pendingSeek = position;
    m_seekTimer->stop();
    m_seekTimer->start(kSyncVideoSeekDelay, true);
}

void SyncPlaybackCubit::stepFrame(int frames)
{
    if (isClosed())
        return;
    if (state().isPlaying())
        pauseRequested();
    if (state().totalFrames <= 0 || state().duration == microseconds(0))
        return;
    if (m_sharedPosition == microseconds(0) && !m_registrations.empty()) {
        if (BasePlaybackController *leader = master()) {
            if (const auto position = leader->currentPosition())
                m_sharedPosition = *position;
        }
    }
    const qint64 durationMs = wholeMilliseconds(state().duration);
    const qint64 stepMs = std::llround(double(durationMs) / double(state().totalFrames) * frames);
    const qint64 positionMs =
        std::clamp<qint64>(wholeMilliseconds(m_sharedPosition) + stepMs, 0, durationMs);
    m_sharedPosition = milliseconds(positionMs);
    m_seekTimer->stop();
    for (BasePlaybackController *controller : controllers()) {
        if (qobject_cast<PlaybackController *>(controller))
            controller->seekTo(m_sharedPosition);
    }
    restartSeekTimer(m_sharedPosition);
}

void SyncPlaybackCubit::seekToProgress(double fraction)
{
    if (!std::isfinite(fraction))
        return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    const qint64 durationMs = wholeMilliseconds(state().duration);
    seekToPosition(milliseconds(std::llround(double(durationMs) * fraction)));
}

void SyncPlaybackCubit::seekToPosition(microseconds position)
{
    if (isClosed())
        return;
    const qint64 durationMs = wholeMilliseconds(state().duration);
    m_sharedPosition = milliseconds(std::clamp<qint64>(wholeMilliseconds(position), 0, durationMs));
    for (BasePlaybackController *controller : controllers()) {
        if (qobject_cast<PlaybackController *>(controller))
            controller->seekTo(m_sharedPosition);
    }
    restartSeekTimer(m_sharedPosition);
}

void SyncPlaybackCubit::changePlaybackSpeed(double speed)
{
    if (isClosed() || !std::isfinite(speed) || speed <= 0)
        return;
    for (BasePlaybackController *controller : controllers())
        controller->setPlaybackSpeed(speed);
    SyncPlaybackCubitState next = state();
    next.playbackSpeed = speed;
    emit(std::move(next));
}

void SyncPlaybackCubit::toggleLooping()
{
    if (isClosed())
        return;
    const bool looping = !state().isLooping;
    if (!looping) {
        removeLoopingListeners();
    } else if (state().isPlaying()) {
        for (Registration &registration : m_registrations)
            addLoopingListener(registration);
    }
    SyncPlaybackCubitState next = state();
    next.isLooping = looping;
    emit(std::move(next));
}

void SyncPlaybackCubit::setInitialPosition(microseconds position)
{
    if (m_sharedPosition == microseconds(0) && position > microseconds(0))
        m_sharedPosition = position;
}

void SyncPlaybackCubit::notifyControllerPaused(BasePlaybackController &controller)
{
    if (BasePlaybackController *leader = master()) {
        if (const auto position = leader->currentPosition())
            m_sharedPosition = *position;
    }
    if (Registration *registration = findRegistration(controller))
        publishStatus(registration->id, false);
}

void SyncPlaybackCubit::onClose()
{
    m_seekTimer->stop();
    m_backwardTimer->stop();
    for (Registration &registration : m_registrations)
        detach(registration);
    core::Cubit<SyncPlaybackCubitState>::onClose();
}

} // namespace kestrum::common
