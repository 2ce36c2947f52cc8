#pragma once

#include "halvane/services/page_sessions/page_session_records.h"

#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace kestrum::api {
class ApiTokenManager;
}
namespace kestrum::core {
class Clock;
class ClockTimer;
} // namespace kestrum::core

namespace halvane {
class RoutePath;
}

namespace halvane::services {

class PageSessionTrackerRepository;
class ServerTime;

struct PageSessionTrackerCubitState
{
    bool isUserActive = true;
    bool isAppInForeground = true;
    // The running page session.
    std::optional<PageSessionTrackerRepositoryNewScreensEntry> currentScreen;
    // Active time of the running page session as last measured.
    std::optional<qint64> currentSessionUserActiveTimeDurationMs;

    bool operator==(const PageSessionTrackerCubitState &) const = default;
};

// Measures how long the signed-in user actively spends on each screen.
//
// Each visit of a screen is a page session with its own uid; while the user is active and the
// app is in the foreground its active time grows on a 1 s tick and is stored through the
// repository. 180 s without input, or the app going to the background, stops the count; the
// return starts a new page session for the same screen. Times come from the server clock: the
// tracker does nothing until that clock is known.
class PageSessionTrackerCubit final : public kestrum::core::Cubit<PageSessionTrackerCubitState>
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTick{1000};
    static constexpr qint64 kIdleLimitMs = 180'000;

    // Starts initialising at once: when the server clock is not known yet, it asks for a sync
    // and tries again after each attempt (at most once per tick) until it is known.
    PageSessionTrackerCubit(kestrum::api::ApiTokenManager &tokens,
                            std::optional<PageSessionTrackerScreenInfo> initialScreen,
                            PageSessionTrackerRepository &repository, ServerTime &serverTime,
                            kestrum::core::Clock &clock, QObject *parent = nullptr);
    ~PageSessionTrackerCubit() override;

    // A version-4 UUID made on first use and kept for the life of the process.
    [[nodiscard]] static const QString &appInstanceToken();

    // The page now shown (nothing: none with analytics, which ends the running session).
    void onCurrentRouteChanged(const RoutePath *path);
    void onCurrentScreenChanged(std::optional<PageSessionTrackerScreenInfo> screen);
    // A page's own screen info changed (a page mode, say); ignored until ready.
    void onScreenInfoUpdated(const PageSessionTrackerScreenInfo &screen);
    void onAppForegroundStatusChanged(bool inForeground);
    void onUserActivityDetected();

    [[nodiscard]] bool isReady() const { return m_ready; }

private:
    void onClose() override;
    void initialise();
    QCoro::Task<void> waitForServerTime();
    [[nodiscard]] qint64 serverNow() const;
    std::optional<PageSessionTrackerRepositorySessionDurationChange> measure();
    void startSessionIfChanged(std::optional<PageSessionTrackerScreenInfo> screen);
    QCoro::Task<void> startSession(std::optional<PageSessionTrackerScreenInfo> screen,
                                   bool storeMeasurement);
    QCoro::Task<std::optional<QString>> authSessionHash();
    void onTick();

    kestrum::api::ApiTokenManager &m_tokens;
    PageSessionTrackerRepository &m_repository;
    ServerTime &m_serverTime;
    kestrum::core::Clock &m_clock;
    std::unique_ptr<kestrum::core::ClockTimer> m_tickTimer;
    bool m_ready = false;
    std::optional<PageSessionTrackerScreenInfo> m_rememberedScreen;
    qint64 m_lastUserActivityTimeMillisSinceEpoch = 0;
    qint64 m_lastUpdateServerTimeMs = 0;
};

} // namespace halvane::services
