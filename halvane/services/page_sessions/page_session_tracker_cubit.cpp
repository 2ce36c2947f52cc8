#include "halvane/services/page_sessions/page_session_tracker_cubit.h"

#include "halvane/routing/route_path.h"
#include "halvane/services/page_sessions/page_session_tracker_repository.h"
#include "halvane/services/server_time/server_time.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QUuid>

namespace halvane::services {
namespace {

std::optional<QString> credentialText(const std::optional<kestrum::api::KestrumAuthToken> &token)
{
    if (!token)
        return std::nullopt;
    return std::visit(
        [](const auto &value) -> QString {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, kestrum::api::UserTokenKestrumAuthToken>)
                return value.token;
            else
                return value.xKestrumApiKey;
        },
        *token);
}

} // namespace

PageSessionTrackerCubit::PageSessionTrackerCubit(
    kestrum::api::ApiTokenManager &tokens,
    std::optional<PageSessionTrackerScreenInfo> initialScreen,
    PageSessionTrackerRepository &repository, ServerTime &serverTime, kestrum::core::Clock &clock,
    QObject *parent)
    : Cubit(PageSessionTrackerCubitState{}, parent), m_tokens(tokens), m_repository(repository),
      m_serverTime(serverTime), m_clock(clock), m_tickTimer(clock.createTimer()),
      m_rememberedScreen(std::move(initialScreen))
{
    connect(m_tickTimer.get(), &kestrum::core::ClockTimer::timeout, this, [this] { onTick(); });
    initialise();
}

PageSessionTrackerCubit::~PageSessionTrackerCubit() = default;

const QString &PageSessionTrackerCubit::appInstanceToken()
{
    static const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return token;
}

void PageSessionTrackerCubit::onClose()
{
    m_tickTimer->stop();
    Cubit::onClose();
}

qint64 PageSessionTrackerCubit::serverNow() const
{
    return m_serverTime.millisecondsSinceEpoch().value_or(0);
}

void PageSessionTrackerCubit::initialise()
{
    if (isClosed())
        return;
    m_ready = m_serverTime.isKnown();
    if (!m_ready) {
        waitForServerTime();
        return;
    }
    m_lastUpdateServerTimeMs = serverNow();
    m_lastUserActivityTimeMillisSinceEpoch = serverNow();
    m_tickTimer->start(kTick, false);
    startSessionIfChanged(m_rememberedScreen);
}

QCoro::Task<void> PageSessionTrackerCubit::waitForServerTime()
{
    QPointer<PageSessionTrackerCubit> self(this);
    auto syncing = m_serverTime.syncTime();
    co_await std::move(syncing);
    if (!self || isClosed())
        co_return;
    if (!m_serverTime.isKnown()) {
        // A sync that fails at once (no network) must not turn into a busy loop of requests.
        auto pausing = kestrum::core::sleepFor(m_clock, kTick);
        co_await std::move(pausing);
        if (!self || isClosed())
            co_return;
    }
    initialise();
}

std::optional<PageSessionTrackerRepositorySessionDurationChange> PageSessionTrackerCubit::measure()
{
    const qint64 now = serverNow();
    std::optional<PageSessionTrackerRepositorySessionDurationChange> change;
    const PageSessionTrackerCubitState &current = state();
    if (current.currentScreen && current.isUserActive && current.isAppInForeground) {
        change = PageSessionTrackerRepositorySessionDurationChange{
            current.currentScreen->sessionUid,
            now + current.currentSessionUserActiveTimeDurationMs.value_or(0) -
                m_lastUpdateServerTimeMs,
            now};
    }
    m_lastUpdateServerTimeMs = now;
    return change;
}

void PageSessionTrackerCubit::onCurrentRouteChanged(const RoutePath *path)
{
    onCurrentScreenChanged(path ? std::optional(path->screenInfoForAnalytics()) : std::nullopt);
}

void PageSessionTrackerCubit::onCurrentScreenChanged(
    std::optional<PageSessionTrackerScreenInfo> screen)
{
    if (!m_ready) {
        m_rememberedScreen = std::move(screen);
        return;
    }
    startSessionIfChanged(std::move(screen));
}

void PageSessionTrackerCubit::onScreenInfoUpdated(const PageSessionTrackerScreenInfo &screen)
{
    if (m_ready)
        startSessionIfChanged(screen);
}

void PageSessionTrackerCubit::startSessionIfChanged(
    std::optional<PageSessionTrackerScreenInfo> screen)
{
    const auto &running = state().currentScreen;
    const std::optional<PageSessionTrackerScreenInfo> runningScreen =
        running ? std::optional(running->screenInfo) : std::nullopt;
    if (runningScreen == screen)
        return;
    startSession(std::move(screen), true);
}

QCoro::Task<void>
PageSessionTrackerCubit::startSession(std::optional<PageSessionTrackerScreenInfo> screen,
                                      bool storeMeasurement)
{
    QPointer<PageSessionTrackerCubit> self(this);
    std::optional<PageSessionTrackerRepositoryNewScreensEntry> entry;
    if (screen) {
        PageSessionTrackerRepositoryNewScreensEntry started;
        started.sessionUid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        started.screenInfo = std::move(*screen);
        started.startTime = serverNow();
        started.appInstanceToken = appInstanceToken();
        auto hashing = authSessionHash();
        started.authSessionHash = co_await std::move(hashing);
        entry = std::move(started);
    }
    if (!self || isClosed())
        co_return;
    auto change = measure();
    m_repository.createSession(storeMeasurement ? change : std::nullopt, entry);
    PageSessionTrackerCubitState next = state();
    next.currentScreen = std::move(entry);
    next.currentSessionUserActiveTimeDurationMs.reset();
    emit(std::move(next));
}

QCoro::Task<std::optional<QString>> PageSessionTrackerCubit::authSessionHash()
{
    std::optional<kestrum::api::KestrumAuthToken> token;
    try {
        auto reading = m_tokens.getAuthToken();
        token = co_await std::move(reading);
    } catch (...) {
        kestrum::telemetry::debugPrintException(std::current_exception());
    }
    // Hashed on every call rather than keeping a second copy of the credential in memory.
    const std::optional<QString> credential = credentialText(token);
    if (!credential)
        co_return std::nullopt;
    const QByteArray digest =
        QCryptographicHash::hash(credential->toUtf8(), QCryptographicHash::Sha256).toHex();
    co_return QString::fromLatin1(digest.left(32));
}

void PageSessionTrackerCubit::onTick()
{
    if (isClosed() || !m_ready)
        return;
    if (serverNow() - m_lastUserActivityTimeMillisSinceEpoch > kIdleLimitMs) {
        if (state().isUserActive) {
            if (auto change = measure())
                m_repository.setSessionDuration(*change);
        }
        PageSessionTrackerCubitState next = state();
        next.isUserActive = false;
        emit(std::move(next));
    }
    if (auto change = measure()) {
        PageSessionTrackerCubitState next = state();
        next.currentSessionUserActiveTimeDurationMs = change->ms;
        emit(std::move(next));
        m_repository.setSessionDuration(*change);
    }
}

void PageSessionTrackerCubit::onUserActivityDetected()
{
    if (isClosed())
        return;
    const bool wasActive = state().isUserActive;
    if (!wasActive) {
        PageSessionTrackerCubitState next = state();
        next.isUserActive = true;
        emit(std::move(next));
    }
    if (m_ready)
        m_lastUserActivityTimeMillisSinceEpoch = serverNow();
    if (!wasActive && state().currentScreen)
        startSession(state().currentScreen->screenInfo, false);
}

void PageSessionTrackerCubit::onAppForegroundStatusChanged(bool inForeground)
{
    if (isClosed())
        return;
    const bool wasInForeground = state().isAppInForeground;
    if (m_ready && !inForeground && wasInForeground) {
        if (auto change = measure())
            m_repository.setSessionDuration(*change);
    }
    PageSessionTrackerCubitState next = state();
    next.isAppInForeground = inForeground;
    if (inForeground)
        next.isUserActive = true;
    emit(std::move(next));
    if (m_ready && inForeground && !wasInForeground && state().currentScreen)
        startSession(state().currentScreen->screenInfo, false);
    if (!isClosed())
        onUserActivityDetected();
}

} // namespace halvane::services
