#pragma once

#include "kestrum_core/state/cubit.h"

#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace kestrum::common {

class BasePlaybackController;
class PlaybackController;

struct SyncPlaybackCubitState
{
    // Whether each registered controller plays, keyed by its registration id.
    std::map<qint64, bool> controllerStatuses;
    // Of the group, taken from the first controller that reports them.
    std::chrono::microseconds duration{0};
    bool isLooping = true;
    qint64 totalFrames = 0;
    double playbackSpeed = 1.0;
    // Backward play is driven by a timer that seeks every player.
    bool isPlayingBackward = false;

    [[nodiscard]] bool isPlaying() const;

    bool operator==(const SyncPlaybackCubitState &) const = default;
};

// Keeps the videos of one item and at most one frame clock in step. The longest video leads:
// the frame clock snaps to its frames and suspends its ticker while that video stops or
// buffers. Forward play starts 500 ms after the request, once the seeks have settled; video
// players seek 50 ms after frame clocks, so rapid scrubbing sends them only the last position.
class SyncPlaybackCubit final : public core::Cubit<SyncPlaybackCubitState>
{
    Q_OBJECT

public:
    // Pages provide their group to the widgets below them (kestrum::common::provideToTree).
    static constexpr const char *kProvidedKey = "kestrum.common.SyncPlaybackCubit";

    explicit SyncPlaybackCubit(core::Clock &clock, QObject *parent = nullptr);
    ~SyncPlaybackCubit() override;

    void registerVideoPlayerController(BasePlaybackController &controller);
    void unregisterVideoPlayerController(BasePlaybackController &controller);

    void playRequested();
    void playBackwardRequested();
    void pauseRequested();
    void stepFrame(int frames);
    void seekToProgress(double fraction);
    void seekToPosition(std::chrono::microseconds position);
    void changePlaybackSpeed(double speed);
    void toggleLooping();
    void setInitialPosition(std::chrono::microseconds position);
    void notifyControllerPaused(BasePlaybackController &controller);

    // The group's position while it does not play forward.
    [[nodiscard]] std::chrono::microseconds sharedPosition() const { return m_sharedPosition; }
    // None until the first request; true after play, false after pause or backward play.
    [[nodiscard]] std::optional<bool> isPlayRequested() const { return m_isPlayRequested; }
    [[nodiscard]] bool isRegistered(const BasePlaybackController &controller) const;
    [[nodiscard]] std::optional<std::chrono::milliseconds> backwardTickInterval() const;

protected:
    void onClose() override;

private:
    struct FollowerLink
    {
        QMetaObject::Connection connection;
        qint64 lastSnappedFrame = -1;
        std::optional<bool> lastBuffering;
    };
    struct LoopingListener
    {
        QMetaObject::Connection connection;
        bool sawPlaying = false;
    };
    struct Registration
    {
        qint64 id = 0;
        QPointer<BasePlaybackController> controller;
        QMetaObject::Connection connection;
        QMetaObject::Connection destroyedConnection;
        std::optional<bool> lastSeenPlaying;
        std::optional<LoopingListener> looping;
        std::optional<FollowerLink> link;
    };

    [[nodiscard]] Registration *findRegistration(qint64 id);
    [[nodiscard]] Registration *findRegistration(const BasePlaybackController &controller);
    [[nodiscard]] BasePlaybackController *master() const;
    [[nodiscard]] PlaybackController *timelinePlaybackController() const;
    [[nodiscard]] std::vector<BasePlaybackController *> controllers() const;

    void onRegisteredControllerChanged(qint64 id);
    void adoptContentOf(const BasePlaybackController &controller);
    void onFollowerLinkChanged(qint64 id);
    void onLoopingListenerChanged(qint64 id);
    void addLoopingListener(Registration &registration);
    void removeLoopingListeners();
    void refreshMasterFollowerLinks();
    void stopBackwardPlay();
    void onBackwardTick();
    void restartSeekTimer(std::chrono::microseconds position);
    void publishStatus(qint64 id, std::optional<bool> playing);
    void detach(Registration &registration);

    core::Clock &m_clock;
    std::vector<Registration> m_registrations;
    qint64 m_nextRegistrationId = 0;
    std::chrono::microseconds m_sharedPosition{0};
    std::unique_ptr<core::ClockTimer> m_seekTimer;
    std::unique_ptr<core::ClockTimer> m_backwardTimer;
    std::chrono::microseconds m_pendingSeek{0};
    double m_backwardStepMs = 33;
    std::optional<std::chrono::milliseconds> m_backwardInterval;
    qint64 m_playGeneration = 0;
    std::optional<bool> m_isPlayRequested;
};

} // namespace kestrum::common
