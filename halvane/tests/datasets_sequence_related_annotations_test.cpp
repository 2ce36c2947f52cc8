// The 2D annotations of a sequence's related image items against a real HTTP server: paged
// loading keyed by image path, lazily downloaded object masks, the budget of decoded items,
// retries, and the grouping of boxes by the cuboid they were made from.

#include "halvane/annotations/object_mask_loader.h"
#include "halvane/datasets/sequences/cubit/cuboid_related_2d_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/repository/related_dataset_items_repository.h"

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_common/mask/segmentation_mask_2d.h"
#include "kestrum_core/time/clock.h"
#include "platform/console/console_print.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using halvane::annotations::ObjectMaskLoader;
using halvane::sequences::CuboidRelated2dAnnotationsCubit;
using halvane::sequences::RelatedDatasetItemInfo;
using halvane::sequences::RelatedDatasetItemsRepository;
using halvane::sequences::RelatedImageSpaceDatasetAnnotationsCubit;
using halvane::sequences::RelatedImageSpaceDatasetAnnotationsCubitInput;
using halvane::sequences::RelatedImageSpaceDatasetAnnotationsCubitState;
using kestrum::common::AnnotationFields;
using kestrum::common::AnnotationKind;
using kestrum::common::AnnotationPtr;
using kestrum::common::MaskLoadStatus;
using kestrum::common::ObjectMask;
using Json = nlohmann::ordered_json;
using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::runTask;
using testing_support::waitUntil;

// One 4 x 3 mask whose pixel (1, 0) is set.
const QByteArray kRelatedMaskFile = R"([{"rle":[1,1,10],"image_width":4,"image_height":3}])";

QString relatedImageLink(int index)
{
    return QStringLiteral("https://cdn.test/images/cam_%1.jpg?sig=first").arg(index);
}

class RelatedAnnotationsTest : public ::testing::Test
{
protected:
    RelatedAnnotationsTest()
    {
        m_previousSink =
            platform::setDebugPrintSink([this](const QString &line) { printed.append(line); });
        server.setHandler([this](const HttpRequest &request) { return answer(request); });
    }
    ~RelatedAnnotationsTest() override { platform::setDebugPrintSink(m_previousSink); }

    // An item whose image is cam_<index>: a classification with a child box, and one object
    // mask stored behind a link (with or without a uid).
    Json item(int index, bool maskUid = true) const
    {
        Json mask{{"type", "annotation.object mask"},
                  {"object", "car"},
                  {"project_index", 0},
                  {"data", {{"data_url", maskLink(index).toStdString()}}}};
        if (maskUid)
            mask["uid"] = "mask-" + std::to_string(index);
        const Json classification{
            {"type", "annotation.classification"},
            {"object", "weather"},
            {"project_index", 0},
            {"data", "sunny"},
            {"items", Json::array({Json{
                          {"type", "annotation.box"},
                          {"project_index", 0},
                          {"uid", "box-" + std::to_string(index)},
                          {"data", {{"left", 1}, {"top", 2}, {"width", 3}, {"height", 4}}}}})}};
        return Json{
            {"uid", "item-" + std::to_string(index)},
            {"key", "k" + std::to_string(index)},
            {"url", relatedImageLink(index).toStdString()},
            {"export_snippet",
             {{"projects", Json::array({Json{{"uid", "p1"}, {"name", "Project"}}})},
              {"results", Json::array({Json{{"items", Json::array({classification, mask})}}})}}}};
    }

    QString maskLink(int index) const
    {
        return server.url(QStringLiteral("/masks/%1.json").arg(index)).toString();
    }

    HttpResponse answer(const HttpRequest &request)
    {
        if (request.path == "/api/datasets/acme/images/items/") {
            if (listFails)
                return HttpResponse::json(500, R"({"detail":"down"})");
            const QUrlQuery query(QString::fromUtf8(request.query));
            const int page = query.queryItemValue(QStringLiteral("page")).toInt();
            Json results = Json::array();
            for (int index = (page - 1) * 100; index < std::min(page * 100, itemCount); ++index)
                results.push_back(item(index));
            HttpResponse response = HttpResponse::json(
                200,
                QByteArray::fromStdString(Json{{"count", itemCount}, {"results", results}}.dump()));
            response.delayMs = listDelayMs;
            return response;
        }
        if (request.path == "/api/datasets/acme/images/items/item-7/")
            return HttpResponse::json(200, QByteArray::fromStdString(item(7).dump()));
        if (request.path == "/api/datasets/acme/images/items/item-8/")
            return HttpResponse::json(200, QByteArray::fromStdString(item(8, false).dump()));
        if (request.path.startsWith("/masks/")) {
            if (masksFail)
                return HttpResponse::json(404, R"({"detail":"gone"})");
            HttpResponse response = HttpResponse::json(200, kRelatedMaskFile);
            response.delayMs = maskDelayMs;
            return response;
        }
        return HttpResponse::json(404, "{}");
    }

    int maskRequests() const
    {
        int count = 0;
        for (const HttpRequest &request : server.requests())
            count += request.path.startsWith("/masks/") ? 1 : 0;
        return count;
    }

    static const ObjectMask &maskOf(const RelatedDatasetItemInfo &info)
    {
        for (const AnnotationPtr &annotation : info.annotations)
            if (annotation->kind() == AnnotationKind::objectMask)
                return static_cast<const ObjectMask &>(*annotation);
        throw std::logic_error("no mask");
    }
    const ObjectMask &maskOfImage(int index) const
    {
        const RelatedDatasetItemInfo *info =
            holder.state().getRelatedItemInfoForImage(relatedImageLink(index));
        if (!info)
            throw std::logic_error("no item");
        return maskOf(*info);
    }

    void load()
    {
        auto loading = holder.onInitialLoadRequested();
        runTask(std::move(loading));
    }

    testing_support::HttpTestServer server;
    QNetworkAccessManager network;
    kestrum::api::Swagger swagger{network, server.url(QStringLiteral("/api")), {}};
    RelatedDatasetItemsRepository repository{swagger};
    kestrum::core::ManualClock clock;
    ObjectMaskLoader masks{clock};
    RelatedImageSpaceDatasetAnnotationsCubit holder{
        RelatedImageSpaceDatasetAnnotationsCubitInput{
            {QStringLiteral("acme"), QStringLiteral("images")},
            QStringLiteral("seq-1"),
            QStringLiteral("0-9")},
        repository, masks};
    int itemCount = 3;
    int listDelayMs = 0;
    int maskDelayMs = 0;
    bool listFails = false;
    bool masksFail = false;
    QStringList printed;

private:
    platform::PrintSink m_previousSink;
};

TEST_F(RelatedAnnotationsTest, LoadsEveryPageAndFindsItemsByImagePath)
{
    itemCount = 150;
    load();
    ASSERT_TRUE(holder.state().items.hasData());
    EXPECT_EQ((*holder.state().items.data)->size(), 150u);
    ASSERT_EQ(server.requestCount(), 2);
    const QUrlQuery first(QString::fromUtf8(server.requests().front().query));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("pagination_type")), "page");
    EXPECT_EQ(first.queryItemValue(QStringLiteral("limit")), "100");
    EXPECT_EQ(first.queryItemValue(QStringLiteral("related_dataset_sequence_uid")), "seq-1");
    EXPECT_EQ(first.queryItemValue(QStringLiteral("related_dataset_sequence_frames")), "0-9");

    // Another signature and host of the same file find the same item.
    const RelatedDatasetItemInfo *found = holder.state().getRelatedItemInfoForImage(
        QStringLiteral("https://other.test/images/cam_120.jpg?sig=second&X-Expires=9"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->datasetItemUid, "item-120");
    EXPECT_FALSE(holder.state().getRelatedItemInfoForImage(QStringLiteral("/images/cam_999.jpg")));
    // The classification is left out, its child box kept, before the mask.
    ASSERT_EQ(found->annotations.size(), 2u);
    EXPECT_EQ(found->annotations[0]->kind(), AnnotationKind::box);
    EXPECT_EQ(found->annotations[1]->kind(), AnnotationKind::objectMask);
    EXPECT_TRUE(holder.state().hasUnhydratedMasksFor(relatedImageLink(120)));

    // Loaded once: asking again reads nothing.
    load();
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(RelatedAnnotationsTest, ImagesAskedBeforeTheLoadAreServedAfterItInOrder)
{
    listDelayMs = 100;
    auto loading = holder.onInitialLoadRequested();
    auto second = holder.ensureHydratedFor(relatedImageLink(2));
    auto first = holder.ensureHydratedFor(relatedImageLink(0));
    runTask(std::move(second));
    runTask(std::move(first));
    EXPECT_EQ(holder.pendingKeys().size(), 2u);
    runTask(std::move(loading));
    EXPECT_TRUE(holder.pendingKeys().empty());
    EXPECT_EQ(holder.recencyOrder(), (std::vector<QString>{QStringLiteral("/images/cam_2.jpg"),
                                                           QStringLiteral("/images/cam_0.jpg")}));
    ASSERT_TRUE(waitUntil([&] {
        return maskOfImage(0).loadStatus() == MaskLoadStatus::loaded &&
               maskOfImage(2).loadStatus() == MaskLoadStatus::loaded;
    }));
    EXPECT_EQ(maskOfImage(1).loadStatus(), MaskLoadStatus::loading);
    EXPECT_EQ(maskOfImage(0).data().mask()->width(), 4);
}

TEST_F(RelatedAnnotationsTest, ConcurrentRequestsForOneImageShareOneDownload)
{
    load();
    maskDelayMs = 100;
    auto first = holder.ensureHydratedFor(relatedImageLink(1));
    auto second = holder.ensureHydratedFor(relatedImageLink(1) + QStringLiteral("&other=1"));
    EXPECT_TRUE(holder.isHydrating(QStringLiteral("/images/cam_1.jpg")));
    runTask(std::move(second));
    // The joined request ended with the download itself.
    EXPECT_EQ(maskOfImage(1).loadStatus(), MaskLoadStatus::loaded);
    runTask(std::move(first));
    auto done = holder.ensureHydratedFor(relatedImageLink(1));
    runTask(std::move(done));
    EXPECT_EQ(maskRequests(), 1);
    EXPECT_FALSE(holder.state().hasUnhydratedMasksFor(relatedImageLink(1)));
}

TEST_F(RelatedAnnotationsTest, TheThirtyThirdItemPacksTheLeastRecentlyUsedOneToRunLengths)
{
    itemCount = 33;
    load();
    for (int index = 0; index < 32; ++index) {
        auto hydrating = holder.ensureHydratedFor(relatedImageLink(index));
        runTask(std::move(hydrating));
    }
    // Decoded tiles on the oldest and the second oldest; the second is used again.
    for (const int index : {0, 1})
        EXPECT_TRUE(maskOfImage(index).data().mask()->isSet(1, 0));
    auto touching = holder.ensureHydratedFor(relatedImageLink(1));
    runTask(std::move(touching));
    ASSERT_GT(maskOfImage(0).data().mask()->tileCount(), 0u);

    auto last = holder.ensureHydratedFor(relatedImageLink(32));
    runTask(std::move(last));
    const ObjectMask &packed = maskOfImage(0);
    EXPECT_EQ(packed.loadStatus(), MaskLoadStatus::loaded);
    EXPECT_EQ(packed.data().mask()->tileCount(), 0u);
    ASSERT_TRUE(packed.data().mask()->rleData());
    EXPECT_EQ(*packed.data().mask()->rleData(), (std::vector<std::int64_t>{1, 1, 10}));
    EXPECT_GT(maskOfImage(1).data().mask()->tileCount(), 0u);
    EXPECT_EQ(holder.recencyOrder().size(),
              RelatedImageSpaceDatasetAnnotationsCubit::kHydrationBudget);
    EXPECT_EQ(holder.recencyOrder().front(), QStringLiteral("/images/cam_2.jpg"));
    EXPECT_EQ((*holder.state().items.data)->size(), 33u);
}

TEST_F(RelatedAnnotationsTest, FailedMasksAreMarkedAndRetriedByUid)
{
    load();
    masksFail = true;
    auto failing = holder.ensureHydratedFor(relatedImageLink(0));
    runTask(std::move(failing));
    const ObjectMask &failed = maskOfImage(0);
    EXPECT_EQ(failed.loadStatus(), MaskLoadStatus::failed);
    EXPECT_EQ(failed.data().mask()->width(), 1); // the placeholder stays
    EXPECT_FALSE(holder.state().hasUnhydratedMasksFor(relatedImageLink(0)));

    // Nothing failed on item 1: nothing published, nothing fetched.
    const auto before = holder.state();
    auto nothing = holder.retryFailedMasksForItem(QStringLiteral("item-1"));
    runTask(std::move(nothing));
    EXPECT_EQ(holder.state(), before);
    EXPECT_EQ(maskRequests(), 1);

    masksFail = false;
    std::vector<MaskLoadStatus> seen;
    QObject context;
    holder.listen(&context, [&seen](const RelatedImageSpaceDatasetAnnotationsCubitState &state) {
        seen.push_back(maskOf(*state.getRelatedItemInfoForImage(relatedImageLink(0))).loadStatus());
    });
    auto retrying = holder.retryFailedMasksForItem(QStringLiteral("item-0"));
    runTask(std::move(retrying));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<MaskLoadStatus>{MaskLoadStatus::loading, MaskLoadStatus::loaded}));
    EXPECT_EQ(maskOfImage(0).data().mask()->width(), 4);
}

TEST_F(RelatedAnnotationsTest, ReloadReplacesTheEntryAndFailedMasksWithoutUidStay)
{
    load();
    auto reloading = holder.reloadItem(QStringLiteral("item-7"));
    runTask(std::move(reloading));
    const auto requests = server.requests();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const HttpRequest &request) {
                                return request.path == "/api/datasets/acme/images/items/item-7/";
                            }),
              1);
    EXPECT_EQ((*holder.state().items.data)->size(), 4u);
    EXPECT_EQ(maskOfImage(7).loadStatus(), MaskLoadStatus::loaded);

    // Item 8 comes back with a mask that has no uid and whose download fails.
    masksFail = true;
    auto failing = holder.reloadItem(QStringLiteral("item-8"));
    runTask(std::move(failing));
    EXPECT_EQ(maskOfImage(8).loadStatus(), MaskLoadStatus::failed);
    const int maskRequestsBefore = maskRequests();
    masksFail = false;
    const auto before = holder.state();
    auto retrying = holder.retryFailedMasksForItem(QStringLiteral("item-8"));
    runTask(std::move(retrying));
    EXPECT_EQ(maskRequests(), maskRequestsBefore);
    EXPECT_EQ(holder.state(), before);
}

TEST_F(RelatedAnnotationsTest, AFailedListReadCanBeRetriedAndServesWaitingImages)
{
    listFails = true;
    load();
    EXPECT_TRUE(holder.state().items.hasError());
    auto waiting = holder.ensureHydratedFor(relatedImageLink(1));
    runTask(std::move(waiting));
    EXPECT_EQ(holder.pendingKeys().size(), 1u);

    listFails = false;
    load();
    ASSERT_TRUE(holder.state().items.hasData());
    ASSERT_TRUE(waitUntil([&] { return maskOfImage(1).loadStatus() == MaskLoadStatus::loaded; }));
}

TEST(RelatedImageSpaceStateEquality, EqualMapsInOtherInstancesAreNewStates)
{
    using Map = halvane::sequences::RelatedDatasetItemInfoMap;
    using Resource = kestrum::core::AsyncResource<std::shared_ptr<const Map>>;
    const auto map = std::make_shared<const Map>();
    const RelatedImageSpaceDatasetAnnotationsCubitState a{Resource::value(map), {}};
    const RelatedImageSpaceDatasetAnnotationsCubitState b{Resource::value(map), {}};
    const RelatedImageSpaceDatasetAnnotationsCubitState c{
        Resource::value(std::make_shared<const Map>()), {}};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

AnnotationPtr relatedBox(const char *uid, std::optional<Json> cuboidValue)
{
    AnnotationFields fields;
    fields.uid = QString::fromUtf8(uid);
    if (cuboidValue)
        fields.metadata = kestrum::api::JsonObject(Json{{"cuboid_3d_result_uid", *cuboidValue}});
    return std::make_shared<const kestrum::common::Box>(kestrum::common::BoxData(0, 0, 1, 1),
                                                        std::move(fields), QStringLiteral("car"),
                                                        std::nullopt);
}

TEST(CuboidRelated2dAnnotations, GroupsBoxesByCuboidAndRenewsInheritedClasses)
{
    const QString cuboidA = QStringLiteral("11111111-1111-4111-8111-111111111111");
    const QString cuboidB = QStringLiteral("22222222-2222-4222-8222-222222222222");
    int computations = 0;
    CuboidRelated2dAnnotationsCubit::InheritedClassRules rules{
        [&computations](const std::vector<AnnotationPtr> &boxes) {
            ++computations;
            return boxes.empty() ? QStringLiteral("unclassified")
                                 : QStringLiteral("%1 boxes").arg(boxes.size());
        },
        [](const std::vector<AnnotationPtr> &) { return QStringLiteral("<20% cut off"); }};
    CuboidRelated2dAnnotationsCubit cubit(rules);

    const auto a1 = relatedBox("a1", Json(cuboidA.toStdString()));
    const auto none = relatedBox("none", std::nullopt);
    const auto b1 = relatedBox("b1", Json(cuboidB.toStdString()));
    const auto a2 = relatedBox("a2", Json(cuboidA.toStdString()));
    cubit.getRelated2dAnnotationsFrom2dAnnotations({a1, none, b1, a2});
    const auto &related = cubit.state().related;
    ASSERT_EQ(related.size(), 2u);
    EXPECT_EQ(related.at(QUuid(cuboidA)), (std::vector<AnnotationPtr>{a1, a2}));
    EXPECT_EQ(related.at(QUuid(cuboidB)), (std::vector<AnnotationPtr>{b1}));

    EXPECT_EQ(cubit.getInherited2dOcclusionValue(QUuid(cuboidA)), QStringLiteral("2 boxes"));
    EXPECT_EQ(cubit.getInherited2dOcclusionValue(QUuid(cuboidA)), QStringLiteral("2 boxes"));
    EXPECT_EQ(computations, 1);
    EXPECT_EQ(cubit.getInherited2dOcclusionValue(QUuid::createUuid()),
              QStringLiteral("unclassified"));
    EXPECT_EQ(cubit.getInherited2dTruncationValue(QUuid(cuboidB)), QStringLiteral("<20% cut off"));

    // A new grouping renews the remembered classes.
    cubit.getRelated2dAnnotationsFrom2dAnnotations({a1});
    EXPECT_EQ(cubit.getInherited2dOcclusionValue(QUuid(cuboidA)), QStringLiteral("1 boxes"));

    // Without rules nothing is inherited.
    CuboidRelated2dAnnotationsCubit plain;
    plain.getRelated2dAnnotationsFrom2dAnnotations({a1});
    EXPECT_FALSE(plain.getInherited2dOcclusionValue(QUuid(cuboidA)));
}

TEST(CuboidRelated2dAnnotations, AValueThatIsNotAUuidPublishesNothingAndIsReported)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&printed](const QString &line) { printed.append(line); });
    CuboidRelated2dAnnotationsCubit cubit;
    const auto good = relatedBox("good", Json("11111111-1111-4111-8111-111111111111"));
    cubit.getRelated2dAnnotationsFrom2dAnnotations({good});
    const auto before = cubit.state();
    struct Case
    {
        const char *name;
        Json value;
    };
    const Case cases[] = {{"not a uuid", Json("cuboid-7")}, {"a number", Json(7)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printed.clear();
        cubit.getRelated2dAnnotationsFrom2dAnnotations({relatedBox("bad", c.value), good});
        EXPECT_EQ(cubit.state(), before);
        EXPECT_FALSE(printed.isEmpty());
    }
    platform::setDebugPrintSink(previous);
}

} // namespace
