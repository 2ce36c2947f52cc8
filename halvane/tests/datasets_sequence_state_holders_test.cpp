// The sequence page's small state holders against a real HTTP server: the item detail holder
// and its app-wide provider, the sequence list, the workflow status, the annotation history,
// the page mode, the overwrite-confirmation suppression and the status conversions.

#include "halvane/common/data/shared_state_holder_cache.h"
#include "halvane/datasets/sequences/cubit/annotation_history_cubit.h"
#include "halvane/datasets/sequences/cubit/dataset_sequence_item_detail_cubit.h"
#include "halvane/datasets/sequences/cubit/dataset_sequence_item_list_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_practice_labels_to_annotate_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_status_cubit.h"
#include "halvane/datasets/sequences/cubit/updated_frame_keys_cubit.h"
#include "halvane/datasets/sequences/data/overwrite_points_suppression_repository.h"
#include "halvane/datasets/sequences/models/coc_timeline_event.h"
#include "halvane/datasets/sequences/repository/dataset_sequence_repository.h"
#include "halvane/datasets/sequences/serializers/dataset_sequence_item_serializer.h"
#include "halvane/datasets/sequences/utils/practice_generator_utils.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/models/dataset_sequence_item_available_status_transitions_available_status_transitions.h"
#include "kestrum_api/models/dataset_sequence_item_list_status.h"
#include "kestrum_common/utils/http_client.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::DatasetSequenceDetailPageMode;
using halvane::sequences::AnnotationHistoryCubit;
using halvane::sequences::DatasetSequenceItemDetailCubit;
using halvane::sequences::DatasetSequenceItemDetailCubitInputParams;
using halvane::sequences::DatasetSequenceItemDetailCubitProvider;
using halvane::sequences::DatasetSequenceItemListCubitProvider;
using halvane::sequences::DatasetSequenceItemSerializer;
using halvane::sequences::DatasetSequenceRepository;
using halvane::sequences::LidarAnnotationHistoryItem;
using halvane::sequences::OverwritePointsSuppressionDuration;
using halvane::sequences::OverwritePointsSuppressionRepository;
using halvane::sequences::SequenceDetailsPageModeCubit;
using halvane::sequences::SequenceStatusCubit;
using halvane::sequences::SequenceStatusState;
using halvane::sequences::VersionViewMode;
using kestrum::common::DatasetId;
using kestrum::common::SequenceStatus;
using Json = nlohmann::ordered_json;
using testing_support::HttpResponse;
using testing_support::runTask;
using testing_support::waitUntil;

const QString kHolderSequenceUid = QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-9c0d1e2f3a4b");

QByteArray holderSequenceRecord()
{
    Json frames = Json::array();
    for (int index = 0; index < 3; ++index)
        frames.push_back(
            Json{{"uid", "00000000-0000-4000-8000-00000000000" + std::to_string(index)},
                 {"index", index},
                 {"key", "frame-" + std::to_string(index)},
                 {"asset_url", "https://storage.test/" + std::to_string(index)}});
    const Json record{{"uid", kHolderSequenceUid.toStdString()},
                      {"key", "drive/seq-1"},
                      {"status", "labeling_4d"},
                      {"frames", frames}};
    return QByteArray::fromStdString(record.dump());
}

// Answers by method and path; a later answer replaces an earlier one (the server's routes keep
// the first).
class SequenceStateHoldersTest : public ::testing::Test
{
protected:
    SequenceStateHoldersTest()
    {
        server.setHandler([this](const testing_support::HttpRequest &request) {
            const std::lock_guard lock(m_answersMutex);
            const auto found = m_answers.find(request.method + ' ' + request.path);
            return found == m_answers.end() ? HttpResponse::json(404, "{}") : found->second;
        });
    }

    void answer(const QByteArray &method, const QByteArray &path, HttpResponse response)
    {
        const std::lock_guard lock(m_answersMutex);
        m_answers[method + ' ' + path] = std::move(response);
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    kestrum::common::HttpClient storage;
    DatasetSequenceRepository repository{swagger, storage};
    const DatasetId dataset{QStringLiteral("acme"), QStringLiteral("lidar")};
    const QByteArray sequencePath =
        "/api/datasets/acme/lidar/sequences/" + kHolderSequenceUid.toLatin1() + "/";

private:
    std::mutex m_answersMutex;
    std::map<QByteArray, HttpResponse> m_answers;
};

TEST_F(SequenceStateHoldersTest, DetailInitLoadsOncePerLoadTextAndRetriesAfterAFailure)
{
    HttpResponse slow = HttpResponse::json(200, holderSequenceRecord());
    slow.delayMs = 150;
    answer("GET", sequencePath, slow);
    DatasetSequenceItemDetailCubit detail({dataset, kHolderSequenceUid}, repository);

    // Two calls while the first load runs: one request.
    auto first = detail.init(QStringLiteral("0-1"));
    auto second = detail.init(QStringLiteral("0-1"));
    EXPECT_TRUE(detail.state().sequence.inProgress);
    runTask(std::move(second));
    runTask(std::move(first));
    ASSERT_TRUE(detail.state().sequence.hasData());
    EXPECT_EQ(detail.state().sequence.data->frames().size(), 2u);
    EXPECT_EQ(server.requestCount(), 1);

    // The same text again: nothing.
    auto again = detail.init(QStringLiteral("0-1"));
    runTask(std::move(again));
    EXPECT_EQ(server.requestCount(), 1);

    // Another text: a new request, during which the old sequence is not shown.
    auto changed = detail.init(std::nullopt);
    EXPECT_TRUE(detail.state().sequence.inProgress);
    EXPECT_FALSE(detail.state().sequence.hasData());
    runTask(std::move(changed));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(detail.state().sequence.data->frames().size(), 3u);

    // A failed load is tried again by the next call with the same text.
    answer("GET", sequencePath, HttpResponse::json(500, R"({"detail":"down"})"));
    auto failing = detail.init(QStringLiteral("2"));
    runTask(std::move(failing));
    EXPECT_TRUE(detail.state().sequence.hasError());
    EXPECT_FALSE(detail.state().sequence.hasData());
    answer("GET", sequencePath, HttpResponse::json(200, holderSequenceRecord()));
    auto retrying = detail.init(QStringLiteral("2"));
    runTask(std::move(retrying));
    EXPECT_EQ(server.requestCount(), 4);
    ASSERT_TRUE(detail.state().sequence.hasData());
    EXPECT_EQ(detail.state().sequence.data->frames().size(), 1u);
}

TEST_F(SequenceStateHoldersTest, DetailProviderKeepsOneHolderPerInputForItsLife)
{
    answer("GET", sequencePath, HttpResponse::json(200, holderSequenceRecord()));
    DatasetSequenceItemDetailCubitProvider provider(repository);
    const DatasetSequenceItemDetailCubitInputParams input{dataset, kHolderSequenceUid};
    DatasetSequenceItemDetailCubit *kept = nullptr;
    {
        const auto lease = provider.get(input);
        kept = lease.get();
        auto loading = lease->init(std::nullopt);
        runTask(std::move(loading));
    }
    // The page left and came back: the same holder with the loaded sequence, and no request.
    testing_support::processEvents();
    const auto back = provider.get(input);
    EXPECT_EQ(back.get(), kept);
    EXPECT_FALSE(back->isClosed());
    auto reentering = back->init(std::nullopt);
    runTask(std::move(reentering));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_NE(provider.get({dataset, QStringLiteral("other")}).get(), kept);
    EXPECT_EQ(provider.holderCount(), 2u);
}

// A tiny holder for the cache's retention modes.
class CountingHolder final : public kestrum::core::Cubit<int>
{
public:
    CountingHolder() : Cubit(0) {}
};

TEST(SharedStateHolderCacheRetention, LeasedHoldersGoWithTheirLastLeaseKeptOnesStay)
{
    using Cache = halvane::SharedStateHolderCache<int, CountingHolder>;
    struct Case
    {
        const char *name;
        Cache::Retention retention;
        bool sameHolderAfterRelease;
    };
    const Case cases[] = {{"while leased", Cache::Retention::whileLeased, false},
                          {"for the cache's life", Cache::Retention::forCacheLife, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int made = 0;
        Cache cache(
            [&made](int) {
                ++made;
                return new CountingHolder();
            },
            c.retention);
        QPointer<CountingHolder> first = cache.acquire(1).get();
        testing_support::processEvents();
        const auto second = cache.acquire(1);
        EXPECT_EQ(second.get() == first.data(), c.sameHolderAfterRelease);
        EXPECT_EQ(made, c.sameHolderAfterRelease ? 1 : 2);
        EXPECT_FALSE(second->isClosed());
    }
}

TEST_F(SequenceStateHoldersTest, ListHolderLoadsOnCreationAndIsKeptPerDataset)
{
    answer("GET", "/api/datasets/acme/lidar/sequences/", HttpResponse::json(200, R"({"results":[
                     {"uid":"11111111-1111-4111-8111-111111111111","key":"a","number_of_frames":3,
                      "status":"review_4d"}]})"));
    DatasetSequenceItemListCubitProvider provider(repository);
    const auto list = provider.get(dataset);
    ASSERT_TRUE(waitUntil([&] { return list->state().sequences.hasData(); }));
    EXPECT_EQ(list->state().sequences.data->front().status, SequenceStatus::review4d);
    EXPECT_EQ(provider.get(dataset).get(), list.get());
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(SequenceStateHoldersTest, StatusKeepsTheFirstKnownStatusAndSendsOnlyChanges)
{
    answer("GET", sequencePath + "available-status-transitions/",
           HttpResponse::json(200, R"({"available_status_transitions":["review_4d"]})"));
    SequenceStatusCubit status(dataset, repository, kHolderSequenceUid);
    ASSERT_TRUE(waitUntil([&] { return status.state().availableStatuses.hasData(); }));

    status.setInitialStatus(SequenceStatus::labeling4d);
    status.setInitialStatus(SequenceStatus::backlog);
    EXPECT_EQ(status.state().currentStatus, SequenceStatus::labeling4d);

    server.clearRequests();
    auto unchanged = status.updateStatus(SequenceStatus::labeling4d);
    runTask(std::move(unchanged));
    EXPECT_EQ(server.requestCount(), 0);

    // A change: the status at once with an empty list, then the reloaded list.
    std::vector<SequenceStatusState> published;
    QObject context;
    status.listen(&context, [&published](const SequenceStatusState &s) { published.push_back(s); });
    answer("PATCH", sequencePath, HttpResponse::json(200, "{}"));
    auto changing = status.updateStatus(SequenceStatus::review4d);
    runTask(std::move(changing));
    ASSERT_TRUE(waitUntil([&] { return published.size() == 3; }));
    EXPECT_TRUE(published[0].updateRequest.inProgress);
    EXPECT_EQ(published[1].currentStatus, SequenceStatus::review4d);
    EXPECT_EQ(published[1].availableStatuses.data, std::vector<SequenceStatus>{});
    EXPECT_EQ(published[2].availableStatuses.data,
              std::vector<SequenceStatus>{SequenceStatus::review4d});

    // A refused change keeps the current and the available statuses.
    answer("PATCH", sequencePath, HttpResponse::json(403, R"({"detail":"no"})"));
    auto refused = status.updateStatus(SequenceStatus::backlog);
    runTask(std::move(refused));
    EXPECT_EQ(status.state().currentStatus, SequenceStatus::review4d);
    EXPECT_EQ(status.state().availableStatuses.data,
              std::vector<SequenceStatus>{SequenceStatus::review4d});
    ASSERT_TRUE(status.state().error());
    EXPECT_EQ(status.state().error(), status.state().updateRequest.error);
}

TEST_F(SequenceStateHoldersTest, HistoryLoadsOnceAndRetriesAfterAFailure)
{
    const QByteArray historyPath = "/api/sequences/" + kHolderSequenceUid.toLatin1() + "/versions/";
    answer("GET", historyPath, HttpResponse::json(500, "down"));
    AnnotationHistoryCubit history(repository, kHolderSequenceUid);
    auto failing = history.getAnnotationHistory();
    runTask(std::move(failing));
    EXPECT_TRUE(history.state().annotationHistory.hasError());

    answer("GET", historyPath, HttpResponse::json(200, R"({"results":[
        {"uid":"11111111-1111-4111-8111-111111111111","created_at":"2024-03-05T10:00:00Z",
         "user":{"uid":"22222222-2222-4222-8222-222222222222","full_name":"Ann","username":"ann"},
         "duration":{"unit":"milliseconds","total":90,"per_result":22500.0},
         "diff":{"frames":[{"frame_key":"frame-4"}]}}]})"));
    auto retrying = history.getAnnotationHistory();
    runTask(std::move(retrying));
    ASSERT_TRUE(history.state().annotationHistory.hasData());
    auto loadedAgain = history.getAnnotationHistory();
    runTask(std::move(loadedAgain));
    EXPECT_EQ(server.requestCount(), 2);

    const LidarAnnotationHistoryItem version = history.state().annotationHistory.data->front();
    history.selectVersion(version);
    history.setVersionViewMode(VersionViewMode::merged);
    EXPECT_EQ(history.state().selectedVersion, version);
    history.clearSelectedVersion();
    EXPECT_FALSE(history.state().selectedVersion);
    EXPECT_EQ(history.state().versionViewMode, VersionViewMode::merged);
}

TEST(SequenceDetailsPageMode, ChangingTheModeKeepsTheInitialOne)
{
    SequenceDetailsPageModeCubit mode(DatasetSequenceDetailPageMode::viewer);
    mode.changeMode(DatasetSequenceDetailPageMode::groundEditor);
    EXPECT_EQ(mode.state().initialMode, DatasetSequenceDetailPageMode::viewer);
    EXPECT_EQ(mode.state().currentMode, DatasetSequenceDetailPageMode::groundEditor);
}

TEST(OverwritePointsSuppression, NeverStaysTimedOnesExpireAndAreRemoved)
{
    QTemporaryDir folder;
    kestrum::core::PreferencesStore preferences(folder.filePath(QStringLiteral("prefs.ini")));
    kestrum::core::ManualClock clock;
    OverwritePointsSuppressionRepository suppression(preferences, clock);
    const QString stored =
        OverwritePointsSuppressionRepository::preferenceKey(QStringLiteral("s1"));
    EXPECT_EQ(stored, QStringLiteral("_overwritePointsSuppressedUntil_s1"));

    EXPECT_FALSE(suppression.isSuppressed(QStringLiteral("s1")));
    suppression.suppress(QStringLiteral("s1"), OverwritePointsSuppressionDuration::never);
    EXPECT_EQ(preferences.getInt(stored), -1);
    clock.advance(std::chrono::hours(24 * 365));
    EXPECT_TRUE(suppression.isSuppressed(QStringLiteral("s1")));

    suppression.suppress(QStringLiteral("s1"), OverwritePointsSuppressionDuration::thirtyMinutes);
    clock.advance(std::chrono::minutes(29));
    EXPECT_TRUE(suppression.isSuppressed(QStringLiteral("s1")));
    clock.advance(std::chrono::minutes(1));
    EXPECT_FALSE(suppression.isSuppressed(QStringLiteral("s1")));
    EXPECT_FALSE(preferences.containsKey(stored));
}

TEST(SequenceStatusConversions, ApiTextsAndEnumerations)
{
    EXPECT_EQ(DatasetSequenceItemSerializer::sequenceStatusFromApiString(QStringLiteral("BACKLOG")),
              SequenceStatus::backlog);
    EXPECT_EQ(DatasetSequenceItemSerializer::sequenceStatusFromApiString(
                  QStringLiteral("Ready_For_Kestrum_QC")),
              SequenceStatus::readyForKestrumQc);
    try {
        (void)DatasetSequenceItemSerializer::sequenceStatusFromApiString(QStringLiteral("done"));
        ADD_FAILURE() << "done was read";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "Unknown status: done");
    }

    using ListStatus = kestrum::api::DatasetSequenceItemListStatus;
    using TransitionStatus =
        kestrum::api::DatasetSequenceItemAvailableStatusTransitionsAvailableStatusTransitions;
    EXPECT_EQ(DatasetSequenceItemSerializer::sequenceStatusFromSequenceItemListStatus(std::nullopt),
              SequenceStatus::backlog);
    EXPECT_EQ(DatasetSequenceItemSerializer::sequenceStatusFromSequenceItemListStatus(
                  ListStatus::kestrumQcPassed),
              SequenceStatus::kestrumQcPassed);
    EXPECT_EQ(DatasetSequenceItemSerializer::
                  sequenceStatusFromSequenceItemAvailableStatusTransitionsStatus(
                      TransitionStatus::rework),
              SequenceStatus::rework);
    EXPECT_THROW((void)DatasetSequenceItemSerializer::sequenceStatusFromSequenceItemListStatus(
                     ListStatus::pendingApproval),
                 std::invalid_argument);
    EXPECT_THROW((void)DatasetSequenceItemSerializer::
                     sequenceStatusFromSequenceItemAvailableStatusTransitionsStatus(
                         TransitionStatus::unattempted),
                 std::invalid_argument);
}

TEST(CocTimelineEvents, ReadsWellFormedEventsInOrderAndSkipsTheRest)
{
    const Json value = Json::parse(R"([
        {"start_frame":3,"end_frame":9,"longitudinal":"brake","lateral":"left",
         "coc_effect_on_ego_behavior":"yield","start_time_s":1.5,"coc_window_frames":4},
        {"start_frame":1,"end_frame":2,"longitudinal":"x","lateral":"y",
         "coc_effect_on_ego_behavior":""},
        {"start_frame":1.5,"end_frame":2,"longitudinal":"x","lateral":"y",
         "coc_effect_on_ego_behavior":"z"},
        "text",
        {"start_frame":0,"end_frame":1,"longitudinal":"a","lateral":"b",
         "coc_effect_on_ego_behavior":"c","end_time_s":"late"}])");
    const auto events = halvane::sequences::CocTimelineEvent::parseList(value);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].startFrame, 3);
    EXPECT_EQ(events[0].cocEffectOnEgoBehavior, "yield");
    EXPECT_EQ(events[0].startTimeS, 1.5);
    EXPECT_EQ(events[0].endTimeS, 0.0);
    EXPECT_EQ(events[0].cocWindowFrames, 4);
    EXPECT_EQ(events[1].lateral, "b");
    EXPECT_EQ(events[1].endTimeS, 0.0);
    EXPECT_TRUE(halvane::sequences::CocTimelineEvent::parseList(Json::object()).empty());
    EXPECT_TRUE(halvane::sequences::CocTimelineEvent::parseList(
                    Json::parse(
                        R"([{"start_frame":1,"end_frame":2,"longitudinal":"x","lateral":"y",
                         "coc_effect_on_ego_behavior":""}])"))
                    .empty());
}

TEST(UpdatedFrameKeys, AddsNewKeysOnceInTheOrderFirstSeen)
{
    using kestrum::common::LidarFrameKey;
    halvane::sequences::UpdatedFrameKeysCubit keys;
    const LidarFrameKey one{QStringLiteral("f1"), 1};
    const LidarFrameKey two{QStringLiteral("f2"), 2};
    const LidarFrameKey three{QStringLiteral("f3"), 3};
    keys.updateFrameKeys({one, two});
    keys.updateFrameKeys({three, one});
    EXPECT_EQ(keys.state().frameKeys, (std::vector<LidarFrameKey>{one, two, three}));
}

TEST(PracticeGeneratorFrames, ValidatesAndSelectsFrames)
{
    namespace utils = halvane::sequences::practice_generator_utils;
    struct Case
    {
        const char *text;
        bool valid;
    };
    const Case cases[] = {
        {" , ,, ", false}, {"1, 2,3", true}, {"1,a", false}, {"", false}, {"7", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utils::validateFramesInput(QString::fromUtf8(c.text)), c.valid);
    }
    const std::vector<std::pair<QString, QString>> entries{
        {QStringLiteral("1"), QStringLiteral("a")},
        {QStringLiteral("2"), QStringLiteral("b")},
        {QStringLiteral("5"), QStringLiteral("c")}};
    EXPECT_EQ(utils::framesToConfigJson(QStringLiteral("2,5"), entries),
              (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(LidarPracticeLabelsToAnnotate, KeepsTheVisibleLabelsInOrder)
{
    using annotation_editor::SegmentationCategoryVisibility;
    halvane::sequences::SequenceKnownLabel car;
    car.code = 3;
    car.name = QStringLiteral("Car");
    halvane::sequences::SequenceKnownLabel tree = car;
    tree.code = 5;
    tree.name = QStringLiteral("Tree");
    halvane::sequences::SequenceKnownLabel road = car;
    road.code = 7;
    road.name = QStringLiteral("Road");
    halvane::sequences::LidarPracticeLabelsToAnnotateCubit labels;
    labels.onLabelsVisibilityChanged({{7, SegmentationCategoryVisibility::visible},
                                      {5, SegmentationCategoryVisibility::hidden},
                                      {3, SegmentationCategoryVisibility::visible}},
                                     {car, tree, road, halvane::sequences::SequenceKnownLabel{}});
    ASSERT_EQ(labels.state().labels.size(), 2u);
    EXPECT_EQ(labels.state().labels[0].name, "Car");
    EXPECT_EQ(labels.state().labels[1].name, "Road");
}

TEST(FrameLoadStatusQueries, FailedFramesCountAsFinishedPendingOnesDoNot)
{
    using halvane::sequences::FrameLoadStatus;
    using kestrum::common::LidarFrameKey;
    halvane::sequences::LidarSequenceDataLoaderState state;
    EXPECT_TRUE(state.allFramesLoaded());
    state.frameLoadStatuses.set(LidarFrameKey{QStringLiteral("f3"), 3}, FrameLoadStatus::error);
    state.frameLoadStatuses.set(LidarFrameKey{QStringLiteral("f1"), 1}, FrameLoadStatus::error);
    state.frameLoadStatuses.set(LidarFrameKey{QStringLiteral("f2"), 2}, FrameLoadStatus::success);
    EXPECT_EQ(state.failedFrameIndices(), (std::vector<int>{1, 3}));
    EXPECT_EQ(state.failedFrameCount(), 2);
    EXPECT_TRUE(state.allFramesLoaded());
    state.frameLoadStatuses.set(LidarFrameKey{QStringLiteral("f4"), 4}, FrameLoadStatus::pending);
    EXPECT_FALSE(state.allFramesLoaded());
}

} // namespace
