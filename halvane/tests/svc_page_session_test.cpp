#include "halvane/services/page_sessions/local_page_session_duration_storage.h"
#include "halvane/services/page_sessions/page_session_tracker_cubit.h"
#include "halvane/services/page_sessions/page_session_tracker_repository.h"
#include "halvane/services/page_sessions/preference_key_locks.h"
#include "halvane/services/server_time/server_time.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "platform/console/console_print.h"
#include "svc_test_support.h"

#include <nlohmann/json.hpp>

#include <QCryptographicHash>
#include <QJsonObject>

#include <atomic>

using namespace std::chrono;
using halvane::PageSessionTrackerScreenInfo;
using halvane::services::LocalPageSessionDurationStorage;
using halvane::services::PageSessionTrackerCubit;
using halvane::services::PageSessionTrackerRepository;
using halvane::services::ServerTime;
using Json = nlohmann::ordered_json;
using testing_support::HttpResponse;

namespace {

constexpr qint64 kServerStartMs = 1'800'000'000'000;

class PageSessionTest : public svc_test::ServiceFixture
{
protected:
    void SetUp() override
    {
        service.setHandler([this](const testing_support::HttpRequest &request) {
            if (request.path == "/time-sync/")
                return timeKnown.load() ? timeAnswer(kServerStartMs)
                                        : HttpResponse::json(503, "{}");
            return HttpResponse::json(postStatus.load(),
                                      postStatus.load() < 300 ? "{}" : R"({"detail":"no"})");
        });
        serverTime = std::make_unique<ServerTime>(*swagger, clock);
        testing_support::runTask(serverTime->syncTime());
        repository = std::make_unique<PageSessionTrackerRepository>(*swagger, currentUser,
                                                                    asyncStore, clock);
    }

    void signIn()
    {
        kestrum::api::User user;
        user.uid = QStringLiteral("u1");
        user.email = QStringLiteral("ann@example.com");
        currentUser.onUserWasExternallyUpdated(user);
    }

    std::unique_ptr<PageSessionTrackerCubit>
    makeTracker(std::optional<PageSessionTrackerScreenInfo> screen)
    {
        auto tracker = std::make_unique<PageSessionTrackerCubit>(tokens, std::move(screen),
                                                                 *repository, *serverTime, clock);
        testing_support::processEvents();
        return tracker;
    }

    static PageSessionTrackerScreenInfo screen(const char *name,
                                               std::optional<QJsonObject> properties = {})
    {
        return {QString::fromUtf8(name), std::move(properties)};
    }

    Json stored(const QString &key) const
    {
        kestrum::core::PreferencesStore reader(prefsPath());
        return Json::parse(reader.getString(key).value_or(QStringLiteral("[]")).toStdString());
    }
    Json storedDurations() const
    {
        return stored(LocalPageSessionDurationStorage::durationsKey(repository->trackerId()));
    }
    Json storedScreens() const
    {
        return stored(LocalPageSessionDurationStorage::screensKey(repository->trackerId()));
    }

    std::vector<Json> posts() const
    {
        std::vector<Json> bodies;
        for (const auto &request : service.requests()) {
            if (request.path == "/client-events-page-session-bulk/")
                bodies.push_back(Json::parse(request.body.toStdString()));
        }
        return bodies;
    }

    void syncNow()
    {
        clock.advance(seconds(180));
        ASSERT_TRUE(testing_support::waitUntil([&] { return !repository->isSyncing(); }));
        testing_support::processEvents();
    }

    std::atomic<bool> timeKnown{true};
    std::atomic<int> postStatus{201};
    std::atomic<int> postDelayMs{0};
    kestrum::core::PreferencesStore preferences{prefsPath()};
    kestrum::core::PreferencesStoreAsync asyncStore{prefsPath()};
    kestrum::api::CredentialStore credentials{nullptr,
                                              std::make_unique<kestrum::api::CredentialFileVault>(
                                                  temp.filePath(QStringLiteral("vault")))};
    kestrum::api::ApiTokenManager tokens{preferences, credentials};
    halvane::users::CurrentUserRepository currentUser{*swagger};
    std::unique_ptr<ServerTime> serverTime;
    std::unique_ptr<PageSessionTrackerRepository> repository;
};

TEST_F(PageSessionTest, EqualScreenKeepsTheSessionAndNoScreenEndsIt)
{
    auto tracker = makeTracker(screen("Datasets", QJsonObject{{"a", 1}}));
    ASSERT_TRUE(tracker->state().currentScreen);
    const QString uid = tracker->state().currentScreen->sessionUid;
    EXPECT_EQ(tracker->state().currentScreen->startTime, kServerStartMs);

    clock.advance(seconds(3));
    EXPECT_EQ(tracker->state().currentSessionUserActiveTimeDurationMs, 3000);
    tracker->onCurrentScreenChanged(screen("Datasets", QJsonObject{{"a", 1}}));
    testing_support::processEvents();
    EXPECT_EQ(tracker->state().currentScreen->sessionUid, uid);

    clock.advance(milliseconds(500));
    tracker->onCurrentScreenChanged(std::nullopt);
    testing_support::processEvents();
    EXPECT_FALSE(tracker->state().currentScreen);
    const Json durations = storedDurations();
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_EQ(
        durations[0].dump(),
        Json({{"uid", uid.toStdString()}, {"ms", 3500}, {"time", kServerStartMs + 3500}}).dump());

    // A new screen is a new session; its start is stored in order.
    tracker->onCurrentScreenChanged(screen("Sequence Details"));
    testing_support::processEvents();
    ASSERT_EQ(storedScreens().size(), 2u);
    EXPECT_EQ(storedScreens()[1]["screenName"], "Sequence Details");
    EXPECT_NE(QString::fromStdString(storedScreens()[1]["sessionUid"].get<std::string>()), uid);
}

TEST_F(PageSessionTest, IdleOrBackgroundStopsTheCountAndTheReturnStartsANewSession)
{
    auto tracker = makeTracker(screen("Home"));
    const QString first = tracker->state().currentScreen->sessionUid;
    clock.advance(seconds(200));
    EXPECT_FALSE(tracker->state().isUserActive);
    EXPECT_EQ(tracker->state().currentSessionUserActiveTimeDurationMs, 180'000);
    EXPECT_EQ(storedDurations()[0]["ms"], 181'000)
        << "the idle check stores the time up to the tick that found it";

    tracker->onUserActivityDetected();
    testing_support::processEvents();
    ASSERT_TRUE(tracker->state().isUserActive);
    const QString second = tracker->state().currentScreen->sessionUid;
    EXPECT_NE(second, first);
    EXPECT_EQ(tracker->state().currentScreen->screenInfo.name, QStringLiteral("Home"));
    EXPECT_FALSE(tracker->state().currentSessionUserActiveTimeDurationMs);

    clock.advance(seconds(2));
    tracker->onAppForegroundStatusChanged(false);
    clock.advance(seconds(30));
    EXPECT_EQ(tracker->state().currentSessionUserActiveTimeDurationMs, 2000);
    tracker->onAppForegroundStatusChanged(true);
    testing_support::processEvents();
    EXPECT_NE(tracker->state().currentScreen->sessionUid, second);
    const Json durations = storedDurations();
    ASSERT_EQ(durations.size(), 2u);
    EXPECT_EQ(durations[1]["ms"], 2000);
}

TEST_F(PageSessionTest, WaitsForTheServerClockAndKeepsTheLatestRoute)
{
    timeKnown = false;
    serverTime = std::make_unique<ServerTime>(*swagger, clock);
    testing_support::runTask(serverTime->syncTime());
    auto tracker = makeTracker(screen("Login"));
    EXPECT_FALSE(tracker->isReady());
    tracker->onCurrentScreenChanged(screen("Projects"));
    tracker->onScreenInfoUpdated(screen("Ignored"));
    clock.advance(seconds(5));
    EXPECT_FALSE(tracker->state().currentScreen);

    timeKnown = true;
    // The failed sync's answer may arrive late on a loaded machine; its retry tick is then due
    // later than one second from here, so keep the clock moving until the tracker is ready.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        clock.advance(seconds(1));
        return tracker->isReady();
    }));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return tracker->state().currentScreen.has_value(); }));
    EXPECT_EQ(tracker->state().currentScreen->screenInfo.name, QStringLiteral("Projects"));
}

TEST_F(PageSessionTest, SyncSendsEveryTrackersRecordsOnlyForASignedInUser)
{
    // Records of an earlier run, under another tracker id.
    preferences.setString(LocalPageSessionDurationStorage::durationsKey(7),
                          QStringLiteral(R"([{"uid":"old","ms":5,"time":9}])"));
    auto tracker = makeTracker(screen("Home", QJsonObject{{"k", "v"}}));
    clock.advance(seconds(2));
    syncNow();
    EXPECT_TRUE(posts().empty()) << "no user signed in";
    EXPECT_EQ(storedScreens().size(), 1u);

    signIn();
    testing_support::processEvents();
    syncNow();
    ASSERT_EQ(posts().size(), 1u);
    const Json body = posts()[0];
    const QString uid = tracker->state().currentScreen->sessionUid;
    const qint64 start = tracker->state().currentScreen->startTime;
    EXPECT_EQ(body["new_events"].dump(),
              Json::array({Json({{"uid", uid.toStdString()},
                                 {"event_type", "hv_page_session"},
                                 {"data",
                                  {{"screen_name", "Home"},
                                   {"screen_props", {{"k", "v"}}},
                                   {"start_epoch_ms", start},
                                   {"last_update_epoch_ms", start},
                                   {"duration_ms", 0},
                                   {"app_instance_token",
                                    PageSessionTrackerCubit::appInstanceToken().toStdString()},
                                   {"auth_session_hash", ""}}}})})
                  .dump());
    bool sawOld = false;
    for (const Json &set : body["set_duration"])
        sawOld = sawOld ||
                 (set["uid"] == "old" && set["duration_ms"] == 5 && set["update_time_ms"] == 9);
    EXPECT_TRUE(sawOld);
    EXPECT_FALSE(preferences.containsKey(LocalPageSessionDurationStorage::durationsKey(7)));
}

TEST_F(PageSessionTest, SyncsAreSpacedByNinetySecondsEvenWhenTheClockStepsBack)
{
    signIn();
    testing_support::processEvents();
    struct Case
    {
        const char *name;
        qint64 lastSyncOffsetMs; // relative to the local now at the sync
        bool sends;
    };
    const Case cases[] = {
        {"another instance synced 60 s ago", -60'000, false},
        {"clock went back by 60 s", 60'000, false},
        {"clock went back by 100 s", 100'000, true},
        {"synced 100 s ago", -100'000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = posts().size();
        preferences.setString(LocalPageSessionDurationStorage::durationsKey(99),
                              QStringLiteral(R"([{"uid":"u","ms":1,"time":2}])"));
        const qint64 nextSyncLocalMs = clock.now().toMSecsSinceEpoch() + 180'000;
        preferences.setInt(PageSessionTrackerRepository::kLastSyncKey,
                           nextSyncLocalMs + c.lastSyncOffsetMs);
        syncNow();
        EXPECT_EQ(posts().size(), before + (c.sends ? 1 : 0));
    }
}

TEST_F(PageSessionTest, RejectedSyncPutsRecordsBackWithoutOverwritingNewerOnes)
{
    QStringList printed;
    const auto previous =
        platform::setConsoleSink([&printed](const QString &line) { printed << line; });
    signIn();
    testing_support::processEvents();
    const quint32 own = repository->trackerId();
    preferences.setString(
        LocalPageSessionDurationStorage::screensKey(own),
        QStringLiteral(R"([{"sessionUid":"s1","screenName":"Home","properties":null,)"
                       R"("startTime":1,"appInstanceToken":null,"authSessionHash":null}])"));
    preferences.setString(
        LocalPageSessionDurationStorage::durationsKey(own),
        QStringLiteral(R"([{"uid":"s1","ms":100,"time":5},{"uid":"s0","ms":7,"time":3}])"));
    postStatus = 500;
    postDelayMs = 60;
    clock.advance(seconds(180));
    ASSERT_TRUE(testing_support::waitUntil([&] { return posts().size() == 1; }));
    // A newer measurement stored while the request is out wins over the one put back.
    repository->setSessionDuration({QStringLiteral("s1"), 250, 9});
    ASSERT_TRUE(testing_support::waitUntil([&] { return !repository->isSyncing(); }));
    testing_support::processEvents();
    platform::setConsoleSink(previous);
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("[Kestrum] Failed to send analytics events: "));
    }));
    EXPECT_EQ(storedDurations().dump(),
              R"([{"uid":"s1","ms":250,"time":9},{"uid":"s0","ms":7,"time":3}])");
    EXPECT_EQ(storedScreens().size(), 1u);

    postStatus = 201;
    postDelayMs = 0;
    syncNow();
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_EQ(posts()[1]["new_events"].size(), 1u);
    EXPECT_EQ(posts()[1]["set_duration"].size(), 2u);
}

TEST_F(PageSessionTest, UndecodableStoredRecordsAreDroppedAndTheRestIsSent)
{
    QStringList reported;
    const auto previous =
        platform::setDebugPrintSink([&reported](const QString &line) { reported << line; });
    signIn();
    testing_support::processEvents();
    preferences.setString(LocalPageSessionDurationStorage::durationsKey(11),
                          QStringLiteral(R"([{"uid":"good","ms":1,"time":2},{"uid":7},"junk"])"));
    preferences.setString(LocalPageSessionDurationStorage::screensKey(12),
                          QStringLiteral("{not json"));
    preferences.setString(LocalPageSessionDurationStorage::kDurationsKeyPrefix +
                              QStringLiteral("x1"),
                          QStringLiteral(R"([{"uid":"lost","ms":1,"time":2}])"));
    syncNow();
    platform::setDebugPrintSink(previous);
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0]["set_duration"].dump(),
              R"([{"uid":"good","duration_ms":1,"update_time_ms":2}])");
    EXPECT_TRUE(preferences.keys().filter(QStringLiteral("LocalSessionStorage")).isEmpty());
    EXPECT_GE(reported.filter(QStringLiteral("Dropped an undecodable page-session record")).size(),
              4);

    // The next sync is not blocked by anything left behind.
    auto tracker = makeTracker(screen("Home"));
    syncNow();
    EXPECT_EQ(posts().size(), 2u);
}

TEST_F(PageSessionTest, SignOutFlushClearsWhatItDidNotSend)
{
    auto tracker = makeTracker(screen("Home"));
    preferences.setString(LocalPageSessionDurationStorage::screensKey(3), QStringLiteral("[]"));
    testing_support::runTask(repository->submitAllEventsDueToLogout());
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(preferences.keys().filter(QStringLiteral("LocalSessionStorage")).isEmpty());
}

TEST_F(PageSessionTest, AuthSessionHashIsTheShortDigestOfTheCredential)
{
    tokens.storeIdToken(QStringLiteral("token-1"));
    auto tracker = makeTracker(screen("Home"));
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash("token-1", QCryptographicHash::Sha256).toHex().left(32));
    EXPECT_EQ(tracker->state().currentScreen->authSessionHash, expected);
    EXPECT_FALSE(
        QString::fromStdString(storedScreens().dump()).contains(QStringLiteral("token-1")));
}

TEST(PreferenceKeyLocks, HandsAKeyToWaitersInArrivalOrder)
{
    halvane::services::PreferenceKeyLocks locks;
    QStringList order;
    auto worker = [](halvane::services::PreferenceKeyLocks &locks, QStringList &order, QString key,
                     QString name) -> QCoro::Task<void> {
        auto locking = locks.acquire(key);
        co_await std::move(locking);
        order << name;
        auto pausing = kestrum::core::sleepFor(kestrum::core::Clock::system(), milliseconds(5));
        co_await std::move(pausing);
        locks.release(key);
    };
    auto a = worker(locks, order, QStringLiteral("k"), QStringLiteral("a"));
    auto b = worker(locks, order, QStringLiteral("k"), QStringLiteral("b"));
    auto other = worker(locks, order, QStringLiteral("other"), QStringLiteral("other"));
    auto c = worker(locks, order, QStringLiteral("k"), QStringLiteral("c"));
    EXPECT_EQ(order, (QStringList{"a", "other"}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (QStringList{"a", "other", "b", "c"}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return !locks.isHeld(QStringLiteral("k")); }));
}

} // namespace
